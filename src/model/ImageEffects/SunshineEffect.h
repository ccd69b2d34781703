#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// A warm sunshine glow.
class SunshineEffect : public BlitzEffect
{
    Q_OBJECT

public:
    explicit SunshineEffect(QObject* parent = nullptr);
    ~SunshineEffect() override;
};
