#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Edge detection.
class EdgeEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit EdgeEffect(QObject* parent = nullptr);
    ~EdgeEffect() override;
};
