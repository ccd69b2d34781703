#pragma once

#include "model/ImageEffects/RadiusSigmaEffect.h"

// Sharpen.
class SharpenEffect : public RadiusSigmaEffect
{
    Q_OBJECT

public:
    explicit SharpenEffect(QObject* parent = nullptr);
    ~SharpenEffect() override;
};
