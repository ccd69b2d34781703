#pragma once

#include "model/ImageEffects/ImageEffect.h"

class QImage;

// Base of the effects computed on a QImage; their effect-image step does nothing.
class BlitzEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit BlitzEffect(QObject* parent = nullptr);
    ~BlitzEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    // Applies the effect in place on a 32-bit QImage; success is judged by the image not being null.
    virtual void executeBlitz(QImage& image, const double& scale) = 0;

protected:
    // False for an image without pixels; otherwise makes sure it holds one ARGB word per pixel.
    static bool prepareBlitzImage(QImage& image);
};
