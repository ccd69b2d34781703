/*
 * Declares the charcoal effect with a radius and a sigma, both exposed as Qt properties.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Charcoal drawing.
class CharcoilEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma)

public:
    // Q_INVOKABLE is what allows creation through QMetaObject::newInstance.
    Q_INVOKABLE explicit CharcoilEffect(QObject* parent = nullptr);
    ~CharcoilEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;

    // The accessors are virtual, and dump calls them, so an override also changes the text.
    virtual double radius() const;
    virtual void setRadius(double radius);
    virtual double sigma() const;
    virtual void setSigma(double sigma);

private:
    double mRadius = 0.0;
    double mSigma = 0.0;
};
