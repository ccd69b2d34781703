#include "order/VekPdfEngine.h"

#include "order/PdfRenderInfo.h"

#include <QDebug>
#include <QIODevice>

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

} // namespace

VekPdfEngine::VekPdfEngine() = default;

VekPdfEngine::~VekPdfEngine() = default;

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
    QPdfEngine::drawImage(target, image, source, flags);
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
