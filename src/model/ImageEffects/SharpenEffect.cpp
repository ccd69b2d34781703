/*
 * Sharpens a Magick++ image with the radius and sigma that operationValue returns; dump prints the
 * values of radius() and sigma().
 */
#include "model/ImageEffects/SharpenEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <Magick++.h>

SharpenEffect::SharpenEffect(QObject* parent)
    : RadiusSigmaEffect(parent)
{
}

SharpenEffect::~SharpenEffect() = default;

void SharpenEffect::execute(EffectImage& image, const double& scale)
{
    // Quiet mode keeps Magick++ warnings from being thrown as exceptions.
    image.quiet(true);
    image.sharpen(operationValue(PropertyKeys::radius), operationValue(PropertyKeys::sigma));
}

QString SharpenEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("sharpen(%1, %2)").arg(radius()).arg(sigma());
}
