#include "sources/LinkInformationsRefreshRunner.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

LinkInformationsRefreshRunner::LinkInformationsRefreshRunner(Document* document, const LinkInformationsRefreshPayload& payload)
    : AsyncRunner(document ? document->watcher() : nullptr, payload)
    , mDocument(document)
    , mPayload(payload)
{
}

void LinkInformationsRefreshRunner::cleanup()
{
    mDocument = nullptr;
}

void LinkInformationsRefreshRunner::beforeRun()
{
    if (mPayload.receiver() && mPayload.slot())
        connect(this, SIGNAL(notify(LinkInformationsRefreshPayload)), mPayload.receiver(), mPayload.slot());
}

void LinkInformationsRefreshRunner::run()
{
    mPayload.failed = !LinkCache::instance()->refreshLinkInformations(
        mPayload.albums, mPayload.filter, mPayload.sorting, mPayload.usedIds, mPayload.favoriteIds, mPayload.reload,
        &mPayload.pageToken, &mPayload.links);
}

void LinkInformationsRefreshRunner::afterRun()
{
    if (mDocument)
        Q_EMIT notify(mPayload);
}
