/*
 * Supplies the empty effect-image step and the pixel format check for effects that work on a
 * QImage.
 */
#include "model/ImageEffects/BlitzEffect.h"

#include <QImage>

BlitzEffect::BlitzEffect(QObject* parent)
    : ImageEffect(parent)
{
}

BlitzEffect::~BlitzEffect() = default;

void BlitzEffect::execute(EffectImage& image, const double& scale)
{
}

bool BlitzEffect::prepareBlitzImage(QImage& image)
{
    // A null image has zero width and height, so it ends here too.
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    // RGB32 also uses one 32-bit word per pixel and is left as it is.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32);
    return true;
}
