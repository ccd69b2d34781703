/*
 * Only forwards the parent; the effect-image step stays with subclasses.
 */
#include "model/ImageEffects/CombinedEffect.h"

CombinedEffect::CombinedEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

CombinedEffect::~CombinedEffect() = default;
