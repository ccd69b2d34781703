/*
 * Keeps the two values and sends both setters through changeProperty(), which gets the member, the
 * new value, the property key and a translated label, so subclasses need no change handling of
 * their own.
 */
#include "model/ImageEffects/RadiusSigmaEffect.h"

#include "model/persistence/PropertyKeys.h"

RadiusSigmaEffect::RadiusSigmaEffect(QObject* parent)
    : ImageEffect(parent)
{
}

RadiusSigmaEffect::~RadiusSigmaEffect() = default;

double RadiusSigmaEffect::radius() const
{
    return mRadius;
}

void RadiusSigmaEffect::setRadius(double radius)
{
    changeProperty(mRadius, radius, PropertyKeys::radius, tr("Radius changed"));
}

double RadiusSigmaEffect::sigma() const
{
    return mSigma;
}

void RadiusSigmaEffect::setSigma(double sigma)
{
    changeProperty(mSigma, sigma, PropertyKeys::sigma, tr("Sigma changed"));
}
