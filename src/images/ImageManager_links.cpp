// The photo-source link loading of the image registry.
#include "images/ImageManager.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QNetworkReply>

#include <cmath>

#include "images/ImageHelper.h"
#include "images/QExifImageHeader.h"
#include "platform/PhotosManager.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/Network.h"

namespace {

const char *const kEnsureLinkSignature = "Link ImageManager::ensureLink(const LinkKey &, QImage *, bool, QSizeF) const";

enum class LinkKind { PhotosLibrary, Picker, Other };

LinkKind linkKind(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("appleidentifier"))
        return LinkKind::PhotosLibrary;
    if (scheme.contains(QLatin1String("googlepicker")))
        return LinkKind::Picker;
    return LinkKind::Other;
}

double aspectRatio(const QSizeF &size)
{
    if (size.width() <= 0 || size.height() <= 0)
        return 1;
    return size.width() / size.height();
}

bool isSquare(double ratio)
{
    return std::abs(ratio - 1) * 1e12 <= qMin(std::abs(ratio), 1.0);
}

// The EXIF thumbnail of a local file, null when it has none or cannot be read.
QImage exifThumbnail(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QExifImageHeader header;
    const QString suffix = QFileInfo(path).completeSuffix().toLower();
    const bool read = (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? header.loadFromJpeg(&file)
                                                                                           : header.read(&file);
    return read ? header.thumbnail() : QImage();
}

// Larger than any photo a box shows; a link to more is refused rather than read into memory.
constexpr qint64 kMaxLinkedFileSize = qint64(1) << 30;

// The bytes of a regular local file; anything else (a folder, a named pipe, a device) or a file
// past the size limit is an error, told before anything is opened.
QByteArray localFileBytes(const QString &path, QString *errorText)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        *errorText = info.exists() ? QStringLiteral("not a file") : QStringLiteral("no such file");
        return QByteArray();
    }
    if (info.size() > kMaxLinkedFileSize) {
        *errorText = QStringLiteral("file larger than %1 bytes").arg(kMaxLinkedFileSize);
        return QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *errorText = file.errorString();
        return QByteArray();
    }
    QByteArray bytes = file.read(kMaxLinkedFileSize + 1);
    if (bytes.size() > kMaxLinkedFileSize) {
        *errorText = QStringLiteral("file larger than %1 bytes").arg(kMaxLinkedFileSize);
        return QByteArray();
    }
    if (file.error() != QFileDevice::NoError) {
        *errorText = file.errorString();
        return QByteArray();
    }
    return bytes;
}

bool hasArea(const QSize &size)
{
    return size.width() > 0 && size.height() > 0;
}

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPG");
    writer.setQuality(-1);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

bool sizeIsBigger(const QSizeF &a, const QSizeF &b)
{
    if (a.width() == b.width() || a.height() == b.height())
        return false;
    const double ratioA = aspectRatio(a);
    const double ratioB = aspectRatio(b);
    const bool squareA = isSquare(ratioA);
    const bool squareB = isSquare(ratioB);
    const bool landscapeA = ratioA > 1;
    const bool landscapeB = ratioB > 1;
    const bool turned = !squareA && !squareB && landscapeA != landscapeB;
    if (landscapeA && !squareA)
        return a.width() > (turned ? b.height() : b.width());
    return a.height() > (turned ? b.width() : b.height());
}

Link ImageManager::ensureLink(const LinkKey &url, QImage *image, bool preview, QSizeF size) const
{
    return ensureLink(url, image, preview, size, true);
}

Link ImageManager::ensureLink(const LinkKey &url, QImage *image, bool preview, QSizeF size, bool mayReload) const
{
    const double w = size.width();
    const double h = size.height();
    const LinkKind kind = linkKind(url);

    Link link;
    if (!_cache.mLinkCache.lookupOrLock(url, link)) {
        // This thread fills the URL; every way out of this block gives the key up.
        LockedCache<LinkKey, Link>::Reservation reservation(_cache.mLinkCache, url);
        QByteArray bytes;
        bool isPreview = false;

        // A named pipe or a device would block this thread inside the open, and the reservation
        // with it.
        if (url.isLocalFile()) {
            const QFileInfo info(url.toLocalFile());
            if (!info.isFile()) {
                qDebug() << kEnsureLinkSignature << (info.exists() ? "not a file:" : "no such file:") << url;
                return Link();
            }
        }
        if (preview && url.isLocalFile()) {
            const QImage thumbnail = exifThumbnail(url.toLocalFile());
            if (!thumbnail.isNull()
                && (w < 0 || h < 0 || sizeIsBigger(QSizeF(thumbnail.size()), QSizeF(QSize(qRound(w), qRound(h)))))) {
                bytes = jpegBytes(thumbnail);
                isPreview = !bytes.isEmpty();
            }
        }

        bool libraryPreview = false;
        if (kind == LinkKind::PhotosLibrary) {
            PhotosManager *photos = PhotosManager::instance();
            const QString assetId = url.password(QUrl::FullyDecoded);
            const QSize wanted(qRound(w), qRound(h));
            bytes = photos->dataForIdentifier(assetId, wanted, false);
            const QSize local = bytes.isEmpty() ? QSize() : ImageHelper::imageSize(bytes);
            if (bytes.isEmpty() || (local.width() < w / 2 && local.height() < h / 2))
                bytes = photos->dataForIdentifier(assetId, wanted, true);
            libraryPreview = preview;
            if (libraryPreview)
                isPreview = true;
        }

        if (!isPreview && !libraryPreview) {
            if (bytes.isEmpty())
                bytes = kind == LinkKind::Picker ? GooglePhotosPickerManager::instance()->fetchImageBytesSync(url)
                                                 : loadUrl(url);
            if (bytes.isEmpty()) {
                qDebug() << kEnsureLinkSignature << "Failed to load image data for:" << url;
                return Link();
            }
        }

        link.url = url;
        link.data = bytes;
        link.size = ImageHelper::imageSize(bytes, image);
        link.isPreview = isPreview;
        // A photo cut off in the middle gives its size from its header and decodes with grey
        // where the rest should be; the registry refuses it, so the link must not show it as a photo.
        if (!isPreview && link.size.isValid() && !ImageHelper::isValidImageData(bytes)) {
            link.size = QSize();
            if (image)
                *image = QImage();
        }
        if (link.data.isEmpty() || link.size.width() < 1 || link.size.height() < 1) {
            qDebug() << kEnsureLinkSignature << "can not load link!";
            return link;
        }
        reservation.insert(link, link.data.size());
    }

    const bool fullBytesNeeded = !preview && link.isPreview;
    const QSize s = link.size;
    bool reload = fullBytesNeeded;
    if (kind == LinkKind::PhotosLibrary)
        reload = reload || (w / 2 > s.width() && h / 2 > s.height());
    else if (w >= 0 && h >= 0)
        reload = reload || sizeIsBigger(QSizeF(w, h), QSizeF(s));
    // A library whose largest rendition stays too small would ask again without end: once per call.
    if (!reload || !mayReload)
        return link;

    _cache.mLinkCache.remove(url);
    // The caller's picture must belong to the link handed back, not to the one dropped.
    if (image)
        *image = QImage();
    if (kind == LinkKind::PhotosLibrary) {
        const double m = std::trunc(qMax(w, h));
        return ensureLink(url, image, preview, QSizeF(m, m), false);
    }
    return ensureLink(url, image, false, QSizeF(-1, -1), false);
}

