#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Base of the effects with a radius and a sigma.
class RadiusSigmaEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit RadiusSigmaEffect(QObject* parent = nullptr);
    ~RadiusSigmaEffect() override;
};
