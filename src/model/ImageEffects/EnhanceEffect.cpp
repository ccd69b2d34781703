#include "model/ImageEffects/EnhanceEffect.h"

EnhanceEffect::EnhanceEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EnhanceEffect::~EnhanceEffect() = default;
