#include "model/ImageEffects/NashvilleEffect.h"

NashvilleEffect::NashvilleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

NashvilleEffect::~NashvilleEffect() = default;

void NashvilleEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString NashvilleEffect::dump() const
{
    return className();
}
