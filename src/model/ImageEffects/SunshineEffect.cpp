#include "model/ImageEffects/SunshineEffect.h"

#include "model/PropertyKeys.h"

SunshineEffect::SunshineEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

SunshineEffect::~SunshineEffect() = default;

void SunshineEffect::executeBlitz(QImage& image, const double& scale)
{
    // The QImage step comes with the colour effects; until then the image is left as it is.
}

QString SunshineEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("sunlight=%1 intensity=%2").arg(sunlight()).arg(strength());
}

double SunshineEffect::sunlight() const
{
    return mSunlight;
}

void SunshineEffect::setSunlight(double sunlight)
{
    changeProperty(mSunlight, sunlight, PropertyKeys::sunlight, tr("Sunlight changed"));
}

double SunshineEffect::strength() const
{
    return mStrength;
}

void SunshineEffect::setStrength(double strength)
{
    changeProperty(mStrength, strength, PropertyKeys::strength, tr("Intensity changed"));
}
