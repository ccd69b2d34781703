#include "images/ImageHelper.h"

#include <QBuffer>
#include <QCache>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadStorage>
#include <qdrawutil.h>

#include <cmath>
#include <cstring>

#include "app/Utilities.h"
#include "images/ApplyEffectsHelper.h"
#include "images/ImageManager.h"
#include "images/QExifImageHeader.h"
#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SharpenEnhance.h"

namespace {

// Large, not off: a crafted image then fails like bytes that do not decode, while camera photos
// and panoramas still read.
constexpr int kReaderAllocationLimitMiB = 2048;

void setReaderLimit()
{
    static const bool set = [] {
        QImageReader::setAllocationLimit(kReaderAllocationLimitMiB);
        return true;
    }();
    Q_UNUSED(set);
}

bool mayBeXml(const QByteArray &data);
bool hasArea(const QSize &size);

// A reader over the bytes that never turns the image by itself. XML nested too deep gets no
// reader device: the SVG renderer behind it would take time growing with the square of the depth.
struct Reader {
    explicit Reader(const QByteArray &data)
        : bytes(data)
    {
        setReaderLimit();
        buffer.setBuffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!mayBeXml(bytes) || isXmlNestingWithinLimit(bytes))
            reader.setDevice(&buffer);
        reader.setAutoTransform(false);
    }

    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
};

// Most pixels one byte can carry: a 1-bit picture deflated at its best ratio (8 x 1032). Photos
// need a byte or more per pixel; past this the header claims what the data cannot hold.
constexpr qint64 kMostPixelsPerByte = 8 * 1032;
// A picture this small decodes quickly whatever it claims.
constexpr qint64 kAlwaysDecodedPixels = 1 << 20;

// Whether an uncompressed bitmap holds the rows its header declares. The decoder reads what is
// there and leaves the rest blank, so a few bytes could otherwise stand for millions of rows.
bool bitmapHoldsItsRows(const QByteArray &data)
{
    const auto number = [&data](int at, int bytes) -> qint64 {
        if (at + bytes > data.size())
            return -1;
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | quint8(data.at(at + i));
        return bytes == 4 ? qint64(qint32(value)) : qint64(value);
    };
    const qint64 pixelsAt = number(10, 4);
    const qint64 headerSize = number(14, 4);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    if (headerSize == 12) {
        width = number(18, 2);
        height = number(20, 2);
        bitsPerPixel = number(24, 2);
    } else if (headerSize >= 40) {
        const qint64 compression = number(30, 4);
        // Run-length data may legitimately be short; the size check covers it.
        if (compression != 0 && compression != 3 && compression != 6)
            return true;
        width = number(18, 4);
        height = number(22, 4);
        bitsPerPixel = number(28, 2);
    } else {
        return true;
    }
    if (pixelsAt < 0 || width <= 0 || height == 0 || bitsPerPixel <= 0)
        return true; // not a form the decoder reads either
    const qint64 rows = qAbs(height);
    const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 lastRow = (width * bitsPerPixel + 7) / 8; // the last row may lack its padding
    const qint64 available = qint64(data.size()) - pixelsAt;
    return available >= lastRow && (rows - 1) <= (available - lastRow) / stride;
}

// Whether the reader's bytes can hold the picture its header declares; a decode of one that
// cannot would fill a huge blank image from a few bytes.
bool holdsDeclaredPicture(Reader &reader)
{
    if (reader.reader.format() == "bmp" && !bitmapHoldsItsRows(reader.bytes))
        return false;
    const QSize size = reader.reader.size();
    const qint64 pixels = qAbs(qint64(size.width())) * qAbs(qint64(size.height()));
    return pixels <= kAlwaysDecodedPixels || pixels <= qint64(reader.bytes.size()) * kMostPixelsPerByte;
}

// Whether a picture of the declared size fits the decoder's allocation limit, reckoned the way
// the decoder reckons it; a larger one never decodes.
bool fitsAllocationLimit(QImageReader &reader)
{
    const QSize size = reader.size();
    if (!size.isValid())
        return true;
    QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid)
        format = QImage::Format_ARGB32;
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = ((qint64(size.width()) * bitsPerPixel + 31) >> 5) << 2;
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    return limit <= 0 || (bytesPerLine <= limit && qint64(size.height()) <= limit / qMax<qint64>(1, bytesPerLine));
}

