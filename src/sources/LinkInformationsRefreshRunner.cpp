/*
 * Fills its own copy of the request from the link cache in run(), then emits that copy from
 * afterRun().
 */
#include "sources/LinkInformationsRefreshRunner.h"

#include "model/persistence/Document.h"
#include "sources/LinkCache.h"

#include <QDebug>

LinkInformationsRefreshRunner::LinkInformationsRefreshRunner(Document* document, const LinkInformationsRefreshPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(LinkInformationsRefreshPayload)))
    , mPayload(payload)
{
}

void LinkInformationsRefreshRunner::run()
{
    // A failed refresh is not dropped: the flag travels with the payload to the receiver.
    mPayload.failed = !LinkCache::instance()->refreshLinkInformations(
        mPayload.albums, mPayload.filter, mPayload.sorting, mPayload.usedIds, mPayload.favoriteIds, mPayload.reload,
        &mPayload.pageToken, &mPayload.links);
}

void LinkInformationsRefreshRunner::afterRun()
{
    if (ownerAlive())
        Q_EMIT notify(mPayload);
}
