#pragma once

#include "app/NotifyingRunner.h"
#include "images/LinkPixmapLoadPayload.h"

class ImageManager;

// Loads the image behind a photo-source link at the receiver's size, on the side-bar queue.
class LinkPixmapLoadRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    LinkPixmapLoadRunner(ImageManager *manager, const LinkPixmapLoadPayload &payload);

    bool isSidebarRunner() const override;

    LinkPixmapLoadPayload linkPixmapPayload() const { return mPayload; }

    // The colour-conversion log tag of a link: photo-service URLs may carry tokens.
    static QString logTag(const QUrl &url);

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
};
