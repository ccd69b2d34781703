/*
 * Declares the shared radius and sigma properties; their accessors are virtual, so a subclass's
 * override also serves access by property name.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Base of the effects with a radius and a sigma.
class RadiusSigmaEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma)

public:
    // Not invokable, unlike the constructors of the concrete effects.
    explicit RadiusSigmaEffect(QObject* parent = nullptr);
    ~RadiusSigmaEffect() override;

    virtual double radius() const;
    virtual void setRadius(double radius);
    virtual double sigma() const;
    virtual void setSigma(double sigma);

private:
    double mRadius = 0.0;
    double mSigma = 0.0;
};
