#include "order/VekPdfEngine.h"

#include "order/PdfRenderInfo.h"

#include <QBuffer>
#include <QDebug>
#include <QIODevice>
#include <QImageWriter>
#include <QPainter>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>

namespace {

// The toolkit keeps the engine's state and its picture table private. An explicit instantiation
// may name private members, so these templates hand out pointers to exactly the two we read.
template <typename Tag, typename Tag::type Member>
struct PrivateMember {
    friend typename Tag::type memberPointer(Tag) { return Member; }
};

struct EnginePrivateTag {
    using type = QScopedPointer<QPaintEnginePrivate> QPaintEngine::*;
    friend type memberPointer(EnginePrivateTag);
};
template struct PrivateMember<EnginePrivateTag, &QPaintEngine::d_ptr>;

struct ImageCacheTag {
    using type = QHash<qint64, uint> QPdfEnginePrivate::*;
    friend type memberPointer(ImageCacheTag);
};
template struct PrivateMember<ImageCacheTag, &QPdfEnginePrivate::imageCache>;

// The toolkit's own writer of a picture object, so that a picture encoded ahead is written as it
// writes those it encodes itself.
struct WriteImageTag {
    using type = int (QPdfEnginePrivate::*)(const QByteArray&, int, int, int, int, int, bool, bool);
    friend type memberPointer(WriteImageTag);
};
template struct PrivateMember<WriteImageTag, &QPdfEnginePrivate::writeImage>;

// The attached files, of a type the toolkit keeps private: the friend below works on them
// without naming it.
struct FileCacheTag {
};
template <typename List>
bool replaceInList(List& list, const QString& fileName, const QByteArray& data, const QString& mimeType)
{
    for (auto& attachment : list) {
        if (attachment.fileName == fileName) {
            attachment.data = data;
            attachment.mimeType = mimeType;
            return true;
        }
    }
    return false;
}
template <typename Type, Type Member>
struct FileCacheAccess {
    friend bool replaceAttachment(FileCacheTag, QPdfEnginePrivate* d, const QString& fileName, const QByteArray& data,
                                  const QString& mimeType)
    {
        return replaceInList(d->*Member, fileName, data, mimeType);
    }
};
bool replaceAttachment(FileCacheTag, QPdfEnginePrivate* d, const QString& fileName, const QByteArray& data,
                       const QString& mimeType);
template struct FileCacheAccess<decltype(&QPdfEnginePrivate::fileCache), &QPdfEnginePrivate::fileCache>;

QPdfEnginePrivate* pdfPrivate(QPdfEngine* engine)
{
    return static_cast<QPdfEnginePrivate*>((engine->*memberPointer(EnginePrivateTag())).data());
}

// The toolkit's engine encodes its photos at this quality.
constexpr int kJpegQuality = 94;

// The bytes of pictures waiting for their encoding or to be written, at most: each is a decoded
// photo at print size held until its object is in the file.
constexpr qint64 kMaxPendingBytes = 256 * 1024 * 1024;

QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

// The picture's colours as three bytes a pixel: how the engine stores a picture without JPEG.
QByteArray rgbBytes(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    bytes.reserve(qsizetype(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
    return bytes;
}

qint64 imageBytes(const QImage& image)
{
    return qint64(image.sizeInBytes());
}

} // namespace

VekPdfEngine::VekPdfEngine()
{
    // The painting thread goes on meanwhile; the photos of a sheet are encoded side by side.
    mEncoders.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    mEncoders.setObjectName(QStringLiteral("VekPdfEngine"));
}

VekPdfEngine::~VekPdfEngine()
{
    mEncoders.waitForDone();
}

bool VekPdfEngine::encodesAhead(const QImage& image) const
{
    static const bool hasJpeg = QImageWriter::supportedImageFormats().contains("jpeg");
    QPdfEnginePrivate* d = pdfPrivate(const_cast<VekPdfEngine*>(this));
    const bool lossless = painter() && painter()->testRenderHint(QPainter::LosslessImageRendering);
    return hasJpeg && image.format() == QImage::Format_RGB32 && !d->grayscale && !lossless;
}

void VekPdfEngine::writePendingImages(qint64 keepBytes)
{
    QPdfEnginePrivate* d = pdfPrivate(this);
    while (!mPending.isEmpty() && mPendingBytes > keepBytes) {
        const PendingImage pending = mPending.takeFirst();
        mPendingBytes -= imageBytes(pending.image);
        const QByteArray jpeg = pending.jpeg.result();
        const bool dct = !jpeg.isEmpty();
        if (!dct)
            qWarning() << "VekPdfEngine: a picture did not encode as JPEG and is written uncompressed";
        // The picture's object and the length object after it were reserved when it was drawn: the
        // toolkit's writer takes the next two numbers, so it is pointed at them for this write.
        const int next = d->currentObject;
        d->currentObject = pending.object;
        (d->*memberPointer(WriteImageTag()))(dct ? jpeg : rgbBytes(pending.image), pending.image.width(),
                                               pending.image.height(), 32, 0, 0, dct, false);
        d->currentObject = next;
    }
}

bool VekPdfEngine::end()
{
    writePendingImages(0);
    return QPdfEngine::end();
}

void VekPdfEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                             Qt::ImageConversionFlags flags)
{
    mTrackedObjectId = 0;
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0 || image.isNull())
        return;
    if (source.toRect() != image.rect()) {
        // The engine writes a copy of the part, which has a cache key of its own.
        qWarning() << "VekPdfEngine::drawImage: sourceRect != image.rect()";
        QPdfEngine::drawImage(target, image, source, flags);
        return;
    }
    QHash<qint64, uint>& written = pdfPrivate(this)->*memberPointer(ImageCacheTag());
    if (!written.contains(image.cacheKey()) && encodesAhead(image)) {
        // The page refers to the picture by its object number, which is taken now; the toolkit's
        // engine then finds the picture as written and draws it without encoding it.
        QPdfEnginePrivate* d = pdfPrivate(this);
        const int object = int(d->requestObject());
        d->requestObject();
        written.insert(image.cacheKey(), uint(object));
        mPending.append(PendingImage{object, image, QtConcurrent::run(&mEncoders, jpegBytes, image)});
        mPendingBytes += imageBytes(image);
    }
    QPdfEngine::drawImage(target, image, source, flags);
    writePendingImages(kMaxPendingBytes);
    // A repeated draw of the same picture reuses its object, so the table answers both times.
    const uint object = (pdfPrivate(this)->*memberPointer(ImageCacheTag())).value(image.cacheKey());
    if (object > 0)
        mTrackedObjectId = int(object);
    else
        qWarning() << "VekPdfEngine::drawImage: image not found in cache";
}

