#include "images/ImageManager.h"

#include "app/AsyncQueueManager.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/HashPixmapLoadRunner.h"
#include "images/LinkPixmapLoadPayload.h"
#include "images/LinkPixmapLoadRunner.h"
#include "view/items/ImageItemGraphics.h"

#include <QMutex>

namespace {

QMutex sErrorCountMutex;
QHash<QString, int> sErrorCountMap;

} // namespace

bool ImageManager::loadHashPixmapAsync(const HashPixmapLoadPayload& payload)
{
    if (payload.key().imageHash().isEmpty())
        return false;
    QObject* receiver = payload.receiver();
    bool start = !hashPixmapRequests().contains(receiver);
    // A zoomed image box wants its larger picture now, not after the smaller one.
    if (!start && qobject_cast<ImageItemGraphics*>(receiver))
        start = AsyncQueueManager::instance()->tryCancellingRunner(payload);
    hashPixmapRequests().insert(receiver, payload.key());
    if (start)
        (new HashPixmapLoadRunner(this, payload))->execute();
    return true;
}

void ImageManager::loadLinkPixmapAsync(const LinkPixmapLoadPayload& payload, bool force)
{
    if (force) {
        (new LinkPixmapLoadRunner(this, payload))->execute();
        return;
    }
    QObject* receiver = payload.receiver();
    const bool start = !linkPixmapRequests().contains(receiver);
    linkPixmapRequests().insert(receiver, LinkPixmapCacheKey::forRequest(payload.mUrl, payload.mSize));
    if (start)
        (new LinkPixmapLoadRunner(this, payload))->execute();
}

void ImageManager::cancelLinkPixmapAsync(QObject* receiver)
{
    AsyncQueueManager::instance()->tryCancellingRunner(receiver);
}

void ImageManager::setActive()
{
    hashPixmapRequests().clear();
    linkPixmapRequests().clear();
}

int ImageManager::errorCountForKey(const ImageCacheKey& key)
{
    QMutexLocker locker(&sErrorCountMutex);
    return sErrorCountMap.value(key.imageHash(), 0);
}

void ImageManager::recordLoadError(const QString& imageId)
{
    QMutexLocker locker(&sErrorCountMutex);
    ++sErrorCountMap[imageId];
}
