/*
 * Starts the background forms of the refreshes: each call registers the payload types and hands
 * document and payload to a new runner. The runner's pointer is not kept, so a caller can neither
 * wait for it nor cancel it here.
 */
#include "sources/LinkCache.h"

#include "sources/AlbumGroupTypeRefreshRunner.h"
#include "sources/AlbumRefresher.h"
#include "sources/LinkInformationsRefreshRunner.h"

namespace {

void registerPayloadTypes()
{
    // The static initialiser runs once, also with several threads; later calls pass over it. The
    // names let Qt find the types for queued string-based connections.
    static const bool registered = [] {
        qRegisterMetaType<AlbumRefreshPayload>("AlbumRefreshPayload");
        qRegisterMetaType<AlbumGroupTypeRefreshPayload>("AlbumGroupTypeRefreshPayload");
        qRegisterMetaType<LinkInformationsRefreshPayload>("LinkInformationsRefreshPayload");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

void LinkCache::refreshAlbumAsync(Document* document, const AlbumRefreshPayload& payload)
{
    registerPayloadTypes();
    (new AlbumRefresher(document, payload))->execute();
}

void LinkCache::refreshAlbumGroupAsync(Document* document, const AlbumGroupTypeRefreshPayload& payload)
{
    registerPayloadTypes();
    (new AlbumGroupTypeRefreshRunner(document, payload))->execute();
}

void LinkCache::refreshLinkInformationsAsync(Document* document, const LinkInformationsRefreshPayload& payload)
{
    registerPayloadTypes();
    (new LinkInformationsRefreshRunner(document, payload))->execute();
}
