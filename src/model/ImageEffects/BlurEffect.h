#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Blur.
class BlurEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    explicit BlurEffect(QObject* parent = nullptr);
    ~BlurEffect() override;
};
