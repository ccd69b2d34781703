#include "model/ImageEffects/RadiusSigmaEffect.h"

RadiusSigmaEffect::RadiusSigmaEffect(QObject* parent)
    : ImageEffect(parent)
{
}

RadiusSigmaEffect::~RadiusSigmaEffect() = default;
