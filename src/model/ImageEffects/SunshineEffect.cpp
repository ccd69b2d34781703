#include "model/ImageEffects/SunshineEffect.h"

SunshineEffect::SunshineEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

SunshineEffect::~SunshineEffect() = default;
