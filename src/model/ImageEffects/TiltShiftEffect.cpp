#include "model/ImageEffects/TiltShiftEffect.h"

TiltShiftEffect::TiltShiftEffect(QObject* parent)
    : ImageEffect(parent)
{
}

TiltShiftEffect::~TiltShiftEffect() = default;

void TiltShiftEffect::execute(EffectImage& image, const double& scale)
{
    // Like Kelvin's, the quoted colour list falls apart at its blanks and the image stays as it is.
    cmdExec(image, "convert ( input.jpg -gamma 0.75 -modulate 100,130 -contrast ) ( +clone -sparse-color Barycentric "
                   "'0,0 black 0,%h white' -function polynomial 4,-4,1 -level 0,50% ) -compose blur -set "
                   "option:compose:args 5 -composite output.jpg");
}

QString TiltShiftEffect::dump() const
{
    return className();
}
