#pragma once

#include "app/NotifyingRunner.h"
#include "sources/FacebookAlbumsPayload.h"

class Document;

// Lists the Facebook albums in the page queue; one notify to the receiver's slot on the GUI thread.
class FacebookAlbumsRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    FacebookAlbumsRunner(Document* document, const FacebookAlbumsPayload& payload);

Q_SIGNALS:
    void notify(FacebookAlbumsPayload payload);

protected:
    void run() override;
    void afterRun() override;

private:
    FacebookAlbumsPayload mPayload;
};
