#include "model/ImageEffects/LomoEffect.h"

LomoEffect::LomoEffect(QObject* parent)
    : ImageEffect(parent)
{
}

LomoEffect::~LomoEffect() = default;

void LomoEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString LomoEffect::dump() const
{
    return className();
}
