#include "model/ImageEffects/NashvilleEffect.h"

NashvilleEffect::NashvilleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

NashvilleEffect::~NashvilleEffect() = default;

void NashvilleEffect::execute(EffectImage& image, const double& scale)
{
    colortone(image, "#222b6d", 100, 0);
    // The second tone leaves an empty argument behind and fails: stored projects look that way.
    colortone(image, "#f7daae", 100, 1);
    cmdExec(image, "convert input.jpg -contrast -modulate 100,150,100 -auto-gamma output.jpg");
}

QString NashvilleEffect::dump() const
{
    return className();
}
