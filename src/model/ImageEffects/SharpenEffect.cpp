#include "model/ImageEffects/SharpenEffect.h"

SharpenEffect::SharpenEffect(QObject* parent)
    : RadiusSigmaEffect(parent)
{
}

SharpenEffect::~SharpenEffect() = default;
