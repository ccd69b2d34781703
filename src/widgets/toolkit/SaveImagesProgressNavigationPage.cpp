#include "widgets/toolkit/SaveImagesProgressNavigationPage.h"

#include "controller/DocumentManager.h"
#include "images/ImageSaveRunner.h"
#include "model/persistence/Document.h"

#include <QDebug>

SaveImagesProgressNavigationPage::SaveImagesProgressNavigationPage(QWidget* parent)
    : WizardNavigationPage(parent)
{
}

SaveImagesProgressNavigationPage::~SaveImagesProgressNavigationPage() = default;

void SaveImagesProgressNavigationPage::setDocument(Document* document)
{
    mDocument = document;
}

void SaveImagesProgressNavigationPage::setImageIds(const QStringList& imageIds)
{
    mImageIds = imageIds;
    mNext = 0;
    mSaved = 0;
    mNotSaved = 0;
}

void SaveImagesProgressNavigationPage::start()
{
    if (mNext >= mImageIds.size()) {
        Q_EMIT finished();
        return;
    }
    ImageSavePayload payload(this, SLOT(onImageSaved(ImageSavePayload)));
    payload.folder = mFolder;
    payload.imageId = mImageIds.at(mNext++);
    payload.document = mDocument;
    ImageManager* manager = DocumentManager::isInitialized() ? DocumentManager::instance()->linkLoadImageManager()
                                                             : nullptr;
    if (!manager) {
        // Without a link-loading registry there is no watcher to run a job under: the image is
        // reported as not saved rather than saved by a job nobody can cancel.
        qInfo() << "SaveImagesProgressNavigationPage::start: no image registry, not saved:" << payload.imageId;
        onImageSaved(payload);
        return;
    }
    (new ImageSaveRunner(manager, payload))->execute();
}

void SaveImagesProgressNavigationPage::onImageSaved(ImageSavePayload payload)
{
    if (payload.saved)
        ++mSaved;
    else
        ++mNotSaved;
    start();
}
