/*
 * Runs Magick++'s enhance filter, which takes no parameters, so the text from dump is the same for
 * every instance of the class.
 */
#include "model/ImageEffects/EnhanceEffect.h"

#include <Magick++.h>

EnhanceEffect::EnhanceEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EnhanceEffect::~EnhanceEffect() = default;

void EnhanceEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    image.enhance();
}

QString EnhanceEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("enhance()");
}
