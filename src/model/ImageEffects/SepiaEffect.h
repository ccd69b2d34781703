#pragma once

#include "model/ImageEffects/CombinedEffect.h"

// Sepia tone.
class SepiaEffect : public CombinedEffect
{
    Q_OBJECT

public:
    explicit SepiaEffect(QObject* parent = nullptr);
    ~SepiaEffect() override;
};
