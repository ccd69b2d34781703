#include "sources/AlbumGroupTypeRefreshRunner.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

AlbumGroupTypeRefreshRunner::AlbumGroupTypeRefreshRunner(Document* document, const AlbumGroupTypeRefreshPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(AlbumGroupTypeRefreshPayload)))
    , mPayload(payload)
{
}

void AlbumGroupTypeRefreshRunner::run()
{
    mPayload.result = LinkCache::instance()->refreshAlbumGroup(mPayload.groupType, mPayload.reload, &mPayload.albums);
}

void AlbumGroupTypeRefreshRunner::afterRun()
{
    if (ownerAlive())
        Q_EMIT notify(mPayload);
}
