#pragma once

#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/SharpenEnhance.h"

#include <QByteArray>
#include <QObject>

// The parameters of the automatic brightness correction and sharpening of photos.
class ImageEnhancement : public QObject
{
    Q_OBJECT

public:
    // The defaults, overwritten by the stored values when fromSettings is set.
    explicit ImageEnhancement(QObject* parent = nullptr, bool fromSettings = true);
    ~ImageEnhancement() override;

    // Takes all six values from a JSON text ({"brightness": {...}, "sharpen": {...}}) and stores
    // them in the settings; a text that is empty or not JSON changes nothing.
    void parse(const QByteArray& json);

    BrightnessEnhance brightnessEnhance;
    SharpenEnhance sharpenEnhance;
};
