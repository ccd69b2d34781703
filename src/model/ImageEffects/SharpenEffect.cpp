#include "model/ImageEffects/SharpenEffect.h"

#include <Magick++.h>

SharpenEffect::SharpenEffect(QObject* parent)
    : RadiusSigmaEffect(parent)
{
}

SharpenEffect::~SharpenEffect() = default;

void SharpenEffect::execute(EffectImage& image, const double& scale)
{
    image.sharpen(radius(), sigma());
}

QString SharpenEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("sharpen(%1, %2)").arg(radius()).arg(sigma());
}
