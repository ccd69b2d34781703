#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Greyscale.
class GreyscaleEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit GreyscaleEffect(QObject* parent = nullptr);
    ~GreyscaleEffect() override;
};
