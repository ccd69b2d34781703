#pragma once

#include "app/NotifyingRunner.h"
#include "sources/LinkInformationsRefreshPayload.h"

class Document;

// Runs a link-cache refresh on the queue manager's own pool and hands the filled payload to the
// slot the caller named, on the GUI thread, unless the document has gone.
class LinkInformationsRefreshRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    LinkInformationsRefreshRunner(Document* document, const LinkInformationsRefreshPayload& payload);

    bool runsImmediately() const override { return true; }
    bool isSidebarRunner() const override { return false; }

Q_SIGNALS:
    void notify(LinkInformationsRefreshPayload payload);

protected:
    void run() override;
    void afterRun() override;

private:
    LinkInformationsRefreshPayload mPayload;
};
