#include "sources/InstagramAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Instagram.h"

InstagramAlbumsRunner::InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload)
    : AsyncRunner(document ? document->watcher() : nullptr, payload)
    , mDocument(document)
    , mPayload(payload)
{
    static const int registered = qRegisterMetaType<InstagramAlbumsPayload>("InstagramAlbumsPayload");
    Q_UNUSED(registered);
}

void InstagramAlbumsRunner::cleanup()
{
    mDocument = nullptr;
}

void InstagramAlbumsRunner::beforeRun()
{
    if (mPayload.receiver() && mPayload.slot())
        connect(this, SIGNAL(notify(InstagramAlbumsPayload)), mPayload.receiver(), mPayload.slot());
}

void InstagramAlbumsRunner::afterRun()
{
    if (isCancelRequested())
        mPayload.setCancelled(true);
    Q_EMIT notify(mPayload);
}

void InstagramAlbumsRunner::run()
{
    // A job cancelled while it waited asks the service nothing.
    if (isCancelRequested())
        return;
    mPayload.error = Instagram::instance()->albums(&mPayload.albums);
}
