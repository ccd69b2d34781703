#pragma once

#include "app/AsyncRunner.h"
#include "sources/InstagramAlbumsPayload.h"

class Document;

// Lists the Instagram album in the page queue; one notify to the receiver's slot on the GUI thread.
class InstagramAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload);

Q_SIGNALS:
    void notify(InstagramAlbumsPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    Document* mDocument = nullptr;
    InstagramAlbumsPayload mPayload;
};
