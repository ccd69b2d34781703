/*
 * Refreshes one album in the link cache on behalf of a payload's sender: run() stores the cache's
 * result code and the refreshed key in the runner's own copy of the payload, and afterRun() emits
 * that copy.
 */
#include "sources/AlbumRefresher.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

AlbumRefresher::AlbumRefresher(Document* document, const AlbumRefreshPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(AlbumRefreshPayload)))
    , mPayload(payload)
{
}

void AlbumRefresher::run()
{
    qInfo().noquote() << QStringLiteral("Start refreshing Album with key ") + mPayload.albumKey.key + QStringLiteral(" type ")
                             + QString::number(int(mPayload.albumKey.type));
    mPayload.result = LinkCache::instance()->refreshAlbum(mPayload.albumKey, mPayload.reload, QString(),
                                                          &mPayload.refreshedKey);
}

void AlbumRefresher::afterRun()
{
    qInfo().noquote() << QStringLiteral("Finished refreshing Album with key ") + mPayload.albumKey.key
                             + QStringLiteral(" type ") + QString::number(int(mPayload.albumKey.type));
    // The cache has been refreshed by now; only the notification depends on the owner.
    if (ownerAlive())
        Q_EMIT notify(mPayload);
}
