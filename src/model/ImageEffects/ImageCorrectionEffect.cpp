#include "model/ImageEffects/ImageCorrectionEffect.h"

#include "model/PropertyKeys.h"

ImageCorrectionEffect::ImageCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ImageCorrectionEffect::~ImageCorrectionEffect() = default;

void ImageCorrectionEffect::execute(EffectImage& image, const double& scale)
{
    // The image operation comes with the effect catalogue; until then the image is left as it is.
}

QString ImageCorrectionEffect::dump() const
{
    return className();
}

bool ImageCorrectionEffect::modifiesImage() const
{
    return enabled() && hasNonDefaultValue();
}

bool ImageCorrectionEffect::autoCorrect() const
{
    return mAutoCorrect;
}

void ImageCorrectionEffect::setAutoCorrect(bool autoCorrect)
{
    changeProperty(mAutoCorrect, autoCorrect, PropertyKeys::autoCorrect, tr("AutoCorrection changend"));
}

double ImageCorrectionEffect::brightness() const
{
    return mBrightness;
}

void ImageCorrectionEffect::setBrightness(double brightness)
{
    changeProperty(mBrightness, brightness, PropertyKeys::brightness, tr("Brightness changed"));
}

double ImageCorrectionEffect::contrast() const
{
    return mContrast;
}

void ImageCorrectionEffect::setContrast(double contrast)
{
    changeProperty(mContrast, contrast, PropertyKeys::contrast, tr("Contrast changed"));
}

double ImageCorrectionEffect::saturation() const
{
    return mSaturation;
}

void ImageCorrectionEffect::setSaturation(double saturation)
{
    changeProperty(mSaturation, saturation, PropertyKeys::saturation, tr("Saturation changed"));
}
