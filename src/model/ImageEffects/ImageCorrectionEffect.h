#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Automatic correction, brightness, contrast and saturation.
class ImageCorrectionEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(bool autoCorrect READ autoCorrect WRITE setAutoCorrect)
    Q_PROPERTY(double brightness READ brightness WRITE setBrightness)
    Q_PROPERTY(double contrast READ contrast WRITE setContrast)
    Q_PROPERTY(double saturation READ saturation WRITE setSaturation)

public:
    Q_INVOKABLE explicit ImageCorrectionEffect(QObject* parent = nullptr);
    ~ImageCorrectionEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
    // Enabled and at least one value away from its default.
    bool modifiesImage() const override;
    // Maps a slider value in -100..100 onto minimum..middle..maximum; 0 and NaN give the middle.
    static double percentAdjust(double value, double minimum, double middle, double maximum);

    virtual bool autoCorrect() const;
    virtual void setAutoCorrect(bool autoCorrect);
    virtual double brightness() const;
    virtual void setBrightness(double brightness);
    virtual double contrast() const;
    virtual void setContrast(double contrast);
    virtual double saturation() const;
    virtual void setSaturation(double saturation);

private:
    bool mAutoCorrect = false;
    double mBrightness = 0.0;
    double mContrast = 0.0;
    double mSaturation = 0.0;
};