// A smooth reduction of a picture that is far larger than wanted converts all of it to 32-bit
// pixels first (four times a grey picture); a nearest-pixel step down to twice the size keeps
// the pixels in the decoder's format, and the smooth step then works on little.
constexpr qint64 kSmoothReductionBudget = 64 * 1024 * 1024;

QImage reducedFrugally(const QImage &image, const QSize &size)
{
    if (image.isNull() || !hasArea(size) || image.size() == size)
        return image;
    QImage source = image;
    const QSize twice = size * 2;
    if (qint64(source.width()) * source.height() * 4 > kSmoothReductionBudget && source.width() > twice.width()
        && source.height() > twice.height())
        source = source.scaled(twice, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage decodeWhole(const QByteArray &data)
{
    Reader reader(data);
    if (!holdsDeclaredPicture(reader))
        return QImage();
    return reader.reader.read();
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("QSize(%1, %2)").arg(size.width()).arg(size.height());
}

// Whether the bytes can begin an XML document: markup after optional white space, or a byte-order
// mark or a wide encoding of "<". Photo bytes never do, so they are not parsed as text.
bool mayBeXml(const QByteArray &data)
{
    static const QByteArrayView kWideStarts[] = {
        QByteArrayView("\xef\xbb\xbf", 3), QByteArrayView("\xff\xfe", 2),         QByteArrayView("\xfe\xff", 2),
        QByteArrayView("\x00<", 2),         QByteArrayView("\x00\x00\xfe\xff", 4), QByteArrayView("\x00\x00\x00<", 4)};
    for (const QByteArrayView start : kWideStarts) {
        if (data.startsWith(start))
            return true;
    }
    for (const char c : data) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '<';
    }
    return false;
}

bool hasArea(const QSize &size)
{
    return size.width() > 0 && size.height() > 0;
}

// Renderers of one worker thread, deleted when the thread ends.
struct ThreadSvgRenderers {
    ~ThreadSvgRenderers() { qDeleteAll(renderers); }
    QHash<QString, QSvgRenderer *> renderers;
};

QThreadStorage<ThreadSvgRenderers *> sThreadSvgRenderers;

} // namespace

bool ImageHelper::isValidImageData(const QByteArray &data)
{
    Reader reader(data);
    if (!reader.reader.canRead())
        return false;
    const QByteArray format = reader.reader.format();
    if (!fitsAllocationLimit(reader.reader))
        return false;
    if (format.contains("tif"))
        return isValidTiffData(data);
    // An SVG the renderer cannot read (an entity expansion past the parser's limit, say) has no
    // size. Its bytes need not hold its pixels.
    if (format == "svg")
        return reader.reader.size().isValid();
    return holdsDeclaredPicture(reader) && (format != "jpeg" || isCompleteJpegData(data));
}

bool ImageHelper::isWithinPixelLimit(const QByteArray &data, qint64 maxPixels)
{
    if (maxPixels <= 0)
        return true;
    Reader reader(data);
    const QSize size = reader.reader.size();
    return !size.isValid() || qint64(size.width()) * qint64(size.height()) <= maxPixels;
}

