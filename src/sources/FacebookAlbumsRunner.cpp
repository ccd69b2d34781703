#include "sources/FacebookAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Facebook.h"

FacebookAlbumsRunner::FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload)
    : AsyncRunner(document ? document->watcher() : nullptr, payload)
    , mDocument(document)
    , mPayload(payload)
{
    static const int registered = qRegisterMetaType<FacebookAlbumsPayload>("FacebookAlbumsPayload");
    Q_UNUSED(registered);
}

void FacebookAlbumsRunner::cleanup()
{
    mDocument = nullptr;
}

void FacebookAlbumsRunner::beforeRun()
{
    if (mPayload.receiver() && mPayload.slot())
        connect(this, SIGNAL(notify(FacebookAlbumsPayload)), mPayload.receiver(), mPayload.slot());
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
