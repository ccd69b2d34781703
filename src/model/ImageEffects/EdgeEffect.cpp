#include "model/ImageEffects/EdgeEffect.h"

EdgeEffect::EdgeEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EdgeEffect::~EdgeEffect() = default;