bool ImageHelper::isCompleteJpegData(const QByteArray &data)
{
    // The decoder fills what is missing with grey and reports no error, so the segments and
    // scans are walked here up to the end-of-image marker. Anything else is left to the decoder.
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype size = data.size();
    if (size < 2 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return true;
    const auto nextFF = [bytes, size](qsizetype from) -> qsizetype {
        if (from >= size)
            return -1;
        const void *found = std::memchr(bytes + from, 0xff, size_t(size - from));
        return found ? static_cast<const uchar *>(found) - bytes : -1;
    };
    qsizetype at = 2;
    for (;;) {
        // The next marker; the decoder skips stray bytes before one.
        at = nextFF(at);
        while (at >= 0 && at + 1 < size && bytes[at + 1] == 0xff)
            ++at;
        if (at < 0 || at + 1 >= size)
            return false;
        const uchar code = bytes[at + 1];
        at += 2;
        if (code == 0xd9)
            return true;
        if (code == 0x00 || code == 0x01 || (code >= 0xd0 && code <= 0xd7))
            continue; // no length follows
        if (at + 2 > size)
            return false;
        const qsizetype length = (qsizetype(bytes[at]) << 8) | bytes[at + 1];
        if (length < 2 || at + length > size)
            return false;
        at += length;
        if (code != 0xda)
            continue;
        // Entropy-coded data after a scan header: it ends at the first marker that is neither a
        // stuffed byte nor a restart marker.
        for (;;) {
            at = nextFF(at);
            if (at < 0 || at + 1 >= size)
                return false;
            const uchar after = bytes[at + 1];
            if (after == 0x00 || (after >= 0xd0 && after <= 0xd7))
                at += 2;
            else if (after == 0xff)
                at += 1;
            else
                break;
        }
    }
}

bool ImageHelper::isValidTiffData(const QByteArray &data)
{
    // Always read little-endian. Every offset and count comes from the file, so each read is
    // checked against the bytes; a directory cut short counts as one without compression.
    QDataStream stream(data);
    stream.setByteOrder(QDataStream::LittleEndian);
    quint16 byteOrder = 0;
    quint16 magic = 0;
    quint32 directory = 0;
    stream >> byteOrder >> magic >> directory;
    if (stream.status() != QDataStream::Ok || qint64(directory) + 2 > data.size())
        return true;
    stream.device()->seek(directory);
    quint16 count = 0;
    stream >> count;
    for (quint16 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        quint16 tag = 0;
        quint16 type = 0;
        quint32 valueCount = 0;
        quint32 value = 0;
        stream >> tag >> type >> valueCount >> value;
        if (stream.status() != QDataStream::Ok)
            break;
        if (tag == 259)
            return value != 6 && value != 7;
    }
    return true;
}

bool ImageHelper::isSvgImageData(const QByteArray &data)
{
    if (!mayBeXml(data))
        return false;
    QDomDocument document;
    setXmlContentWithinLimit(document, data);
    return document.firstChildElement().tagName() == QLatin1String("svg");
}

QImage ImageHelper::imageFromData(const QByteArray &data, bool *isSvg)
{
    if (isSvg) {
        *isSvg = isSvgImageData(data);
        if (*isSvg)
            qDebug() << "static QImage ImageHelper::imageFromData(const QByteArray &, bool *)" << "svg from data";
    }
    return decodeWhole(data);
}

QTransform ImageHelper::orientationTransform(const QByteArray &data)
{
    Reader reader(data);
    const QImageIOHandler::Transformations flags = reader.reader.transformation();
    const bool mirror = flags & QImageIOHandler::TransformationMirror;
    const bool flip = flags & QImageIOHandler::TransformationFlip;
    const bool rotate = flags & QImageIOHandler::TransformationRotate90;
    QTransform transform;
    if (mirror && flip && rotate) {
        transform.rotate(270, Qt::ZAxis);
    } else if (mirror && rotate) {
        transform.rotate(180, Qt::XAxis);
        transform.rotate(90, Qt::ZAxis);
    } else if (flip && rotate) {
        transform.rotate(180, Qt::YAxis);
        transform.rotate(90, Qt::ZAxis);
    } else if (mirror && flip) {
        transform.rotate(180, Qt::ZAxis);
    } else if (mirror) {
        transform.rotate(180, Qt::YAxis);
    } else if (flip) {
        transform.rotate(180, Qt::XAxis);
    } else if (rotate) {
        transform.rotate(90, Qt::ZAxis);
    }
    return transform;
}

QSize ImageHelper::imageSizeViaReader(const QByteArray &data)
{
    Reader reader(data);
    if (!reader.reader.supportsOption(QImageIOHandler::Size))
        return QSize(-1, -1);
    QSize size = reader.reader.size();
    const QTransform transform = orientationTransform(data);
    if (!transform.isIdentity() && size.isValid())
        size = transform.mapRect(QRect(QPoint(0, 0), size)).size();
    return size;
}

QSize ImageHelper::imageSize(const QByteArray &data, QImage *decoded)
{
    const QSize viaReader = imageSizeViaReader(data);
    if (hasArea(viaReader))
        return viaReader;
    QImage image = decodeWhole(data);
    if (image.isNull())
        return viaReader;
    const QTransform transform = orientationTransform(data);
    if (!transform.isIdentity())
        image = image.transformed(transform, Qt::SmoothTransformation);
    if (decoded)
        *decoded = image;
    return image.size();
}

QString ImageHelper::imageFormat(const QByteArray &data)
{
    Reader reader(data);
    return QString::fromLatin1(reader.reader.format());
}

QImage ImageHelper::scaledImageFromImageData(const QByteArray &data, const QSize &size, const QRect &sourceRect,
                                             bool *isSvg, QSize *fullSize)
{
    const QTransform transform = orientationTransform(data);
    if (isSvg)
        *isSvg = isSvgImageData(data);

    QSize readerSize = size;
    QRect readerRect = sourceRect;
    if (!transform.isIdentity()) {
        // Sizes are asked in the stored orientation; a part is cut after turning.
        if (hasArea(size))
            readerSize = transform.mapRect(QRect(QPoint(0, 0), size)).size();
        readerRect = QRect();
    }
    const QSize full = imageSize(data);
    if (fullSize)
        *fullSize = full;

    Reader reader(data);
    if (!holdsDeclaredPicture(reader))
        return QImage();
    // Only the JPEG decoder reads at a smaller scale; the others (PNG says it scales too) decode
    // the whole picture and scale it smoothly in 32-bit pixels: that is done here within a
    // budget instead.
    const bool decoderScales = reader.reader.format() == "jpeg";
    QSize reduceTo;
    if (!readerRect.isValid()) {
        if (hasArea(readerSize)) {
            if (decoderScales)
                reader.reader.setScaledSize(readerSize);
            else
                reduceTo = readerSize;
        }
    } else {
        QRectF clip(readerRect);
        if (hasArea(readerSize) && hasArea(full)) {
            const double sx = double(full.width()) / readerSize.width();
            const double sy = double(full.height()) / readerSize.height();
            clip = QRectF(readerRect.x() * sx, readerRect.y() * sy, readerRect.width() * sx, readerRect.height() * sy);
        }
        reader.reader.setClipRect(clip.toAlignedRect());
        if (decoderScales)
            reader.reader.setScaledSize(readerRect.size());
        else
            reduceTo = readerRect.size();
    }
    QImage image = reader.reader.read();
    if (!image.isNull() && reduceTo.isValid())
        image = reducedFrugally(image, reduceTo);
    if (image.isNull()) {
        qInfo().noquote() << "Cannot read image via reader! " + reader.reader.errorString();
        image = decodeWhole(data);
        if (!image.isNull() && hasArea(size))
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (!image.isNull() && !transform.isIdentity()) {
        image = image.transformed(transform, Qt::SmoothTransformation);
        if (hasArea(size) && image.size() != size)
            qDebug() << "transformatino error";
    }
    if (sourceRect.isValid() && (sourceRect.width() != image.width() || sourceRect.height() != image.height()))
        return image.copy(sourceRect);
    return image;
}

QImage ImageHelper::linkImageAt(const QByteArray &data, const QImage &decoded, const QSize &target)
{
    if (!decoded.isNull())
        return scaledImageFromImage(decoded, target, QRect());
    QImage image = scaledImageFromImageData(data, target, QRect());
    if (image.isNull()) {
        const QImage full = imageFromData(data);
        if (!full.isNull())
            image = scaledImageFromImage(full, target, QRect());
    }
    return image;
}

QImage ImageHelper::thumbnailFromImageData(const QByteArray &data, const QSize &size)
{
    QImage thumbnail;
    {
        QByteArray bytes = data;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QExifImageHeader header;
        if (header.loadFromJpeg(&buffer))
            thumbnail = header.thumbnail();
    }
    if (thumbnail.isNull())
        thumbnail = scaledImageFromImageData(data, hasArea(size) ? size : QSize(300, 300), QRect());
    if (!thumbnail.isNull() && hasArea(size))
        return scaledImageFromImage(thumbnail, size, QRect());
    return thumbnail;
}

QImage ImageHelper::partOfImage(const QImage &image, const QRect &part)
{
    const int depth = image.depth();
    // A small part would keep a far larger picture alive behind its own small size.
    // Qt reads a borrowed buffer's lines from 32-bit aligned starts.
    const bool aligned = depth >= 8 && (qsizetype(part.x()) * (depth / 8)) % 4 == 0;
    const bool shares = aligned && !part.isEmpty() && QRect(QPoint(0, 0), image.size()).contains(part)
        && 2 * qint64(part.width()) * part.height() >= qint64(image.width()) * image.height();
    if (!shares)
        return image.copy(part);
    auto *owner = new QImage(image);
    const uchar *first = owner->constScanLine(part.y()) + qsizetype(part.x()) * (depth / 8);
    QImage shared(
        first, part.width(), part.height(), owner->bytesPerLine(), owner->format(),
        [](void *held) { delete static_cast<QImage *>(held); }, owner);
    shared.setColorTable(image.colorTable());
    shared.setColorSpace(image.colorSpace());
    shared.setDotsPerMeterX(image.dotsPerMeterX());
    shared.setDotsPerMeterY(image.dotsPerMeterY());
    return shared;
}

QImage ImageHelper::scaledImageFromImage(const QImage &image, const QSize &size, const QRect &rect)
{
    if (image.isNull() || !hasArea(size)) {
        qDebug().noquote() << QStringLiteral("ImageHelper::scaledImageFromImage(QImage(%1), %2) input error!")
                                  .arg(sizeText(image.size()), sizeText(size));
        return QImage();
    }
    const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull()) {
        qDebug().noquote() << QStringLiteral("ImageHelper::scaledImageFromImage(QImage(%1), %2) output error!")
                                  .arg(sizeText(image.size()), sizeText(size));
        return scaled;
    }
    return rect.isValid() ? scaled.copy(rect) : scaled;
}

QSize ImageHelper::fittingSize(const QSize &bound, const QSize &size, Qt::AspectRatioMode mode)
{
    return size.scaled(bound, mode);
}

QImage ImageHelper::imageWithAlpha(const QImage &image, double alpha)
{
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const int a = int(qBound(0.0, alpha, 1.0) * 255);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.drawImage(0, 0, image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(result.rect(), QColor(0, 0, 0, a));
    return result;
}

void ImageHelper::convertToSRgb(const QString &imageHash, QImage &image)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return;
    qInfo() << "Converting image with imageHash:" << imageHash << "to sRGB colorspace from" << space;
    image.convertToColorSpace(QColorSpace::SRgb);
}

QImage ImageHelper::stretchedImage(const QImage &image, const QMargins &margins, const QRectF &target,
                                   double sourceScale, double targetScale, bool withoutCentre)
{
    if (image.isNull())
        return QImage();
    const double halfWidth = image.width() / 2.0;
    const double halfHeight = image.height() / 2.0;
    MarginsF m;
    m.left = margins.left() == -1 ? halfWidth : margins.left();
    m.right = margins.right() == -1 ? halfWidth : margins.right();
    m.top = margins.top() == -1 ? halfHeight : margins.top();
    m.bottom = margins.bottom() == -1 ? halfHeight : margins.bottom();

    // The picture is the same wherever the target lies, so equal sizes share one rendering.
    const QSize outputSize = QRectF(QPointF(0, 0), target.size() * targetScale).toAlignedRect().size();
    const double ratio = targetScale / sourceScale;
    if (!hasArea(outputSize) || !(ratio > 0) || !std::isfinite(ratio))
        return QImage();
    QImage::Format format = image.format();
    // Painting needs a format a painter can draw on, and a hollow centre must stay transparent.
    if (!image.hasAlphaChannel() || format == QImage::Format_Indexed8 || format == QImage::Format_Mono
        || format == QImage::Format_MonoLSB)
        format = QImage::Format_ARGB32_Premultiplied;
    QImage output(outputSize, format);
    output.fill(Qt::transparent);
    QPainter painter(&output);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(ratio, ratio);
    // The output stands for the target, wherever the target lies: the frame starts at its origin.
    _drawBorderImage(&painter, QRectF(QPointF(0, 0), QSizeF(outputSize) / ratio), m, image, QRectF(image.rect()), m,
                     QTileRules(Qt::RoundTile), withoutCentre);
    return output;
}

namespace {

// Boundaries of the columns (or rows) of a nine-patch along one direction.
QList<double> tileBoundaries(double start, double end, double startMargin, double endMargin, double sourceCentre,
                             Qt::TileRule rule, int *tiles)
{
    const double centreStart = start + startMargin;
    const double centreEnd = end - endMargin;
    const double targetCentre = centreEnd - centreStart;
    int count = 3;
    if (rule != Qt::StretchTile && sourceCentre > 0)
        count = qMax(3, 2 + int(std::ceil(targetCentre / sourceCentre)));
    double step = targetCentre;
    if (rule == Qt::RepeatTile)
        step = sourceCentre;
    else if (rule == Qt::RoundTile)
        step = targetCentre / (count - 2);
    QList<double> bounds{start, centreStart};
    for (int i = 2; i < count - 1; ++i)
        bounds.append(bounds.last() + step);
    bounds.append(centreEnd);
    bounds.append(end);
    *tiles = count;
    return bounds;
}

} // namespace

void _drawBorderImage(QPainter *painter, const QRectF &targetRect, const MarginsF &targetMargins,
                      const QImage &image, const QRectF &sourceRect, const MarginsF &sourceMargins,
                      const QTileRules &rules, bool withoutCentre)
{
    const double sourceCentreWidth = sourceRect.width() - sourceMargins.left - sourceMargins.right;
    const double sourceCentreHeight = sourceRect.height() - sourceMargins.top - sourceMargins.bottom;
    const double targetCentreWidth = targetRect.width() - targetMargins.left - targetMargins.right;
    const double targetCentreHeight = targetRect.height() - targetMargins.top - targetMargins.bottom;

    int columns = 0;
    int rows = 0;
    const QList<double> xs = tileBoundaries(targetRect.left(), targetRect.right(), targetMargins.left,
                                            targetMargins.right, sourceCentreWidth, rules.horizontal, &columns);
    const QList<double> ys = tileBoundaries(targetRect.top(), targetRect.bottom(), targetMargins.top,
                                            targetMargins.bottom, sourceCentreHeight, rules.vertical, &rows);
    const double sourceXs[4] = {sourceRect.left(), sourceRect.left() + sourceMargins.left,
                                sourceRect.right() - sourceMargins.right, sourceRect.right()};
    const double sourceYs[4] = {sourceRect.top(), sourceRect.top() + sourceMargins.top,
                                sourceRect.bottom() - sourceMargins.bottom, sourceRect.bottom()};
    const bool drawCentre = !withoutCentre && targetCentreWidth > 0 && targetCentreHeight > 0
        && sourceCentreWidth > 0 && sourceCentreHeight > 0;

    // One source span per column: corner, centre or corner; a repeated last tile is cut short.
    const auto sourceSpan = [](const double *bounds, int index, int count, double targetLength, double step,
                               Qt::TileRule rule) {
        const int part = index == 0 ? 0 : (index == count - 1 ? 2 : 1);
        double from = bounds[part];
        double to = bounds[part + 1];
        if (part == 1 && rule == Qt::RepeatTile && step > 0 && targetLength < step)
            to = from + (to - from) * targetLength / step;
        return qMakePair(from, to);
    };

    QList<QRectF> targets;
    QList<QRectF> sources;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool centreRow = row > 0 && row < rows - 1;
            const bool centreColumn = column > 0 && column < columns - 1;
            if (centreRow && centreColumn && !drawCentre)
                continue;
            const QRectF target(QPointF(xs.at(column), ys.at(row)), QPointF(xs.at(column + 1), ys.at(row + 1)));
            if (target.width() <= 0 || target.height() <= 0)
                continue;
            const auto sx = sourceSpan(sourceXs, column, columns, target.width(), sourceCentreWidth, rules.horizontal);
            const auto sy = sourceSpan(sourceYs, row, rows, target.height(), sourceCentreHeight, rules.vertical);
            const QRectF source(QPointF(sx.first, sy.first), QPointF(sx.second, sy.second));
            if (source.width() <= 0 || source.height() <= 0)
                continue;
            targets.append(target);
            sources.append(source);
        }
    }

    // Antialiased edges of adjoining tiles would show seams under a transform.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const QPaintEngine *engine = painter->paintEngine();
    const bool openGl = engine && (engine->type() == QPaintEngine::OpenGL || engine->type() == QPaintEngine::OpenGL2);
    const bool switchOff = antialiased && !openGl && !painter->combinedTransform().isIdentity();
    if (switchOff)
        painter->setRenderHint(QPainter::Antialiasing, false);
    _drawImageFragments(painter, targets.constData(), sources.constData(), int(targets.size()), image);
    if (switchOff)
        painter->setRenderHint(QPainter::Antialiasing, true);
}

