#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Base of the effects computed on the pixels directly.
class BlitzEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit BlitzEffect(QObject* parent = nullptr);
    ~BlitzEffect() override;
};
