/*
 * Applies a separate gamma value to each of red, green and blue with Magick++, which can also
 * shift the colour balance. Each setter uses the key under which execute reads that channel.
 */
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"

#include <Magick++.h>

#include "model/persistence/PropertyKeys.h"

GammaCorrectionRGBEffect::GammaCorrectionRGBEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GammaCorrectionRGBEffect::~GammaCorrectionRGBEffect() = default;

void GammaCorrectionRGBEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    // The order is fixed as red, green, blue; a swap would compile unnoticed, since all three are
    // doubles. With 1.2, 1.0, 1.0 only the red channel is brightened.
    image.gamma(operationValue(PropertyKeys::red), operationValue(PropertyKeys::green), operationValue(PropertyKeys::blue));
}

QString GammaCorrectionRGBEffect::dump() const
{
    // Numbers are written with six significant digits, so smaller differences do not show in the
    // text.
    return className() + QStringLiteral("::") + QStringLiteral("gamme correction RGB(%1, %2, %3)").arg(red()).arg(green()).arg(blue());
}

double GammaCorrectionRGBEffect::red() const
{
    return mRed;
}

void GammaCorrectionRGBEffect::setRed(double red)
{
    changeProperty(mRed, red, PropertyKeys::red, tr("Red changed"));
}

double GammaCorrectionRGBEffect::green() const
{
    return mGreen;
}

void GammaCorrectionRGBEffect::setGreen(double green)
{
    changeProperty(mGreen, green, PropertyKeys::green, tr("Green changed"));
}

double GammaCorrectionRGBEffect::blue() const
{
    return mBlue;
}

void GammaCorrectionRGBEffect::setBlue(double blue)
{
    changeProperty(mBlue, blue, PropertyKeys::blue, tr("Blue changed"));
}
