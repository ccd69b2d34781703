#include "model/ImageEffects/TiltShiftEffect.h"

TiltShiftEffect::TiltShiftEffect(QObject* parent)
    : ImageEffect(parent)
{
}

TiltShiftEffect::~TiltShiftEffect() = default;

void TiltShiftEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString TiltShiftEffect::dump() const
{
    return className();
}
