#include "model/ImageEffects/GothamEffect.h"

GothamEffect::GothamEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GothamEffect::~GothamEffect() = default;
