/*
 * Softens an image with Magick++'s Gaussian blur, using a width and a sigma. Both are written
 * through changeProperty under the keys that execute reads.
 */
#include "model/ImageEffects/GaussianBlurEffect.h"

#include <Magick++.h>

#include "model/persistence/PropertyKeys.h"

GaussianBlurEffect::GaussianBlurEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GaussianBlurEffect::~GaussianBlurEffect() = default;

void GaussianBlurEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    // Width limits how far the blur reaches, sigma sets how strongly it spreads; the order
    // matters, as both are doubles.
    image.gaussianBlur(operationValue(PropertyKeys::width), operationValue(PropertyKeys::sigma));
}

QString GaussianBlurEffect::dump() const
{
    // Built from the getters, not from the values operationValue returns.
    return className() + QStringLiteral("::") + QStringLiteral("gaussian blur(%1, %2)").arg(width()).arg(sigma());
}

double GaussianBlurEffect::width() const
{
    return mWidth;
}

void GaussianBlurEffect::setWidth(double width)
{
    changeProperty(mWidth, width, PropertyKeys::width, tr("Width changed"));
}

double GaussianBlurEffect::sigma() const
{
    return mSigma;
}

void GaussianBlurEffect::setSigma(double sigma)
{
    changeProperty(mSigma, sigma, PropertyKeys::sigma, tr("Sigma changed"));
}
