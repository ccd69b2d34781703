#include "images/ImageSaveRunner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"

namespace {

AsyncWatcher *watcherOf(ImageManager *manager)
{
    Document *document = manager ? manager->document() : nullptr;
    return document ? document->watcher() : nullptr;
}

} // namespace

ImageSaveRunner::ImageSaveRunner(ImageManager *manager, const ImageSavePayload &payload)
    : AsyncRunner(watcherOf(manager), payload)
    , mManager(manager)
    , mPayload(payload)
{
}

bool ImageSaveRunner::isImageId(const QString &imageId)
{
    if (imageId.size() != 32)
        return false;
    for (const QChar c : imageId) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

bool ImageSaveRunner::writeNewFile(const QString &path, const QByteArray &data, bool *existed)
{
    *existed = false;
    QFile file(path);
    // Created here or not at all: a file that is there, or appears meanwhile, stays as it is.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *existed = QFileInfo::exists(path);
        if (!*existed)
            qWarning() << "ImageSaveRunner: can not create" << path << file.errorString();
        return false;
    }
    const bool written = file.write(data) == data.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        qWarning() << "ImageSaveRunner: can not write" << path << file.errorString();
        file.remove();
        return false;
    }
    return true;
}

void ImageSaveRunner::cleanup()
{
    mManager = nullptr;
}

void ImageSaveRunner::beforeRun()
{
    QObject *receiver = mPayload.receiver();
    if (receiver && mPayload.slot())
        connect(this, SIGNAL(notify(ImageSavePayload)), receiver, mPayload.slot());
}

void ImageSaveRunner::run()
{
    if (!isImageId(mPayload.imageId)) {
        qWarning() << "ImageSaveRunner: not an image id:" << mPayload.imageId;
        return;
    }
    DbFile *dbFile = mPayload.document ? mPayload.document->dbFile() : nullptr;
    if (dbFile)
        mPayload.data = dbFile->imageData(mPayload.imageId);
}

void ImageSaveRunner::afterRun()
{
    if (isCancelRequested())
        mPayload.setCancelled(true);
    if (!mPayload.data.isEmpty() && isImageId(mPayload.imageId)) {
        // Whatever the stored format, the export names every file ".jpg".
        const QString path = QDir(mPayload.folder).filePath(mPayload.imageId + QStringLiteral(".jpg"));
        bool existed = false;
        mPayload.saved = writeNewFile(QFileInfo(path).absoluteFilePath(), mPayload.data, &existed) || existed;
    }
    Q_EMIT notify(mPayload);
}
