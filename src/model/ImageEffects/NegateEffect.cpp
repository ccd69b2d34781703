#include "model/ImageEffects/NegateEffect.h"

NegateEffect::NegateEffect(QObject* parent)
    : ImageEffect(parent)
{
}

NegateEffect::~NegateEffect() = default;
