#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gamma correction.
class GammaCorrectionEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit GammaCorrectionEffect(QObject* parent = nullptr);
    ~GammaCorrectionEffect() override;
};
