/*
 * Serves pixmaps from the cache and starts the loads that fill it. Hash pixmaps are looked up
 * directly, with a stretched cached size standing in on a miss, while asynchronous loads go
 * through runners. Two request maps, keyed by receiver, hold what each one last asked for; a
 * receiver that already has an entry normally gets its key replaced instead of a second runner.
 * Link pixmaps can also be loaded ahead without a receiver, and a later request for the same key
 * tries to take over such a runner before starting its own.
 */
#include "images/ImageManager.h"

#include "app/AsyncQueueManager.h"
#include "app/Utilities.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/HashPixmapLoadRunner.h"
#include "images/LinkPixmapLoadPayload.h"
#include "images/LinkPixmapLoadRunner.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/toolkit/HashPixmapGridItem.h"

#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutexLocker>

#include <utility>

namespace {

// Whether the receiver asks from inside the paint of a view showing it.
bool asksWhilePainted(QObject* receiver)
{
    // Receivers that are not graphics objects, or whose item is in no scene, count as not
    // painting.
    auto* item = qobject_cast<QGraphicsObject*>(receiver);
    const QGraphicsScene* scene = item ? item->scene() : nullptr;
    if (!scene || !isOnGuiThread())
        return false;
    const QList<QGraphicsView*> views = scene->views();
    for (const QGraphicsView* view : views) {
        // A graphics view paints in its viewport, so Qt sets the paint state there and not on the
        // view itself.
        if (view->viewport()->testAttribute(Qt::WA_WState_InPaintEvent))
            return true;
    }
    return false;
}

} // namespace

