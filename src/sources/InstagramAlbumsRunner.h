#pragma once

#include "app/NotifyingRunner.h"
#include "sources/InstagramAlbumsPayload.h"

class Document;

// Lists the Instagram album in the page queue; one notify to the receiver's slot on the GUI thread.
class InstagramAlbumsRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    InstagramAlbumsRunner(Document* document, const InstagramAlbumsPayload& payload);

Q_SIGNALS:
    void notify(InstagramAlbumsPayload payload);

protected:
    void run() override;
    void afterRun() override;

private:
    InstagramAlbumsPayload mPayload;
};
