/*
 * Lays a dark red tone over the image, then runs a fixed command on the toned result.
 */
#include "model/ImageEffects/ToasterEffect.h"

ToasterEffect::ToasterEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ToasterEffect::~ToasterEffect() = default;

void ToasterEffect::execute(EffectImage& image, const double& scale)
{
    colortone(image, "#330000", 100, 0);
    // Asks for 150 % brightness and 80 % saturation; the third value, 100, keeps the hue.
    cmdExec(image, "convert input.jpg -modulate 150,80,100 -gamma 1.2 -contrast -contrast output.jpg");
}

QString ToasterEffect::dump() const
{
    return className();
}
