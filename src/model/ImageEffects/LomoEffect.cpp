#include "model/ImageEffects/LomoEffect.h"

LomoEffect::LomoEffect(QObject* parent)
    : ImageEffect(parent)
{
}

LomoEffect::~LomoEffect() = default;
