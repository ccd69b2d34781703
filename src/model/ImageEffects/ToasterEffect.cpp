#include "model/ImageEffects/ToasterEffect.h"

ToasterEffect::ToasterEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ToasterEffect::~ToasterEffect() = default;