void _drawImageFragments(QPainter *painter, const QRectF *targets, const QRectF *sources, int count,
                         const QImage &image)
{
    for (int i = 0; i < count; ++i)
        painter->drawImage(targets[i], image, sources ? sources[i] : QRectF(image.rect()));
}

QSvgRenderer *ImageHelper::cachedSvgRendererFromFile(const QString &path)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application && QThread::currentThread() == application->thread()) {
        if (QSvgRenderer *cached = ImageManager::_cache.svgRendererForKey(path))
            return cached;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return nullptr;
        return ImageManager::_cache.cacheSvgRenderer(path, file.readAll());
    }
    if (!sThreadSvgRenderers.hasLocalData())
        sThreadSvgRenderers.setLocalData(new ThreadSvgRenderers);
    QHash<QString, QSvgRenderer *> &renderers = sThreadSvgRenderers.localData()->renderers;
    if (QSvgRenderer *known = renderers.value(path))
        return known;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    if (!isXmlNestingWithinLimit(data))
        return nullptr;
    auto *renderer = new QSvgRenderer(data);
    renderers.insert(path, renderer);
    return renderer;
}

namespace {

constexpr double kRenderingPhaseSteps = 8.0;
// Kibibytes of renderings kept; a new one beyond that pushes the least recently used out.
constexpr int kRenderingCacheKib = 32 * 1024;
// The largest rendering made, in device pixels (four mebibytes).
constexpr qint64 kMaxRenderingPixels = 1024 * 1024;

// What a rendering was made for; the name tells what was drawn.
struct RenderingKey {
    QString name;
    double m11, m12, m21, m22;
    int phaseX, phaseY;
    int hints;
    bool operator==(const RenderingKey &other) const
    {
        return m11 == other.m11 && m12 == other.m12 && m21 == other.m21 && m22 == other.m22
            && phaseX == other.phaseX && phaseY == other.phaseY && hints == other.hints && name == other.name;
    }
};

size_t qHash(const RenderingKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.name, key.m11, key.m12, key.m21, key.m22, key.phaseX, key.phaseY, key.hints);
}

