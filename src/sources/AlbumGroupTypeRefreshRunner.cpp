#include "sources/AlbumGroupTypeRefreshRunner.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

AlbumGroupTypeRefreshRunner::AlbumGroupTypeRefreshRunner(Document* document, const AlbumGroupTypeRefreshPayload& payload)
    : AsyncRunner(document ? document->watcher() : nullptr, payload)
    , mDocument(document)
    , mPayload(payload)
{
}

void AlbumGroupTypeRefreshRunner::cleanup()
{
    mDocument = nullptr;
}

void AlbumGroupTypeRefreshRunner::beforeRun()
{
    if (mPayload.receiver() && mPayload.slot())
        connect(this, SIGNAL(notify(AlbumGroupTypeRefreshPayload)), mPayload.receiver(), mPayload.slot());
}

void AlbumGroupTypeRefreshRunner::run()
{
    mPayload.result = LinkCache::instance()->refreshAlbumGroup(mPayload.groupType, mPayload.reload, &mPayload.albums);
}

void AlbumGroupTypeRefreshRunner::afterRun()
{
    if (mDocument)
        Q_EMIT notify(mPayload);
}
