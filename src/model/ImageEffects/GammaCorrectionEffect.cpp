#include "model/ImageEffects/GammaCorrectionEffect.h"

GammaCorrectionEffect::GammaCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GammaCorrectionEffect::~GammaCorrectionEffect() = default;
