#include "images/ImageSaveRunner.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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
    : NotifyingRunner(watcherOf(manager), payload, SIGNAL(notify(ImageSavePayload)))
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
    *existed = QFileInfo::exists(path);
    if (*existed)
        return false;
    const QFileInfo target(path);
    // Written beside the target and renamed only when complete, so that a cut-off write never
    // leaves a partial file under the name later exports take as done.
    QTemporaryFile file(target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open()) {
        qWarning() << "ImageSaveRunner: can not create a file in" << target.absolutePath() << file.errorString();
        return false;
    }
    if (file.write(data) != data.size() || !file.flush()) {
        qWarning() << "ImageSaveRunner: can not write" << path << file.errorString();
        return false;
    }
    // A temporary file is private to its owner; the photo gets the usual rights of a new file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                        | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The rename never replaces a file; one that appeared meanwhile stays as it is.
    if (!file.rename(path)) {
        *existed = QFileInfo::exists(path);
        if (!*existed)
            qWarning() << "ImageSaveRunner: can not create" << path << file.errorString();
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

void ImageSaveRunner::cleanup()
{
    NotifyingRunner::cleanup();
    mManager = nullptr;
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