Link ImageManager::localLinkImage(const QUrl &url, bool preview, const QSize &size, Qt::AspectRatioMode mode,
                                  QImage *image) const
{
    *image = QImage();
    const QString path = url.toLocalFile();
    // A named pipe or a device would block the pool thread inside the open.
    const QFileInfo info(path);
    if (!info.isFile()) {
        qDebug() << "ImageManager::localLinkImage" << (info.exists() ? "not a file:" : "no such file:") << url;
        return Link();
    }
    Link link;
    link.url = url;
    if (preview) {
        const QImage thumbnail = exifThumbnail(path);
        if (!thumbnail.isNull() && (!hasArea(size) || sizeIsBigger(QSizeF(thumbnail.size()), QSizeF(size)))) {
            link.size = thumbnail.size();
            link.isPreview = true;
            *image = hasArea(size) ? ImageHelper::scaledImageFromImage(
                                         thumbnail, ImageHelper::fittingSize(size, link.size, mode), QRect())
                                   : thumbnail;
            return link;
        }
    }
    if (info.size() > kMaxLinkedFileSize) {
        qDebug() << "ImageManager::localLinkImage file larger than" << kMaxLinkedFileSize << "bytes:" << url;
        return Link();
    }
    // The decoder reads the mapped file; its pages belong to the file, not to this process's heap,
    // and go with the mapping when the file closes here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "ImageManager::localLinkImage" << file.errorString() << url;
        return Link();
    }
    const qint64 fileSize = file.size();
    uchar *mapped = fileSize > 0 ? file.map(0, fileSize) : nullptr;
    const QByteArray bytes = mapped ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), fileSize)
                                    : file.readAll();
    QImage decoded;
    link.size = ImageHelper::imageSize(bytes, &decoded);
    // A photo cut off in the middle gives its size from its header and decodes with grey where
    // the rest should be: it shows as unreadable.
    if (!hasArea(link.size) || !ImageHelper::isValidImageData(bytes)) {
        qDebug() << "ImageManager::localLinkImage can not load link!" << url;
        return Link();
    }
    const QSize target = hasArea(size) ? ImageHelper::fittingSize(size, link.size, mode) : link.size;
    *image = ImageHelper::linkImageAt(bytes, decoded, target);
    if (image->isNull())
        return Link();
    // Nothing may point into the mapping once the file is closed.
    image->detach();
    return link;
}

QByteArray ImageManager::loadUrl(const QUrl &url) const
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body;
    const QString scheme = url.scheme().toLower();
    // Links come from project files and web pages: only files and the web are fetched.
    if (scheme == QLatin1String("file")) {
        body = localFileBytes(url.toLocalFile(), &errorText);
        if (!errorText.isEmpty())
            error = QNetworkReply::ContentNotFoundError;
    } else if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        Network::Options photo;
        photo.maxReplyBytes = Network::kPhotoLimit;
        body = Network::syncGet(QNetworkRequest(url), &error, &errorText, photo);
    } else {
        error = QNetworkReply::ProtocolUnknownError;
        errorText = QStringLiteral("Protocol \"%1\" is unknown").arg(url.scheme());
    }
    if (error != QNetworkReply::NoError) {
        qDebug().noquote() << QStringLiteral("ImageManager::loadUrl(%1) networkError(%2) errorString(%3)")
                                  .arg(url.toString())
                                  .arg(int(error))
                                  .arg(errorText);
        // An error status comes with the server's error page, which is no photo.
        body.clear();
    }
    return body;
}

Link ImageManager::cachedLink(const QUrl &url) const
{
    Link link;
    if (_cache.mLinkCache.lookup(url, link))
        return link;
    // Local files keep only their pixmaps, which know the link's size.
    const QSize size = _cache.linkSizeOfPixmaps(url);
    if (!hasArea(size))
        return Link();
    link.url = url;
    link.size = size;
    return link;
}
