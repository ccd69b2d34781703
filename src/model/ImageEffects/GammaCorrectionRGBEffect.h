/*
 * Declares the gamma effect with one value per channel. The three are independent: nothing here
 * links them or keeps them equal.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gamma correction per colour channel.
class GammaCorrectionRGBEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double red READ red WRITE setRed)
    Q_PROPERTY(double green READ green WRITE setGreen)
    Q_PROPERTY(double blue READ blue WRITE setBlue)

public:
    // Q_INVOKABLE opens the constructor to QMetaObject::newInstance.
    Q_INVOKABLE explicit GammaCorrectionRGBEffect(QObject* parent = nullptr);
    ~GammaCorrectionRGBEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;

    // Virtual, and used by dump, so an override shows up in the text too.
    virtual double red() const;
    virtual void setRed(double red);
    virtual double green() const;
    virtual void setGreen(double green);
    virtual double blue() const;
    virtual void setBlue(double blue);

private:
    double mRed = 0.0;
    double mGreen = 0.0;
    double mBlue = 0.0;
};
