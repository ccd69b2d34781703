// The registration of photos into a document's container, and their face records.
#include "images/ImageManager.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtConcurrent/QtConcurrentMap>

#include <numeric>
#include <vector>

#include "app/UserDefault.h"
#include "images/FaceScanBatch.h"
#include "images/ImageFromDocumentRegisterRunner.h"
#include "images/ImageHelper.h"
#include "images/ImageRegisterRunner.h"
#include "model/persistence/DbFileConnector.h"
#include "model/persistence/Document.h"
#include "platform/PhotosManager.h"

namespace {

constexpr qint32 kScannedState = 10;

} // namespace

const QSize ImageManager::kDefaultPixmapSize(500, 500);

QString ImageManager::registerImageData(const QByteArray &data, DbFile::ImageType type, const QString &refId)
{
    if (!ImageHelper::isValidImageData(data) || !ImageHelper::isWithinPixelLimit(data, UserDefault::maxImagePixels())) {
        qDebug() << "registerImageData" << "E2. invalid imageData!";
        return QString();
    }
    DbFile *file = dbFile();
    QString id;
    if (file)
        id = type == DbFile::ImageTypeThumbnail ? file->setThumbnail(data, refId) : file->addImage(data, type, refId);
    if (id.isEmpty())
        qDebug() << "registerImageData" << "E1. image couldn't be stored in the cache!";
    return id;
}

QByteArray ImageManager::registrationBytes(const QUrl &url, DbFile::ImageType type) const
{
    QUrl source(url);
    PhotosManager::instance()->fixDragAndDropUrl(&source);
    // An externally edited image has new bytes behind the same URL.
    if (type == DbFile::ImageTypeExternal)
        _cache.mLinkCache.remove(source);
    const QByteArray data = ensureLink(source, nullptr, false, QSizeF(-1, -1)).data;
    // Registered, a photo cut short would print partly grey without a word.
    if (!ImageHelper::isCompleteJpegData(data)) {
        qWarning().noquote() << "registerImageData" << "E3. the photo ends before its picture is complete:"
                             << source.toDisplayString();
        return QByteArray();
    }
    return data;
}

QString ImageManager::registerImageUrl(const QUrl &url, DbFile::ImageType type, const QString &refId, QByteArray *bytes)
{
    const QByteArray data = registrationBytes(url, type);
    if (bytes)
        *bytes = data;
    return registerImageData(data, type, refId);
}

QStringList ImageManager::registerImageUrls(const QList<QUrl> &urls, DbFile::ImageType type, const QString &refId,
                                            QList<QByteArray> *bytes)
{
    QList<QByteArray> loaded;
    loaded.reserve(urls.size());
    for (const QUrl &url : urls)
        loaded.append(registrationBytes(url, type));
    const QStringList ids = registerImageDataList(loaded, type, refId);
    if (bytes)
        *bytes = loaded;
    return ids;
}

QStringList ImageManager::registerImageDataList(const QList<QByteArray> &data, DbFile::ImageType type,
                                                const QString &refId)
{
    QStringList ids;
    for (qsizetype i = 0; i < data.size(); ++i)
        ids.append(QString());
    DbFile *file = dbFile();
    if (!file || data.isEmpty())
        return ids;
    // A thumbnail replaces the one of its reference: one at a time.
    if (type == DbFile::ImageTypeThumbnail) {
        for (qsizetype i = 0; i < data.size(); ++i)
            ids[i] = registerImageData(data.at(i), type, refId);
        return ids;
    }

    // Checked and measured before the transaction, so it holds the file only for the writes.
    // Each photo is hashed once, the photos side by side: the rows take the id and size worked
    // out here.
    // Unshared before the threads write their own slots.
    QStringList preparedIds(data.size());
    QList<QSize> preparedSizes(data.size());
    std::vector<char> prepared(size_t(data.size()), 0);
    QList<qsizetype> order(data.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    const qint64 maxPixels = UserDefault::maxImagePixels();
    QtConcurrent::blockingMap(order, [this, &data, &preparedIds, &preparedSizes, &prepared, maxPixels](qsizetype i) {
        if (!ImageHelper::isValidImageData(data.at(i)) || !ImageHelper::isWithinPixelLimit(data.at(i), maxPixels)) {
            qDebug() << "registerImageData" << "E2. invalid imageData!";
            return;
        }
        if (!prepareImageInfo(data.at(i), &preparedIds[i], &preparedSizes[i])) {
            qDebug() << "registerImageData" << "E1. image couldn't be stored in the cache!";
            return;
        }
        prepared[size_t(i)] = 1;
    });
    QList<qsizetype> valid;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (prepared[size_t(i)])
            valid.append(i);
    }
    if (valid.isEmpty())
        return ids;

    DbFileConnector connector(file);
    if (!connector.isValid())
        return ids;
    QSqlDatabase connection = connector.db();
    // Taking the write lock at the start: face scans store their records meanwhile, and a
    // transaction that first reads and only then writes would fail at once instead of waiting.
    if (!file->beginWriting(connection, DbFile::kLockWaitMs)) {
        qWarning() << "ImageManager::registerImageDataList() - failed to begin transaction"
                   << DbFile::lastSqlErrorText();
        return ids;
    }
    QStringList stored = ids;
    bool ok = true;
    for (qsizetype i : std::as_const(valid)) {
        stored[i] = file->addImage(connection, data.at(i), preparedIds.at(i), preparedSizes.at(i), type, refId);
        if (stored.at(i).isEmpty()) {
            ok = false;
            break;
        }
    }
    if (ok && !connection.commit()) {
        qWarning() << "ImageManager::registerImageDataList() - failed to commit transaction"
                   << connection.lastError().text();
        ok = false;
    }
    if (!ok) {
        connection.rollback();
        qDebug() << "registerImageData" << "E1. image couldn't be stored in the cache!";
        return ids;
    }
    // The boxes that show these photos ask for their sizes next; spare each a query.
    for (qsizetype i : std::as_const(valid)) {
        if (stored.at(i) == preparedIds.at(i) && preparedSizes.at(i).isValid())
            addCachedImageSize(stored.at(i), preparedSizes.at(i));
    }
    return stored;
}

QString ImageManager::registerImageFromDoc(const QString &imageId, Document *source)
{
    DbFile *file = dbFile();
    if (!file || imageId.isEmpty())
        return QString();
    if (file->imageExists(imageId))
        return imageId;
    DbFile *sourceFile = source ? source->dbFile() : nullptr;
    if (!sourceFile)
        return QString();
    DbFile::ImageType type = DbFile::ImageTypeImage;
    const QByteArray bytes = sourceFile->imageData(imageId, &type);
    if (bytes.isEmpty())
        return QString();
    return registerImageData(bytes, type, QString());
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
    DbFile *file = dbFile();
    if (imageId.isEmpty() || !file)
        return DbFile::FaceCenter();
    // A scan of the photo that is under way answers first.
    FaceScanBatch::waitForScan(this, imageId);
    const DbFile::FaceCenter stored = file->faceCenter(imageId);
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
    DbFile *file = dbFile();
    if (imageId.isEmpty() || !file || (scan.state != 2 && scan.state != 3))
        return false;
    return file->setFaceCenter(imageId, toFaceCenter(scan));
}
