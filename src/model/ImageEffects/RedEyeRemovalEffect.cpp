#include "model/ImageEffects/RedEyeRemovalEffect.h"

RedEyeRemovalEffect::RedEyeRemovalEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

RedEyeRemovalEffect::~RedEyeRemovalEffect() = default;
