#include "model/ImageEffects/KelvinEffect.h"

KelvinEffect::KelvinEffect(QObject* parent)
    : ImageEffect(parent)
{
}

KelvinEffect::~KelvinEffect() = default;

void KelvinEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString KelvinEffect::dump() const
{
    return className();
}
