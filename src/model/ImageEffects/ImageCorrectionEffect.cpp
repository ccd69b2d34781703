#include "model/ImageEffects/ImageCorrectionEffect.h"

ImageCorrectionEffect::ImageCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ImageCorrectionEffect::~ImageCorrectionEffect() = default;
