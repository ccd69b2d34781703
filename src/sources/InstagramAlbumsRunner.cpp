#include "sources/InstagramAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Instagram.h"

InstagramAlbumsRunner::InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(InstagramAlbumsPayload)))
    , mPayload(payload)
{
    static const int registered = qRegisterMetaType<InstagramAlbumsPayload>("InstagramAlbumsPayload");
    Q_UNUSED(registered);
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
