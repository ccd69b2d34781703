/*
 * Declares a sharpening effect that takes its radius and sigma from the base class and adds no
 * setting.
 */
#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Sharpen.
class SharpenEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit SharpenEffect(QObject* parent = nullptr);
    ~SharpenEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
