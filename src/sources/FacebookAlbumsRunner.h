#pragma once

#include "app/AsyncRunner.h"
#include "sources/FacebookAlbumsPayload.h"

class Document;

// Lists the Facebook albums in the page queue; one notify to the receiver's slot on the GUI thread.
class FacebookAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FacebookAlbumsPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    Document* mDocument = nullptr;
    FacebookAlbumsPayload mPayload;
};
