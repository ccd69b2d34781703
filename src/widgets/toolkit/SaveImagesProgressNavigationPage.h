#pragma once

#include "images/ImageSavePayload.h"
#include "order/WizardNavigationPage.h"

#include <QStringList>

class Document;

// Writes the chosen stored images of a document into a folder, one save job after another.
class SaveImagesProgressNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    explicit SaveImagesProgressNavigationPage(QWidget* parent = nullptr);
    ~SaveImagesProgressNavigationPage() override;

    void setDocument(Document* document);
    void setFolder(const QString& folder) { mFolder = folder; }
    void setImageIds(const QStringList& imageIds);

    // Starts the job of the next image; the page finishes when none is left.
    void start();

    int savedCount() const { return mSaved; }
    int notSavedCount() const { return mNotSaved; }

Q_SIGNALS:
    void finished();

public Q_SLOTS:
    void onImageSaved(ImageSavePayload payload);

private:
    // The document being exported; it stays open while its export page is shown.
    Document* mDocument = nullptr;
    QString mFolder;
    QStringList mImageIds;
    int mNext = 0;
    int mSaved = 0;
    int mNotSaved = 0;
};
