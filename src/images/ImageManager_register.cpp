// The registration of photos into a document's container, and their face records.
#include "images/ImageManager.h"

#include "images/ImageFromDocumentRegisterRunner.h"
#include "images/ImageRegisterRunner.h"
#include "model/Document.h"
#include "platform/PhotosManager.h"

namespace {

constexpr qint32 kScannedState = 10;

} // namespace

const QSize ImageManager::kDefaultPixmapSize(500, 500);

QString ImageManager::registerImageUrl(const QUrl &url, DbFile::ImageType type, const QString &refId, QByteArray *bytes)
{
    QUrl source(url);
    PhotosManager::instance()->fixDragAndDropUrl(&source);
    if (type == DbFile::ImageTypeExternal)
        _cache.mLinkCache.remove(source);
    const Link link = ensureLink(source, nullptr, false, QSizeF(-1, -1));
    if (bytes)
        *bytes = link.data;
    DbFile *dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (!dbFile || link.data.isEmpty())
        return QString();
    return dbFile->addImage(link.data, type, refId);
}

QString ImageManager::registerImageFromDoc(const QString &imageId, Document *source)
{
    DbFile *dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (!dbFile || imageId.isEmpty())
        return QString();
    if (dbFile->imageExists(imageId))
        return imageId;
    DbFile *sourceFile = source ? source->dbFile() : nullptr;
    if (!sourceFile)
        return QString();
    DbFile::ImageType type = DbFile::ImageTypeImage;
    const QByteArray bytes = sourceFile->imageData(imageId, &type);
    if (bytes.isEmpty())
        return QString();
    return dbFile->addImage(bytes, type, QString());
}

void ImageManager::registerImageAsync(const ImageRegisterPayload &payload)
{
    (new ImageRegisterRunner(this, payload))->execute();
}

void ImageManager::registerImageFromDocAsync(const ImageRegisterPayload &payload)
{
    (new ImageFromDocumentRegisterRunner(this, payload))->execute();
}

DbFile::FaceCenter ImageManager::faceCenter(const QString &imageId) const
{
    DbFile *dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (imageId.isEmpty() || !dbFile)
        return DbFile::FaceCenter();
    const DbFile::FaceCenter stored = dbFile->faceCenter(imageId);
    // Records of an older scanner are scanned again.
    if (stored.kind != 0 && stored.state != kScannedState)
        return DbFile::FaceCenter();
    return stored;
}

DbFile::FaceCenter ImageManager::toFaceCenter(const FaceDetector::FaceScan &scan)
{
    DbFile::FaceCenter center;
    if (scan.state < 2)
        return center;
    center.state = kScannedState;
    if (scan.state == 2) {
        center.kind = 1;
    } else {
        center.kind = 2;
        center.cx = scan.centre.x();
        center.cy = scan.centre.y();
    }
    return center;
}

bool ImageManager::storeFaceCenter(const QString &imageId, const FaceDetector::FaceScan &scan) const
{
    DbFile *dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (imageId.isEmpty() || !dbFile || (scan.state != 2 && scan.state != 3))
        return false;
    return dbFile->setFaceCenter(imageId, toFaceCenter(scan));
}
