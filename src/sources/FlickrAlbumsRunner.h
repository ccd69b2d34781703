#pragma once

#include "sources/AlbumsRunner.h"
#include "sources/FlickrAlbumsPayload.h"

class Document;

// Lists the Flickr photosets in the page queue; one notify to the receiver's slot on the GUI thread.
class FlickrAlbumsRunner : public AlbumsRunner<FlickrAlbumsPayload>
{
    Q_OBJECT

public:
    FlickrAlbumsRunner(Document* document, const FlickrAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FlickrAlbumsPayload payload);

protected:
    int fetchAlbums(FlickrAlbumsPayload& payload) override;
    void notifyReceiver(const FlickrAlbumsPayload& payload) override { Q_EMIT notify(payload); }
};
