#include "model/ImageEffects/NegateEffect.h"

#include <Magick++.h>

NegateEffect::NegateEffect(QObject* parent)
    : ImageEffect(parent)
{
}

NegateEffect::~NegateEffect() = default;

void NegateEffect::execute(EffectImage& image, const double& scale)
{
    // Keeps Magick++ from throwing on mere warnings; errors still throw.
    image.quiet(true);
    // False inverts all pixels; true would invert only the grey ones.
    image.negate(false);
}

QString NegateEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("negate (%1)").arg(0);
}