QPixmap ImageManager::hashPixmap(const ImageCacheKey& key, bool* scaled) const
{
    QPixmap pixmap = _cache.pixmapForKey(key);
    bool substitute = false;
    if (pixmap.isNull()) {
        const QPixmap nearest = pixmapForFastScale(key);
        // An empty target size would only scale to a null pixmap, so such keys keep the plain
        // cache miss.
        if (!nearest.isNull() && key.size().width() > 0 && key.size().height() > 0) {
            pixmap = nearest.scaled(key.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
            substitute = !pixmap.isNull();
        }
    }
    if (scaled)
        *scaled = substitute;
    return pixmap;
}

QPixmap ImageManager::pixmapForFastScale(const ImageCacheKey& key) const
{
    // The list must outlive the loop because best points into it.
    const QList<ImageCacheKey> keys = _cache.pixmapKeys();
    const ImageCacheKey* best = nullptr;
    int bestDifference = 0;
    for (const ImageCacheKey& candidate : keys) {
        if (candidate.imageHash() != key.imageHash() || candidate.effectHash() != key.effectHash())
            continue;
        // Only widths are compared: for a wanted width of 500, cached widths of 320 and 640 differ
        // by 180 and 140, so 640 is chosen.
        const int difference = qAbs(candidate.size().width() - key.size().width());
        // Of equal differences the one met last wins.
        if (!best || difference <= bestDifference) {
            best = &candidate;
            bestDifference = difference;
        }
    }
    return best ? _cache.pixmapForKey(*best) : QPixmap();
}

bool ImageManager::loadHashPixmapAsync(const HashPixmapLoadPayload& payload)
{
    // False is returned only here; true can also mean that the key was merely recorded for a
    // receiver with an earlier entry.
    if (payload.key().imageHash().isEmpty())
        return false;
    QObject* receiver = payload.receiver();
    bool start = !hashPixmapRequests().contains(receiver);
    // A zoomed image box wants its larger picture now, not after the smaller one.
    // A held request of a box gone meanwhile leaves no entry behind for one made in its place.
    if (!start && qobject_cast<ImageItemGraphics*>(receiver))
        start = AsyncQueueManager::instance()->tryCancellingRunner(payload) || !hashPixmapRequests().contains(receiver);
    // The key is recorded before any runner starts, and also when none does.
    hashPixmapRequests().insert(receiver, payload.key());
    if (!start)
        return true;
    // Decoding threads started during a paint compete with the frame that asked for them.
    if (!asksWhilePainted(receiver)) {
        (new HashPixmapLoadRunner(this, payload))->execute();
    } else if (qobject_cast<HashPixmapGridItem*>(receiver)) {
        // A cell cancels its load as it leaves the view, which its runner listens for.
        (new HashPixmapLoadRunner(this, payload))->executeAfterCurrentEvent();
    } else {
        AsyncQueueManager::instance()->enqueueHashPixmapLoadAfterCurrentEvent(this, payload);
    }
    return true;
}

void ImageManager::loadLinkPixmapAsync(const LinkPixmapLoadPayload& payload, bool force)
{
    // A forced load bypasses the bookkeeping: it records no request and takes over no load made
    // ahead.
    if (force) {
        (new LinkPixmapLoadRunner(this, payload))->execute();
        return;
    }
    QObject* receiver = payload.receiver();
    // Must be read before the insert below, after which the receiver is always present.
    const bool start = !linkPixmapRequests().contains(receiver);
    const LinkPixmapCacheKey key = LinkPixmapCacheKey::forRequest(payload.mUrl, payload.mSize);
    linkPixmapRequests().insert(receiver, key);
    if (!start)
        return;
    for (qsizetype i = 0; i < mLinkLoadsAhead.size(); ++i) {
        LinkPixmapLoadRunner* ahead = mLinkLoadsAhead.at(i).data();
        if (!ahead || LinkPixmapCacheKey::forRequest(ahead->linkPixmapPayload().mUrl,
                                                     ahead->linkPixmapPayload().mSize) != key)
            continue;
        // Taken off the list whether or not the handover succeeds; if it fails, the loop ends and
        // a fresh runner is started.
        mLinkLoadsAhead.removeAt(i);
        if (ahead->handOver(payload))
            return;
        break;
    }
    (new LinkPixmapLoadRunner(this, payload))->execute();
}

void ImageManager::fetchLinkPixmapsAhead(const QList<QUrl>& urls, const QList<QSize>& sizes)
{
    QList<LinkPixmapCacheKey> wanted;
    // Addresses and sizes pair up by index and the longer list's surplus is dropped, so three
    // addresses with two sizes give two keys. Every index into wanted is therefore valid in both
    // lists.
    for (qsizetype i = 0; i < urls.size() && i < sizes.size(); ++i)
        wanted.append(LinkPixmapCacheKey::forRequest(urls.at(i), sizes.at(i)));
    QList<QPointer<LinkPixmapLoadRunner>> kept;
    QList<LinkPixmapCacheKey> keptKeys;
    // The member is emptied first, so the loop walks its own list while runners are cancelled.
    for (const QPointer<LinkPixmapLoadRunner>& runner : std::exchange(mLinkLoadsAhead, {})) {
        if (!runner || runner->isDelivered())
            continue;
        const LinkPixmapLoadPayload asked = runner->linkPixmapPayload();
        const LinkPixmapCacheKey key = LinkPixmapCacheKey::forRequest(asked.mUrl, asked.mSize);
        if (!wanted.contains(key)) {
            // A queued one leaves its queue; one decoding finishes into the cache.
            runner->cancelRequested();
            continue;
        }
        kept.append(runner);
        keptKeys.append(key);
    }
    mLinkLoadsAhead = kept;
    // Links that a receiver has already requested need no load ahead.
    const QList<LinkPixmapCacheKey> asked = linkPixmapRequests().values();
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const LinkPixmapCacheKey& key = wanted.at(i);
        if (keptKeys.contains(key) || asked.contains(key)
            || _cache.hasLinkPixmap(urls.at(i), sizes.at(i), Qt::KeepAspectRatio))
            continue;
        LinkPixmapLoadPayload payload;
        payload.mUrl = urls.at(i);
        payload.mSize = sizes.at(i);
        payload.mUseThumbnail = true;
        payload.mCacheOnly = true;
        payload.mAhead = true;
        auto* runner = new LinkPixmapLoadRunner(this, payload);
        // Listed before it executes, so a matching request can find it from the start.
        mLinkLoadsAhead.append(runner);
        runner->execute();
    }
}

void ImageManager::cancelLinkPixmapAsync(QObject* receiver)
{
    AsyncQueueManager::instance()->tryCancellingRunner(receiver);
}

void ImageManager::setActive()
{
    // With the entries gone, the next request of each receiver counts as its first and starts a
    // runner again. Loads under way are not cancelled here.
    hashPixmapRequests().clear();
    linkPixmapRequests().clear();
}

int ImageManager::errorCountForKey(const ImageCacheKey& key)
{
    QMutexLocker locker(&_errorCountMutex);
    // Counts are kept per image hash, so all sizes and effects of an image share one; an unknown
    // hash gives 0 without adding an entry.
    return _errorCountMap.value(key.imageHash(), 0);
}
