#include "model/ImageEffects/BlurEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <Magick++.h>

BlurEffect::BlurEffect(QObject* parent)
    : RadiusSigmaEffect(parent)
{
}

BlurEffect::~BlurEffect() = default;

void BlurEffect::execute(EffectImage& image, const double& scale)
{
    // The stored sigma is compared and hashed, but the operation always blurs with sigma 1.
    image.quiet(true);
    image.blur(operationValue(PropertyKeys::radius), 1.0);
}

QString BlurEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("blur(%1, %2)").arg(radius()).arg(sigma());
}
