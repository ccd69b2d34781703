#include "model/ImageEffects/BlitzEffect.h"

BlitzEffect::BlitzEffect(QObject* parent)
    : ImageEffect(parent)
{
}

BlitzEffect::~BlitzEffect() = default;

void BlitzEffect::execute(EffectImage& image, const double& scale)
{
}
