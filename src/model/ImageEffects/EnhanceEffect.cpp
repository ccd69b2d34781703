#include "model/ImageEffects/EnhanceEffect.h"

EnhanceEffect::EnhanceEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EnhanceEffect::~EnhanceEffect() = default;

void EnhanceEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString EnhanceEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("enhance()");
}
