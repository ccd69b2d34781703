#pragma once

#include "sources/LinkInformation.h"
#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class Document;
class NavigationWidget;

// The root page of a document's photo-source browser.
class AlbumOverviewNavigator : public NavigationPage
{
    Q_OBJECT

public:
    // The second stack may be null; the last flag is set when the page lives in the start
    // screen's image picker.
    AlbumOverviewNavigator(Document* document, NavigationWidget* stack, NavigationWidget* secondStack,
                           bool imagePicker);
    ~AlbumOverviewNavigator() override;

    Document* document() const { return mDocument; }
    bool isImagePicker() const { return mImagePicker; }

Q_SIGNALS:
    // A photo of an album was double-clicked.
    void indexDoubleClicked(LinkInformation info);

private:
    Document* mDocument = nullptr;
    QPointer<NavigationWidget> mSecondStack;
    bool mImagePicker = false;
};
