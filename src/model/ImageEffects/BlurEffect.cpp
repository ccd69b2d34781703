#include "model/ImageEffects/BlurEffect.h"

BlurEffect::BlurEffect(QObject* parent)
    : RadiusSigmaEffect(parent)
{
}

BlurEffect::~BlurEffect() = default;
