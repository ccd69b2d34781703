#include "model/ImageEffects/GammaCorrectionRGBEffect.h"

GammaCorrectionRGBEffect::GammaCorrectionRGBEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GammaCorrectionRGBEffect::~GammaCorrectionRGBEffect() = default;
