#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Brightness, contrast and saturation correction.
class ImageCorrectionEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit ImageCorrectionEffect(QObject* parent = nullptr);
    ~ImageCorrectionEffect() override;
};