void VekPdfEngine::startImageOptimizationTracking(bool include)
{
    if (mIsTracking)
        qWarning() << "VekPdfEngine::startImageOptimizationTracking: already tracking";
    mIsTracking = true;
    mTrackedInclude = include;
    mTrackedObjectId = 0;
}

int VekPdfEngine::endImageOptimizationTracking()
{
    if (!mIsTracking)
        qWarning() << "VekPdfEngine::endImageOptimizationTracking: not tracking";
    if (mTrackedObjectId <= 0)
        qWarning() << "VekPdfEngine::endImageOptimizationTracking: no image object id found";
    if (mRenderInfo)
        mRenderInfo->setImageOptimizationInfo(mTrackedObjectId, mTrackedInclude);
    const int object = mTrackedObjectId;
    mIsTracking = false;
    mTrackedInclude = false;
    mTrackedObjectId = 0;
    return object;
}

bool VekPdfEngine::replaceFileAttachment(const QString& fileName, const QByteArray& data, const QString& mimeType)
{
    return replaceAttachment(FileCacheTag(), pdfPrivate(this), fileName, data, mimeType);
}

void VekPdfEngine::setOutputDevice(QIODevice* device)
{
    QPdfEnginePrivate* d = pdfPrivate(this);
    d->outDevice = device;
    d->ownsDevice = false;
}

QIODevice* VekPdfEngine::outputDevice(QPdfEngine* engine)
{
    return engine ? pdfPrivate(engine)->outDevice : nullptr;
}
