#include "model/ImageEffects/CharcoilEffect.h"

CharcoilEffect::CharcoilEffect(QObject* parent)
    : ImageEffect(parent)
{
}

CharcoilEffect::~CharcoilEffect() = default;
