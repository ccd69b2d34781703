#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gaussian blur.
class GaussianBlurEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit GaussianBlurEffect(QObject* parent = nullptr);
    ~GaussianBlurEffect() override;
};
