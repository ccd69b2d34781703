#pragma once

#include "sources/AlbumsRunner.h"
#include "sources/FacebookAlbumsPayload.h"

class Document;

// Lists the Facebook albums in the page queue; one notify to the receiver's slot on the GUI thread.
class FacebookAlbumsRunner : public AlbumsRunner<FacebookAlbumsPayload>
{
    Q_OBJECT

public:
    FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FacebookAlbumsPayload payload);

protected:
    int fetchAlbums(FacebookAlbumsPayload& payload) override;
    void notifyReceiver(const FacebookAlbumsPayload& payload) override { Q_EMIT notify(payload); }
};
