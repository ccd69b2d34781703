#pragma once

#include <QPointer>

#include <memory>

#include "app/NotifyingRunner.h"
#include "images/ImageRegisterPayload.h"
#include "model/ImageEffects/ImageEffect.h"

class ImageManager;

// Registers a photo link into a document on a pool thread and renders its first preview; per
// receiver only the latest registration is delivered.
class ImageRegisterRunner : public NotifyingRunner
{
    Q_OBJECT

public:
    ImageRegisterRunner(ImageManager *manager, const ImageRegisterPayload &payload);
    ~ImageRegisterRunner() override;

    ImageRegisterPayload registerPayload() const { return mPayload; }

Q_SIGNALS:
    void notify(ImageRegisterPayload payload);

public Q_SLOTS:
    void cleanup() override;

protected:
    void beforeRun() override;
    void run() override;
    void afterRun() override;

    // The preview, and the face record when scanning is allowed; empty bytes never scan.
    void applyResultsOnSuccess(const QByteArray &bytes);
    bool cancelled() const;

    ImageManager *mManager = nullptr;
    ImageRegisterPayload mPayload;

private:
    // The receiver's effect belongs to the GUI thread and may change or go while the job runs.
    QPointer<ImageEffect> mOriginalEffect;
    std::unique_ptr<ImageEffect> mEffectCopy;
};
