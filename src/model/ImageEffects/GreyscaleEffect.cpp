/*
 * Turns an image grey by running one fixed convert command through cmdExec; the scale argument
 * plays no part.
 */
#include "model/ImageEffects/GreyscaleEffect.h"

GreyscaleEffect::GreyscaleEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GreyscaleEffect::~GreyscaleEffect() = default;

void GreyscaleEffect::execute(EffectImage& image, const double& scale)
{
    cmdExec(image, "convert input.jpg -channel RGBA -matte -colorspace gray output.jpg");
}

QString GreyscaleEffect::dump() const
{
    return className();
}
