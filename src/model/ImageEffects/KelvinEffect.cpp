#include "model/ImageEffects/KelvinEffect.h"

KelvinEffect::KelvinEffect(QObject* parent)
    : ImageEffect(parent)
{
}

KelvinEffect::~KelvinEffect() = default;
