#include "model/ImageEffects/SepiaEffect.h"

#include "model/PropertyKeys.h"

SepiaEffect::SepiaEffect(QObject* parent)
    : CombinedEffect(parent)
{
}

SepiaEffect::~SepiaEffect() = default;

void SepiaEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

void SepiaEffect::executeBlitz(QImage& image, const double& scale)
{
    // The QImage step comes with the colour effects; until then the image is left as it is.
}

QString SepiaEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("Sepia (%1)").arg(treshhold());
}

double SepiaEffect::treshhold() const
{
    return mTreshhold;
}

void SepiaEffect::setTreshhold(double treshhold)
{
    changeProperty(mTreshhold, treshhold, PropertyKeys::treshhold, tr("Treshhold changed"));
}
