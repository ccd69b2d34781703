#include "model/ImageEffects/BlueskyEffect.h"

BlueskyEffect::BlueskyEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

BlueskyEffect::~BlueskyEffect() = default;
