#include "order/PdfImageDecoder.h"

#include "images/ImageCache.h"
#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>

// Shared with the pool's tasks, which may finish after a sheet was dropped from the tables.
struct PdfImageDecoder::State {
    QMutex mutex;
    QWaitCondition changed;
    // Per queued sheet: decodes not finished, and the bytes of its pictures.
    QHash<const Sheet*, int> pending;
    QHash<const Sheet*, qint64> bytes;
    // The pictures decoded for each sheet not painted yet. The cache may push them out while
    // the paint is still behind; these keep them, to be put back before the sheet is painted.
    QHash<const Sheet*, QList<QPair<ImageCacheKey, QImage>>> pictures;
    qint64 bytesAhead = 0;
    bool stopped = false;
    std::atomic_int decoded{0};
};

namespace {

qint64 pictureBytes(const QSize& size)
{
    return qint64(size.width()) * size.height() * 4;
}

LockedCache<ImageCacheKey, QImage>& cacheOf(const ImageCacheKey& key)
{
    return key.effectHash().isEmpty() ? ImageManager::_cache.mPlainImageCache : ImageManager::_cache.mEffectImageCache;
}

} // namespace

PdfImageDecoder::PdfImageDecoder()
    : mState(std::make_shared<State>())
{
    // The GUI thread paints meanwhile; every other core decodes.
    mPool.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    mPool.setObjectName(QStringLiteral("PdfImageDecoder"));
}

PdfImageDecoder::~PdfImageDecoder()
{
    stop();
}

qint64 PdfImageDecoder::roomAhead()
{
    // Half the decoded-image cache: the pictures ahead must not push each other out before the
    // paint takes them, and the paint's own cut parts need room too.
    return ImageCache::kMaxCost / 2;
}

QList<ImageCacheKey> PdfImageDecoder::printKeys(Sheet* sheet)
{
    QList<ImageCacheKey> keys;
    if (!sheet)
        return keys;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>()) {
        if (!item->hasContent() || !item->imageManager())
            continue;
        // Device width 0: the print resolution alone sets the size, as when printing.
        const QSize size = item->renderImageSize(0.0, QRectF(QPointF(), item->imageSize()), false, false);
        if (size.width() <= 0 || size.height() <= 0)
            continue;
        const ImageCacheKey key = item->imageCacheKey(size);
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

void PdfImageDecoder::decodeAhead(Sheet* sheet)
{
    if (!sheet)
        return;
    {
        QMutexLocker locker(&mState->mutex);
        if (mState->stopped)
            return;
    }
    const QList<ImageCacheKey> keys = printKeys(sheet);
    // Every box of a sheet belongs to its project's one registry.
    ImageManager* manager = nullptr;
    for (ImageItem* item : sheet->itemsOfType<ImageItem>()) {
        if ((manager = item->imageManager()))
            break;
    }
    if (keys.isEmpty() || !manager)
        return;
    qint64 bytes = 0;
    for (const ImageCacheKey& key : keys)
        bytes += pictureBytes(key.size());
    {
        QMutexLocker locker(&mState->mutex);
        mState->pending[sheet] += int(keys.size());
        mState->bytes[sheet] += bytes;
        mState->bytesAhead += bytes;
    }
    const Sheet* owner = sheet;
    for (const ImageCacheKey& key : keys) {
        const std::shared_ptr<State> state = mState;
        // The registry is built for threads; the render's project outlives this pool.
        mPool.start([manager, key, state, owner] {
            bool stopped = false;
            {
                QMutexLocker locker(&state->mutex);
                stopped = state->stopped;
            }
            const QImage picture = stopped ? QImage() : manager->image(key, QByteArray());
            if (!picture.isNull())
                ++state->decoded;
            QMutexLocker locker(&state->mutex);
            if (!picture.isNull() && state->bytes.contains(owner))
                state->pictures[owner].append({key, picture});
            const auto left = state->pending.find(owner);
            if (left != state->pending.end() && --left.value() <= 0) {
                state->pending.erase(left);
                state->changed.wakeAll();
            }
        });
    }
}

bool PdfImageDecoder::hasRoomAhead() const
{
    QMutexLocker locker(&mState->mutex);
    return !mState->stopped && mState->bytesAhead < roomAhead();
}

void PdfImageDecoder::waitForSheet(Sheet* sheet)
{
    QList<QPair<ImageCacheKey, QImage>> pictures;
    {
        QMutexLocker locker(&mState->mutex);
        while (!mState->stopped && mState->pending.contains(sheet))
            mState->changed.wait(&mState->mutex);
        pictures = mState->pictures.value(sheet);
    }
    // The parts the paint cuts go into the same cache, newer than the pictures decoded ahead: put
    // back, the paint finds them instead of decoding them again.
    for (const auto& [key, picture] : pictures) {
        QImage cached;
        if (!cacheOf(key).lookup(key, cached))
            cacheOf(key).insert(key, picture, picture.sizeInBytes());
    }
}

void PdfImageDecoder::sheetPainted(Sheet* sheet)
{
    QMutexLocker locker(&mState->mutex);
    mState->bytesAhead -= mState->bytes.take(sheet);
    mState->pictures.remove(sheet);
}

void PdfImageDecoder::stop()
{
    {
        QMutexLocker locker(&mState->mutex);
        mState->stopped = true;
        mState->changed.wakeAll();
    }
    mPool.clear();
    mPool.waitForDone();
    QMutexLocker locker(&mState->mutex);
    mState->pictures.clear();
}

void PdfImageDecoder::waitForDone()
{
    mPool.waitForDone();
}

int PdfImageDecoder::decodedCount() const
{
    return mState->decoded.load();
}
