#include "model/ImageEffects/EqualizeEffect.h"

EqualizeEffect::EqualizeEffect(QObject* parent)
    : ImageEffect(parent)
{
}

EqualizeEffect::~EqualizeEffect() = default;

void EqualizeEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString EqualizeEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("equalize()");
}
