#include "model/ImageEffects/NashvilleEffect.h"

NashvilleEffect::NashvilleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

NashvilleEffect::~NashvilleEffect() = default;
