#include "images/ImageManager.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <cctype>

#include "app/Trace.h"
#include "app/TraceLine.h"
#include "app/Utilities.h"
#include "images/ApplyEffectsHelper.h"
#include "images/ImageCacheKey.h"
#include "model/DbFile.h"
#include "model/Document.h"
#include "model/ImageEffects/ImageEffect.h"

namespace {

// Pixel sizes of every image id seen in this process, shared by all documents.
struct ImageSizeTable {
    QMutex mutex;
    QHash<QString, QSize> sizes;
};

ImageSizeTable& imageSizeTable()
{
    static ImageSizeTable table;
    return table;
}

bool isSvgImageData(const QByteArray& data)
{
    // Vector images are XML text (or gzip-packed XML); a raster file never starts with '<'.
    // Deciding by the first bytes keeps a raster image that carries "<svg" in its metadata, which
    // the vector plugin would also claim, a raster image.
    qsizetype start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < data.size() && std::isspace(static_cast<unsigned char>(data.at(start))))
        ++start;
    const bool xmlText = start < data.size() && data.at(start) == '<';
    const bool gzipped = data.startsWith("\x1f\x8b");
    if (!xmlText && !gzipped)
        return false;
    if (xmlText && data.left(4096).contains("<svg"))
        return true;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format == "svg" || format == "svgz";
}

// Vector images have no pixel size of their own; they are rendered at whatever size is asked.
const QSize kSvgImageSize(10000, 10000);

} // namespace

ImageManager::ImageManager(Document* document)
    : mDocument(document)
{
}

ImageManager::~ImageManager() = default;

bool ImageManager::prepareImageInfo(const QByteArray& data, QString* imageId, QSize* size)
{
    QString id;
    QSize imageSize;
    if (!data.isEmpty())
        id = createHash(data);

    if (!id.isEmpty()) {
        if (isSvgImageData(data)) {
            imageSize = kSvgImageSize;
        } else {
            QBuffer buffer;
            buffer.setData(data);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            imageSize = reader.size();
            if (!imageSize.isValid()) {
                buffer.seek(0);
                QImageReader decoder(&buffer);
                const QImage decoded = decoder.read();
                imageSize = decoded.size();
            }
        }
        if (imageSize.width() < 1 || imageSize.height() < 1)
            id.clear();
    }

    if (imageId)
        *imageId = id;
    if (id.isEmpty())
        return false;
    if (size)
        *size = imageSize;
    addCachedImageSize(id, imageSize);
    return true;
}

void ImageManager::addCachedImageSize(const QString& imageId, const QSize& size)
{
    ImageSizeTable& table = imageSizeTable();
    QMutexLocker locker(&table.mutex);
    if (!table.sizes.contains(imageId))
        table.sizes.insert(imageId, size);
}

bool ImageManager::removeCachedImageSize(const QString& imageId)
{
    ImageSizeTable& table = imageSizeTable();
    QMutexLocker locker(&table.mutex);
    return table.sizes.remove(imageId) > 0;
}

QSize ImageManager::imageSize(const QString& imageId) const
{
    {
        ImageSizeTable& table = imageSizeTable();
        QMutexLocker locker(&table.mutex);
        const auto found = table.sizes.constFind(imageId);
        if (found != table.sizes.constEnd())
            return found.value();
    }
    DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
    const QSize size = dbFile ? dbFile->imageSize(imageId) : QSize();
    if (size.isValid())
        addCachedImageSize(imageId, size);
    return size;
}

QString ImageManager::imageFormat(const QString& imageId) const
{
    DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
    if (imageId.isEmpty() || !dbFile)
        return QString();
    QByteArray bytes = dbFile->imageData(imageId);
    if (bytes.isEmpty())
        return QString();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QString::fromLatin1(QImageReader::imageFormat(&buffer));
}

QImage ImageManager::image(const ImageCacheKey& key, const QByteArray& data) const
{
    const QString id = key.imageHash();
    if (id.isEmpty())
        return QImage();
    QByteArray bytes = data;
    if (bytes.isEmpty()) {
        DbFile* dbFile = mDocument ? mDocument->dbFile() : nullptr;
        if (dbFile)
            bytes = dbFile->imageData(id);
    }
    if (bytes.isEmpty())
        return QImage();

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize requested = key.size();
    if (requested.width() > 0 && requested.height() > 0)
        reader.setScaledSize(requested);
    return reader.read();
}

QImage ImageManager::applyEffects(const ImageCacheKey& key, const QImage& image) const
{
    Trace trace(QStringLiteral("ImageManager::applyEffects()"));
    ApplyEffectsHelper helper(this, key, image);
    if (helper.prepare()) {
        for (ImageEffect* effect : key.effects().effects()) {
            // A switched-off effect is not part of the key's look (nor of its hash).
            if (!effect->enabled())
                continue;
            TraceLine line(effect->dump(), 0);
            if (!helper.apply(effect))
                break;
        }
    }
    return helper.resultImage();
}
