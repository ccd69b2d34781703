/*
 * Declares the gamma effect with a single value for the whole image, exposed as a Qt property.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gamma correction.
class GammaCorrectionEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double gamma READ gamma WRITE setGamma)

public:
    // QMetaObject::newInstance needs the Q_INVOKABLE mark.
    Q_INVOKABLE explicit GammaCorrectionEffect(QObject* parent = nullptr);
    ~GammaCorrectionEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;

    virtual double gamma() const;
    virtual void setGamma(double gamma);

private:
    double mGamma = 0.0;
};
