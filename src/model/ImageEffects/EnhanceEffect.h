/*
 * Declares a noise filter without settings; only the operation and its text are overridden.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Noise reduction.
class EnhanceEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit EnhanceEffect(QObject* parent = nullptr);
    ~EnhanceEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
