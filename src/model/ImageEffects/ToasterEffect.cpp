#include "model/ImageEffects/ToasterEffect.h"

ToasterEffect::ToasterEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ToasterEffect::~ToasterEffect() = default;

void ToasterEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString ToasterEffect::dump() const
{
    return className();
}
