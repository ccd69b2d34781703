/*
 * Asks Instagram for the album list and fills the payload with it.
 */
#include "sources/InstagramAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Instagram.h"

// A null document is accepted and gives a null watcher.
InstagramAlbumsRunner::InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload)
    : AlbumsRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(InstagramAlbumsPayload)))
{
}

int InstagramAlbumsRunner::fetchAlbums(InstagramAlbumsPayload& payload)
{
    return Instagram::instance()->albums(&payload.albums);
}
