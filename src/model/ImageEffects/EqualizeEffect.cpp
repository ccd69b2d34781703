/*
 * Spreads an image's tones over the whole range with Magick++'s equalize, which has no parameters,
 * so dump has no values to show.
 */
#include "model/ImageEffects/EqualizeEffect.h"

#include <Magick++.h>

EqualizeEffect::EqualizeEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EqualizeEffect::~EqualizeEffect() = default;

void EqualizeEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    image.equalize();
}

QString EqualizeEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("equalize()");
}
