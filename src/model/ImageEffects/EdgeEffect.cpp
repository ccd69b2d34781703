/*
 * Highlights edges with Magick++. The one setting, the radius, is written through changeProperty
 * and read in execute under the same key.
 */
#include "model/ImageEffects/EdgeEffect.h"

#include <Magick++.h>

#include "model/persistence/PropertyKeys.h"

EdgeEffect::EdgeEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EdgeEffect::~EdgeEffect() = default;

void EdgeEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    // For Magick++ a radius of 0 means that it picks a suitable one itself.
    image.edge(operationValue(PropertyKeys::radius));
}

QString EdgeEffect::dump() const
{
    // Shows the getter's value, which is not routed through operationValue.
    return className() + QStringLiteral("::") + QStringLiteral("edge(%1)").arg(radius());
}

double EdgeEffect::radius() const
{
    return mRadius;
}

void EdgeEffect::setRadius(double radius)
{
    changeProperty(mRadius, radius, PropertyKeys::radius, tr("Radius changed"));
}
