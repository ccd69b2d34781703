#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// Base of the effects with a QImage step followed by an effect-image step.
class CombinedEffect : public BlitzEffect
{
    Q_OBJECT

public:
    explicit CombinedEffect(QObject* parent = nullptr);
    ~CombinedEffect() override;

    // The effect-image step that follows the QImage step.
    void execute(EffectImage& image, const double& scale) override = 0;
};
