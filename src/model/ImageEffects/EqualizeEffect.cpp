#include "model/ImageEffects/EqualizeEffect.h"

EqualizeEffect::EqualizeEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EqualizeEffect::~EqualizeEffect() = default;
