/*
 * Decodes the picture in run, then hands it over in afterRun, which drops the receiver's pending
 * request and emits notify.
 */
#pragma once

#include "app/NotifyingRunner.h"
#include "images/HashPixmapLoadPayload.h"

class ImageManager;

// Decodes a stored image of a document for a receiver, on the page queue.
class HashPixmapLoadRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    HashPixmapLoadRunner(ImageManager *manager, const HashPixmapLoadPayload &payload);

    HashPixmapLoadPayload hashPixmapPayload() const { return mPayload; }

Q_SIGNALS:
    void notify(HashPixmapLoadPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void connectReceiver(QObject *receiver, const char *slot) override;
    void run() override;
    void afterRun() override;

private:
    bool cancelled() const;

    // Null after cleanup, so run and afterRun test it first.
    ImageManager *mManager = nullptr;
    // Filled by run and afterRun, then emitted.
    HashPixmapLoadPayload mPayload;
};
