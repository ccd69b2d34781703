/*
 * Applies up to four corrections to an image in a fixed order: normalising, gamma, contrast, then
 * saturation. Each runs only when its value is switched on or not zero, and percentAdjust turns
 * the slider values into the library's own scales. The stored values are changed through
 * changeProperty, while modifiesImage compares them with the factory's defaults so that callers
 * can tell cheaply whether execute would matter.
 */
#include "model/ImageEffects/ImageCorrectionEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <Magick++.h>

#include <QVarLengthArray>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

enum class CorrectionValue { AutoCorrect, Brightness, Contrast, Saturation };

// The parameters in the factory's order with their defaults as numbers, read once: every box
// asks at each paint whether its correction changes the picture. Not direct when a parameter is
// not one of the members or its default is not a number.
struct CorrectionDefaults {
    bool direct = true;
    QVarLengthArray<std::pair<CorrectionValue, double>, 4> values;
};

// Matches the factory's parameters by property name, so the order of the members table is
// irrelevant.
CorrectionDefaults correctionDefaults(const ImageEffect* effect)
{
    const std::pair<const char*, CorrectionValue> members[] = {
        {PropertyKeys::autoCorrect, CorrectionValue::AutoCorrect},
        {PropertyKeys::brightness, CorrectionValue::Brightness},
        {PropertyKeys::contrast, CorrectionValue::Contrast},
        {PropertyKeys::saturation, CorrectionValue::Saturation},
    };
    CorrectionDefaults defaults;
    for (const ImageEffectValueSpec& valueSpec : effect->spec().values) {
        const auto member = std::find_if(std::begin(members), std::end(members), [&valueSpec](const auto& entry) {
            return qstrcmp(entry.first, valueSpec.propertyName) == 0;
        });
        const int type = valueSpec.defaultValue.metaType().id();
        if (member == std::end(members) || (type != QMetaType::Double && type != QMetaType::Int)) {
            // The list is incomplete from here on, so direct has to be tested before values is
            // used.
            defaults.direct = false;
            break;
        }
        defaults.values.append({member->second, valueSpec.defaultValue.toDouble()});
    }
    return defaults;
}

} // namespace

ImageCorrectionEffect::ImageCorrectionEffect(QObject* parent)
    : ImageEffect(parent)
{
}

ImageCorrectionEffect::~ImageCorrectionEffect() = default;

void ImageCorrectionEffect::execute(EffectImage& image, const double& scale)
{
    // Quiet mode keeps library warnings from being thrown as exceptions; errors still are.
    image.quiet(true);
    // Read through operationValue, which clamps to the factory's range and replaces NaN by the
    // default.
    const double brightnessValue = operationValue(PropertyKeys::brightness);
    const double contrastValue = operationValue(PropertyKeys::contrast);
    const double saturationValue = operationValue(PropertyKeys::saturation);
    if (autoCorrect())
        image.normalize();
    if (brightnessValue != 0.0)
        image.gamma(percentAdjust(brightnessValue, 0.6, 1.0, 2.3));
    if (contrastValue != 0.0) {
        // The C function below bypasses Magick++, so the image must first stop sharing its data
        // with other copies.
        image.modifyImage();
        MagickCore::BrightnessContrastImage(image.image(), 0.0, percentAdjust(contrastValue, -100.0, 0.0, 100.0));
        // The C call reports through the image's exception record; this turns it into a C++
        // exception.
        Magick::throwException(&image.image()->exception, image.quiet());
    }
    if (saturationValue != 0.0)
        image.modulate(100.0, percentAdjust(saturationValue, 0.0, 100.0, 200.0), 100.0);
}

// Two straight lines meet at the middle. For brightness (0.6, 1.0, 2.3), -50 gives 0.4 * 50 / 100
// + 0.6 = 0.8 and 50 gives 1.3 * 50 / 100 + 1.0 = 1.65.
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
    if (!enabled())
        return false;
    // A subclass may read its values otherwise: it takes the general comparison.
    if (metaObject() != &staticMetaObject)
        return hasNonDefaultValue();
    // One copy serves every instance, which holds because only objects of exactly this class get
    // this far.
    static const CorrectionDefaults defaults = correctionDefaults(this);
    if (!defaults.direct)
        return hasNonDefaultValue();
    // Compared as numbers, as the stored values compare with their defaults (NaN differs).
    for (const auto& [which, defaultValue] : defaults.values) {
        double current = 0.0;
        switch (which) {
        case CorrectionValue::AutoCorrect:
            // The flag becomes 1.0 or 0.0 because its default is kept as a number too.
            current = mAutoCorrect ? 1.0 : 0.0;
            break;
        case CorrectionValue::Brightness:
            current = mBrightness;
            break;
        case CorrectionValue::Contrast:
            current = mContrast;
            break;
        case CorrectionValue::Saturation:
            current = mSaturation;
            break;
        }
        if (current != defaultValue)
            return true;
    }
    return false;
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
