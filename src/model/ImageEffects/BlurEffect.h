/*
 * Declares a blur whose radius and sigma come from RadiusSigmaEffect; only the operation and its
 * text are added.
 */
#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Blur.
class BlurEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit BlurEffect(QObject* parent = nullptr);
    ~BlurEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
