#include "model/ImageEffects/SepiaEffect.h"

SepiaEffect::SepiaEffect(QObject* parent)
    : CombinedEffect(parent)
{
}

SepiaEffect::~SepiaEffect() = default;
