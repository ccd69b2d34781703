#pragma once

#include "app/NotifyingRunner.h"
#include "sources/AlbumRefreshPayload.h"

class Document;

// Runs a link-cache refresh on the queue manager's own pool and hands the filled payload to the
// slot the caller named, on the GUI thread, unless the document has gone.
class AlbumRefresher : public NotifyingRunner
{
    Q_OBJECT

public:
    AlbumRefresher(Document* document, const AlbumRefreshPayload& payload);

    bool runsImmediately() const override { return true; }
    bool isSidebarRunner() const override { return false; }

Q_SIGNALS:
    void notify(AlbumRefreshPayload payload);

protected:
    void run() override;
    void afterRun() override;

private:
    AlbumRefreshPayload mPayload;
};
