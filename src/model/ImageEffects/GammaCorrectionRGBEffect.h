#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gamma correction per colour channel.
class GammaCorrectionRGBEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit GammaCorrectionRGBEffect(QObject* parent = nullptr);
    ~GammaCorrectionRGBEffect() override;
};
