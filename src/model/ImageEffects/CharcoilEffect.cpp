/*
 * Turns an image into a charcoal drawing with Magick++. The setters go through changeProperty with
 * the same keys that execute passes to operationValue, so key and field have to stay paired.
 */
#include "model/ImageEffects/CharcoilEffect.h"

#include <Magick++.h>

#include "model/persistence/PropertyKeys.h"

CharcoilEffect::CharcoilEffect(QObject* parent)
    : ImageEffect(parent)
{
}

CharcoilEffect::~CharcoilEffect() = default;

void CharcoilEffect::execute(EffectImage& image, const double& scale)
{
    // Set before the operation, so that Magick++ does not throw for mere warnings; errors still
    // throw.
    image.quiet(true);
    image.charcoal(operationValue(PropertyKeys::radius), operationValue(PropertyKeys::sigma));
}

QString CharcoilEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("charcoil(%1, %2)").arg(radius()).arg(sigma());
}

double CharcoilEffect::radius() const
{
    return mRadius;
}

void CharcoilEffect::setRadius(double radius)
{
    changeProperty(mRadius, radius, PropertyKeys::radius, tr("Radius changed"));
}

double CharcoilEffect::sigma() const
{
    return mSigma;
}

void CharcoilEffect::setSigma(double sigma)
{
    changeProperty(mSigma, sigma, PropertyKeys::sigma, tr("Sigma changed"));
}
