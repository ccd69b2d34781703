#pragma once

#include "app/AsyncRunner.h"
#include "sources/FlickrAlbumsPayload.h"

class Document;

// Lists the Flickr photosets in the page queue; one notify to the receiver's slot on the GUI thread.
class FlickrAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    FlickrAlbumsRunner(Document* document, const FlickrAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FlickrAlbumsPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    Document* mDocument = nullptr;
    FlickrAlbumsPayload mPayload;
};
