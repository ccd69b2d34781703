/*
 * Applies one gamma value to all colour channels with Magick++. The setter and execute use the
 * same property key.
 */
#include "model/ImageEffects/GammaCorrectionEffect.h"

#include <Magick++.h>

#include "model/persistence/PropertyKeys.h"

GammaCorrectionEffect::GammaCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GammaCorrectionEffect::~GammaCorrectionEffect() = default;

void GammaCorrectionEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    // 1.0 leaves the image as it is; larger values brighten the midtones and smaller ones darken
    // them.
    image.gamma(operationValue(PropertyKeys::gamma));
}

QString GammaCorrectionEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("gamme correction (%1)").arg(gamma());
}

double GammaCorrectionEffect::gamma() const
{
    return mGamma;
}

void GammaCorrectionEffect::setGamma(double gamma)
{
    changeProperty(mGamma, gamma, PropertyKeys::gamma, tr("Gamma changed"));
}
