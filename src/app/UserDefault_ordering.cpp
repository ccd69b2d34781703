/*
 * Reads and writes the order mail address and the six image enhancement numbers as settings. The
 * enhancement pair works on whole effect objects: one method fills them from the store, the other
 * saves them under the same keys.
 */
#include "app/UserDefault.h"

#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/SharpenEnhance.h"

#include <QSettings>

// ---------------------------------------------------------------------------------------------
// Ordering and image enhancement

QString UserDefault::orderMailAdress()
{
    return value(QStringLiteral("orderMailAddress"), QString()).toString();
}

void UserDefault::setOrderMailAdress(const QString& address)
{
    write(QStringLiteral("orderMailAddress"), address);
}

void UserDefault::enhancementValues(BrightnessEnhance& brightness, SharpenEnhance& sharpen)
{
    // The caller's present value serves as the default, so a key that was never stored leaves its
    // field as it came in. Pass objects that already hold sensible values: with contrast 1.5 and
    // no stored key, contrast stays 1.5.
    brightness.brightness = value(QStringLiteral("enhancementBrightness"), brightness.brightness).toDouble();
    brightness.saturation = value(QStringLiteral("enhancementSaturation"), brightness.saturation).toDouble();
    brightness.contrast = value(QStringLiteral("enhancementContrast"), brightness.contrast).toDouble();
    brightness.autocorrection =
        value(QStringLiteral("enhancementAutocorrection"), brightness.autocorrection).toBool();
    sharpen.radius = value(QStringLiteral("enhancementRadius"), sharpen.radius).toDouble();
    sharpen.sigma = value(QStringLiteral("enhancementSigma"), sharpen.sigma).toDouble();
}

void UserDefault::setEnhancementValues(const BrightnessEnhance& brightness, const SharpenEnhance& sharpen)
{
    QSettings& settings = store();
    settings.setValue(QStringLiteral("enhancementAutocorrection"), brightness.autocorrection);
    settings.setValue(QStringLiteral("enhancementBrightness"), brightness.brightness);
    settings.setValue(QStringLiteral("enhancementContrast"), brightness.contrast);
    settings.setValue(QStringLiteral("enhancementSaturation"), brightness.saturation);
    settings.setValue(QStringLiteral("enhancementRadius"), sharpen.radius);
    settings.setValue(QStringLiteral("enhancementSigma"), sharpen.sigma);
    // The six values are set on the store directly and followed by a single sync, so they reach
    // the disk together.
    settings.sync();
}
