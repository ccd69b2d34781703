#pragma once

#include "app/AsyncRunner.h"
#include "sources/AlbumGroupTypeRefreshPayload.h"

class Document;

// Runs a link-cache refresh on the queue manager's own pool and hands the filled payload to the
// slot the caller named, on the GUI thread, unless the document has gone.
class AlbumGroupTypeRefreshRunner : public AsyncRunner
{
    Q_OBJECT

public:
    AlbumGroupTypeRefreshRunner(Document* document, const AlbumGroupTypeRefreshPayload& payload);

    bool runsImmediately() const override { return true; }
    bool isSidebarRunner() const override { return false; }

Q_SIGNALS:
    void notify(AlbumGroupTypeRefreshPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    Document* mDocument = nullptr;
    AlbumGroupTypeRefreshPayload mPayload;
};
