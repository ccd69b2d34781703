#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Noise reduction.
class EnhanceEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit EnhanceEffect(QObject* parent = nullptr);
    ~EnhanceEffect() override;
};
