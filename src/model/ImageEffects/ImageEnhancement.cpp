/*
 * Fills the brightness and sharpening values either from the stored settings at construction or
 * from a JSON text in parse(), which also hands them to UserDefault, where the constructor reads.
 */
#include "model/ImageEffects/ImageEnhancement.h"

#include "app/UserDefault.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

ImageEnhancement::ImageEnhancement(QObject* parent, bool fromSettings)
    : QObject(parent)
{
    if (fromSettings)
        UserDefault::enhancementValues(brightnessEnhance, sharpenEnhance);
}

ImageEnhancement::~ImageEnhancement() = default;

void ImageEnhancement::parse(const QByteArray& json)
{
    if (json.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return;
    // A missing key or section, or a root that is not an object, reads as false or 0.0 instead of
    // keeping the old value, so the text has to carry all six.
    const QJsonObject root = document.object();
    const QJsonObject brightness = root.value(QStringLiteral("brightness")).toObject();
    const QJsonObject sharpen = root.value(QStringLiteral("sharpen")).toObject();

    brightnessEnhance.autocorrection = brightness.value(QStringLiteral("autocorrection")).toBool();
    brightnessEnhance.brightness = brightness.value(QStringLiteral("brightness")).toDouble();
    brightnessEnhance.contrast = brightness.value(QStringLiteral("contrast")).toDouble();
    brightnessEnhance.saturation = brightness.value(QStringLiteral("saturation")).toDouble();
    sharpenEnhance.radius = sharpen.value(QStringLiteral("radius")).toDouble();
    sharpenEnhance.sigma = sharpen.value(QStringLiteral("sigma")).toDouble();
    UserDefault::setEnhancementValues(brightnessEnhance, sharpenEnhance);
}
