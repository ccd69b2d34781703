#include "model/ImageEffects/GreyscaleEffect.h"

GreyscaleEffect::GreyscaleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GreyscaleEffect::~GreyscaleEffect() = default;
