/*
 * Supplies the Facebook part of the album runner: albums are read from the first page on, and the
 * FacebookError becomes payload.error.
 */
#include "sources/FacebookAlbumsRunner.h"

#include "model/persistence/Document.h"
#include "sources/Facebook.h"

FacebookAlbumsRunner::FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload)
    : AlbumsRunner(document ? document->watcher() : nullptr, payload, SIGNAL(notify(FacebookAlbumsPayload)))
{
}

int FacebookAlbumsRunner::fetchAlbums(FacebookAlbumsPayload& payload)
{
    return Facebook::albums(payload.userId, &payload.albums, QString());
}
