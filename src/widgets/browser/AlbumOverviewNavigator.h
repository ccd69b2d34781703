#pragma once

#include "sources/LinkInformation.h"
#include "widgets/browser/AlbumContentGridNavigator.h"
#include "widgets/toolkit/NavigationPage.h"

#include <QPointer>

class AlbumAddNavigator;
class AlbumNavigator;
class Document;
class NavigationWidget;

// The root page of a document's photo browser: the image sources above, the album list below.
// While one side is browsed deeper, the other is hidden.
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
    void setUseGridRatingIndicator(bool on);
    void setUseAutoResize(bool on);

    AlbumNavigator* albumList() const { return mAlbumList; }
    NavigationWidget* albumStack() const { return mAlbumStack; }
    AlbumAddNavigator* sourcesPage() const { return mSourcesPage; }
    NavigationWidget* sourcesStack() const { return mSourcesStack; }

    QString title() const override;
    void fullyShown() override;

Q_SIGNALS:
    void albumContentCountChanged(AlbumContentGridNavigator* contentGrid);
    // A photo of an album was double-clicked.
    void indexDoubleClicked(LinkInformation info);

public Q_SLOTS:
    void onPageCountChanged();

private:
    Document* mDocument = nullptr;
    QPointer<NavigationWidget> mSecondStack;
    bool mImagePicker = false;
    bool mSizedOnce = false;
    AlbumNavigator* mAlbumList = nullptr;
    NavigationWidget* mAlbumStack = nullptr;
    AlbumAddNavigator* mSourcesPage = nullptr;
    NavigationWidget* mSourcesStack = nullptr;
};
