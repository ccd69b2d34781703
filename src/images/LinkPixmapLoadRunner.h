#pragma once

#include "app/NotifyingRunner.h"
#include "images/LinkPixmapLoadPayload.h"

#include <atomic>

class ImageManager;

// Loads the image behind a photo-source link at the receiver's size, on the side-bar queue.
class LinkPixmapLoadRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    LinkPixmapLoadRunner(ImageManager *manager, const LinkPixmapLoadPayload &payload);

    bool isSidebarRunner() const override;
    bool runsAhead() const override;

    LinkPixmapLoadPayload linkPixmapPayload() const { return mPayload; }

    // The colour-conversion log tag of a link: photo-service URLs may carry tokens.
    static QString logTag(const QUrl &url);

    // A load ahead already decoding is handed to the cell that now asks for the same picture,
    // which gets it as from its own load; false when it has not started (it is then dropped,
    // and the cell loads at once) or has been delivered. GUI thread.
    bool handOver(const LinkPixmapLoadPayload &request);
    bool isDelivered() const { return mDelivered; }

Q_SIGNALS:
    void notify(LinkPixmapLoadPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

private:
    bool cancelled() const;
    // Raises the payload's flag when cancelled; the body stops then.
    bool stopWhenCancelled();

    ImageManager *mManager = nullptr;
    LinkPixmapLoadPayload mPayload;
    std::atomic_bool mStarted{false};
    bool mDelivered = false;
    // The cell a load ahead was handed to; it keys that cell's request entry.
    QObject *mTaker = nullptr;
};
