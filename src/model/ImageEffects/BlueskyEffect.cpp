#include "model/ImageEffects/BlueskyEffect.h"

#include "model/PropertyKeys.h"

BlueskyEffect::BlueskyEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

BlueskyEffect::~BlueskyEffect() = default;

void BlueskyEffect::executeBlitz(QImage& image, const double& scale)
{
    // The QImage step comes with the colour effects; until then the image is left as it is.
}

QString BlueskyEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("opacity=%1 position=%2 transition=%3").arg(opacity()).arg(position()).arg(transition());
}

bool BlueskyEffect::hasNormalizedOffsetValues() const
{
    return true;
}

double BlueskyEffect::opacity() const
{
    return mOpacity;
}

void BlueskyEffect::setOpacity(double opacity)
{
    changeProperty(mOpacity, opacity, PropertyKeys::opacity, tr("Opacity changed"));
}

double BlueskyEffect::position() const
{
    return mPosition;
}

void BlueskyEffect::setPosition(double position)
{
    changeProperty(mPosition, position, PropertyKeys::position, tr("Position changed"));
}

double BlueskyEffect::transition() const
{
    return mTransition;
}

void BlueskyEffect::setTransition(double transition)
{
    changeProperty(mTransition, transition, PropertyKeys::transition, tr("Transition changed"));
}
