#include "model/ImageEffects/GothamEffect.h"

GothamEffect::GothamEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GothamEffect::~GothamEffect() = default;

void GothamEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString GothamEffect::dump() const
{
    return className();
}
