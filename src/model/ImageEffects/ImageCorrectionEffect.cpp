#include "model/ImageEffects/ImageCorrectionEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <Magick++.h>

ImageCorrectionEffect::ImageCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ImageCorrectionEffect::~ImageCorrectionEffect() = default;

void ImageCorrectionEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    const double brightnessValue = operationValue(PropertyKeys::brightness);
    const double contrastValue = operationValue(PropertyKeys::contrast);
    const double saturationValue = operationValue(PropertyKeys::saturation);
    if (autoCorrect())
        image.normalize();
    if (brightnessValue != 0.0)
        image.gamma(percentAdjust(brightnessValue, 0.6, 1.0, 2.3));
    if (contrastValue != 0.0) {
        image.modifyImage();
        MagickCore::BrightnessContrastImage(image.image(), 0.0, percentAdjust(contrastValue, -100.0, 0.0, 100.0));
        Magick::throwException(&image.image()->exception, image.quiet());
    }
    if (saturationValue != 0.0)
        image.modulate(100.0, percentAdjust(saturationValue, 0.0, 100.0, 200.0), 100.0);
}

double ImageCorrectionEffect::percentAdjust(double value, double minimum, double middle, double maximum)
{
    if (value < 0.0)
        return (middle - minimum) * (value + 100.0) / 100.0 + minimum;
    if (value > 0.0)
        return (maximum - middle) * value / 100.0 + middle;
    return middle;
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