struct DeviceRendering {
    QImage image;
    QPoint offset; // of the image's top left from the whole-pixel part of the origin
};

// Only the raster engine at full opacity, drawing over, lays the pixels down as the vectors
// would be drawn.
bool canUseDeviceRendering(const QPainter *painter, const QTransform &device)
{
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && painter->opacity() >= 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && device.type() <= QTransform::TxRotate && device.isInvertible();
}

} // namespace

QPointF ImageHelper::cachedRenderingPlacement(const QPainter *painter, const QPointF &origin)
{
    const QTransform device = QTransform::fromTranslate(origin.x(), origin.y()) * painter->deviceTransform();
    const double wholeX = std::floor(device.dx());
    const double wholeY = std::floor(device.dy());
    const int phaseX = int(std::round((device.dx() - wholeX) * kRenderingPhaseSteps));
    const int phaseY = int(std::round((device.dy() - wholeY) * kRenderingPhaseSteps));
    return QPointF(wholeX + phaseX / kRenderingPhaseSteps, wholeY + phaseY / kRenderingPhaseSteps);
}

void ImageHelper::drawCachedRendering(QPainter *painter, const QString &key, const QPointF &origin,
                                      const QRectF &bounds, const std::function<void(QPainter *)> &draw)
{
    if (!painter)
        return;
    const auto drawDirectly = [painter, &origin, &draw] {
        painter->save();
        painter->translate(origin);
        draw(painter);
        painter->restore();
    };
    const QTransform device = QTransform::fromTranslate(origin.x(), origin.y()) * painter->deviceTransform();
    if (!canUseDeviceRendering(painter, device)) {
        drawDirectly();
        return;
    }
    const double wholeX = std::floor(device.dx());
    const double wholeY = std::floor(device.dy());
    const int phaseX = int(std::round((device.dx() - wholeX) * kRenderingPhaseSteps));
    const int phaseY = int(std::round((device.dy() - wholeY) * kRenderingPhaseSteps));
    const RenderingKey fullKey{key, device.m11(), device.m12(), device.m21(), device.m22(), phaseX, phaseY,
                               int(painter->renderHints().toInt())};

    static QMutex mutex;
    static QCache<RenderingKey, DeviceRendering> known(kRenderingCacheKib);
    static const bool watched = callWhenFontsChange([] {
        const QMutexLocker lock(&mutex);
        known.clear();
    });
    Q_UNUSED(watched);
    DeviceRendering rendering;
    bool found = false;
    {
        const QMutexLocker lock(&mutex);
        if (const DeviceRendering *cached = known.object(fullKey)) {
            rendering = *cached;
            found = true;
        }
    }
    if (!found) {
        const QTransform linear(device.m11(), device.m12(), device.m21(), device.m22(),
                                phaseX / kRenderingPhaseSteps, phaseY / kRenderingPhaseSteps);
        // A pixel of margin for antialiased edges.
        const QRect area = linear.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
        // A box seen close up is drawn directly: only its visible part costs then.
        if (qint64(area.width()) * area.height() > kMaxRenderingPixels) {
            drawDirectly();
            return;
        }
        rendering.offset = area.topLeft();
        rendering.image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        rendering.image.fill(Qt::transparent);
        QPainter offscreen(&rendering.image);
        offscreen.setRenderHints(QPainter::RenderHints::fromInt(fullKey.hints));
        offscreen.setTransform(linear * QTransform::fromTranslate(-area.left(), -area.top()));
        draw(&offscreen);
        offscreen.end();
        const QMutexLocker lock(&mutex);
        known.insert(fullKey, new DeviceRendering(rendering), qMax(qsizetype(1), rendering.image.sizeInBytes() / 1024));
    }
    // Laid down in device pixels: the world transform under which the whole one is a translation.
    // Only the transform and the smoothing hint change: putting them back is cheaper than a saved
    // state, which every box and indicator would copy.
    const QTransform world = painter->worldTransform();
    const bool worldEnabled = painter->worldMatrixEnabled();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setWorldTransform(painter->deviceTransform().inverted() * world);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QPointF(wholeX + rendering.offset.x(), wholeY + rendering.offset.y()), rendering.image);
    painter->setWorldTransform(world);
    if (!worldEnabled)
        painter->setWorldMatrixEnabled(false);
    if (smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

namespace {

QImage imageAfterEffect(const QImage &image, ImageEffect *effect)
{
    ApplyEffectsHelper helper(image);
    if (helper.prepare())
        helper.apply(effect);
    return helper.resultImage();
}

} // namespace

QImage ImageHelper::automaticEnhance(QImage &image, const SharpenEnhance &sharpen)
{
    SharpenEffect effect;
    effect.setRadius(sharpen.radius);
    effect.setSigma(sharpen.sigma);
    return imageAfterEffect(image, &effect);
}

QImage ImageHelper::automaticBrightness(QImage &image, const BrightnessEnhance &brightness)
{
    ImageCorrectionEffect effect;
    effect.setAutoCorrect(brightness.autocorrection);
    effect.setBrightness(brightness.brightness);
    effect.setContrast(brightness.contrast);
    effect.setSaturation(brightness.saturation);
    return imageAfterEffect(image, &effect);
}
