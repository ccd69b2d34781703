/*
 * Runs one fixed command that levels red and green by 33% and leaves blue out; scale is ignored.
 */
#include "model/ImageEffects/LomoEffect.h"

LomoEffect::LomoEffect(QObject* parent)
    : ImageEffect(parent)
{
}

LomoEffect::~LomoEffect() = default;

void LomoEffect::execute(EffectImage& image, const double& scale)
{
    cmdExec(image, "convert input.jpg -channel R -level 33% -channel G -level 33% output.jpg");
}

QString LomoEffect::dump() const
{
    return className();
}
