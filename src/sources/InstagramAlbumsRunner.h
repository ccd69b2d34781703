#pragma once

#include "sources/AlbumsRunner.h"
#include "sources/InstagramAlbumsPayload.h"

class Document;

// Lists the Instagram album in the page queue; one notify to the receiver's slot on the GUI thread.
class InstagramAlbumsRunner : public AlbumsRunner<InstagramAlbumsPayload>
{
    Q_OBJECT

public:
    InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload);

Q_SIGNALS:
    void notify(InstagramAlbumsPayload payload);

protected:
    int fetchAlbums(InstagramAlbumsPayload& payload) override;
    void notifyReceiver(const InstagramAlbumsPayload& payload) override { Q_EMIT notify(payload); }
};
