#include "model/ImageEffects/TiltShiftEffect.h"

TiltShiftEffect::TiltShiftEffect(QObject* parent)
    : ImageEffect(parent)
{
}

TiltShiftEffect::~TiltShiftEffect() = default;
