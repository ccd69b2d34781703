/*
 * Applies one fixed convert command without settings, so dump needs only the class name.
 */
#include "model/ImageEffects/GothamEffect.h"

GothamEffect::GothamEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GothamEffect::~GothamEffect() = default;

void GothamEffect::execute(EffectImage& image, const double& scale)
{
    // "-fill" has to precede "-colorize", which blends in 20 percent of that colour; the repeated
    // "-contrast" strengthens the effect.
    cmdExec(image, "convert input.jpg -modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast -contrast output.jpg");
}

QString GothamEffect::dump() const
{
    return className();
}
