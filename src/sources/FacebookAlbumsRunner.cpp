#include "sources/FacebookAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Facebook.h"

FacebookAlbumsRunner::FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(FacebookAlbumsPayload)))
    , mPayload(payload)
{
    static const int registered = qRegisterMetaType<FacebookAlbumsPayload>("FacebookAlbumsPayload");
    Q_UNUSED(registered);
}

void FacebookAlbumsRunner::afterRun()
{
    if (isCancelRequested())
        mPayload.setCancelled(true);
    Q_EMIT notify(mPayload);
}

void FacebookAlbumsRunner::run()
{
    // A job cancelled while it waited asks the service nothing.
    if (isCancelRequested())
        return;
    mPayload.error = Facebook::albums(mPayload.userId, &mPayload.albums, QString());
}
