#include "model/ImageEffects/BlitzEffect.h"

BlitzEffect::BlitzEffect(QObject* parent)
    : ImageEffect(parent)
{
}

BlitzEffect::~BlitzEffect() = default;
