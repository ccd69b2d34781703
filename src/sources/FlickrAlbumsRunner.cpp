#include "sources/FlickrAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Flickr.h"

FlickrAlbumsRunner::FlickrAlbumsRunner(Document* document, const FlickrAlbumsPayload& payload)
    : AlbumsRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(FlickrAlbumsPayload)))
{
}

int FlickrAlbumsRunner::fetchAlbums(FlickrAlbumsPayload& payload)
{
    return Flickr::instance()->albums(&payload.albums);
}
