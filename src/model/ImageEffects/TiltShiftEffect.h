#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Tilt-shift blur.
class TiltShiftEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit TiltShiftEffect(QObject* parent = nullptr);
    ~TiltShiftEffect() override;
};
