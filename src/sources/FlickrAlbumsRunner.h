#pragma once

#include "app/NotifyingRunner.h"
#include "sources/FlickrAlbumsPayload.h"

class Document;

// Lists the Flickr photosets in the page queue; one notify to the receiver's slot on the GUI thread.
class FlickrAlbumsRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    FlickrAlbumsRunner(Document* document, const FlickrAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FlickrAlbumsPayload payload);

protected:
    void run() override;
    void afterRun() override;

private:
    FlickrAlbumsPayload mPayload;
};
