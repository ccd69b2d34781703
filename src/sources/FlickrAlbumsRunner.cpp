#include "sources/FlickrAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Flickr.h"

FlickrAlbumsRunner::FlickrAlbumsRunner(Document* document, const FlickrAlbumsPayload& payload)
    : NotifyingRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(FlickrAlbumsPayload)))
    , mPayload(payload)
{
    static const int registered = qRegisterMetaType<FlickrAlbumsPayload>("FlickrAlbumsPayload");
    Q_UNUSED(registered);
}

void FlickrAlbumsRunner::afterRun()
{
    if (isCancelRequested())
        mPayload.setCancelled(true);
    Q_EMIT notify(mPayload);
}

void FlickrAlbumsRunner::run()
{
    // A job cancelled while it waited asks the service nothing.
    if (isCancelRequested())
        return;
    mPayload.error = Flickr::instance()->albums(&mPayload.albums);
}
