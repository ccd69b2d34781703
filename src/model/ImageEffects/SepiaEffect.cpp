/*
 * Tones an image sepia along two separate paths. execute normalizes a Magick++ image and raises
 * its contrast, while executeBlitz weighs each pixel's channels into one luminance and sends that
 * through three ramps placed by the threshold. Only the second path reads the threshold.
 */
#include "model/ImageEffects/SepiaEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <Magick++.h>
#include <QImage>

SepiaEffect::SepiaEffect(QObject* parent)
    : CombinedEffect(parent)
{
}

SepiaEffect::~SepiaEffect() = default;

void SepiaEffect::execute(EffectImage& image, const double& scale)
{
    image.quiet(true);
    image.normalize();
    image.contrast(1);
}

namespace {

// Rounds to the nearest whole number and clamps to 0..255, so a ramp may run past either end:
// 116.5 gives 117, -4 gives 0.
int channelValue(double value)
{
    if (value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return int(value + 0.5);
}

} // namespace

void SepiaEffect::executeBlitz(QImage& image, const double& scale)
{
    if (!prepareBlitzImage(image))
        return;
    const double t = operationValue(PropertyKeys::treshhold) * 255.0;
    const double m = t / 7.0;
    const int fill = channelValue(m);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            const double l = 0.212656 * qRed(pixel) + 0.715158 * qGreen(pixel) + 0.072186 * qBlue(pixel);
            // With a threshold of 0.8, t is 204; a luminance of 100 becomes red 151, green 117 and
            // blue 66.
            const int red = t < l ? 255 : channelValue(l + 255.0 - t);
            int green = 7.0 * t / 6.0 < l ? 255 : channelValue(l + 255.0 - 7.0 * t / 6.0);
            int blue = l < t / 6.0 ? 0 : channelValue(l - t / 6.0);
            // Lifts dark pixels to a floor of t / 7: at t = 204, black has green 17 and blue 0,
            // and both become 29.
            if (m > green)
                green = fill;
            if (m > blue)
                blue = fill;
            line[x] = qRgba(red, green, blue, qAlpha(pixel));
        }
    }
}

QString SepiaEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("Sepia (%1)").arg(treshhold());
}

double SepiaEffect::treshhold() const
{
    return mTreshhold;
}

void SepiaEffect::setTreshhold(double treshhold)
{
    changeProperty(mTreshhold, treshhold, PropertyKeys::treshhold, tr("Treshhold changed"));
}
