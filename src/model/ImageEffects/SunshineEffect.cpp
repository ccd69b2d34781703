/*
 * Warms an image with an orange overlay, then steepens its tones. executeBlitz paints the overlay
 * first, so the curve works on the already warmed colours. The curve comes from a table of 256
 * entries built once per run, which spares a power calculation for each channel of each pixel.
 */
#include "model/ImageEffects/SunshineEffect.h"

#include "model/persistence/PropertyKeys.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

SunshineEffect::SunshineEffect(QObject* parent)
    : BlitzEffect(parent)
{
}

SunshineEffect::~SunshineEffect() = default;

void SunshineEffect::executeBlitz(QImage& image, const double& scale)
{
    if (!prepareBlitzImage(image))
        return;
    const std::array<int, 256> table = toneTable();
    QColor colour(255, 127, 0);
    // Sunlight is a percentage and the fraction is cut off: 50 gives an alpha of 127.
    colour.setAlpha(int(operationValue(PropertyKeys::sunlight) / 100.0 * 255.0));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.fillRect(image.rect(), colour);
    // Painting has to end before the loop writes to the same pixels directly.
    painter.end();

    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgba(table[qRed(pixel)] & 0xff, table[qGreen(pixel)] & 0xff, table[qBlue(pixel)] & 0xff,
                            qAlpha(pixel));
        }
    }
}

double SunshineEffect::easingInOutCurveValue(double x) const
{
    const double s = operationValue(PropertyKeys::strength);
    if (s == 0.0)
        return x;
    // A strength of 50 gives the exponent 3: 0.25 drops to 0.0625, 0.75 rises to 0.9375, and 0.5
    // stays put, so both halves meet there.
    const double k = 4.0 * s / 100.0 + 1.0;
    if (x <= 0.5)
        return 0.5 * std::pow(2.0 * x, k);
    return 1.0 - 0.5 * std::pow(2.0 * (1.0 - x), k);
}

std::array<int, 256> SunshineEffect::toneTable() const
{
    std::array<int, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = int(std::lround(easingInOutCurveValue(i / 255.0) * 255.0));
    return table;
}

QString SunshineEffect::dump() const
{
    return className() + QStringLiteral("::") + QStringLiteral("sunlight=%1 intensity=%2").arg(sunlight()).arg(strength());
}

double SunshineEffect::sunlight() const
{
    return mSunlight;
}

void SunshineEffect::setSunlight(double sunlight)
{
    changeProperty(mSunlight, sunlight, PropertyKeys::sunlight, tr("Sunlight changed"));
}

double SunshineEffect::strength() const
{
    return mStrength;
}

void SunshineEffect::setStrength(double strength)
{
    changeProperty(mStrength, strength, PropertyKeys::strength, tr("Intensity changed"));
}
