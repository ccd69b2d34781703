#include "model/ImageEffects/GreyscaleEffect.h"

GreyscaleEffect::GreyscaleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GreyscaleEffect::~GreyscaleEffect() = default;

void GreyscaleEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString GreyscaleEffect::dump() const
{
    return className();
}
