/*
 * Declares the edge effect with its radius as a Qt property.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Edge detection.
class EdgeEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius)

public:
    // Q_INVOKABLE makes the constructor callable through QMetaObject::newInstance.
    Q_INVOKABLE explicit EdgeEffect(QObject* parent = nullptr);
    ~EdgeEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;

    virtual double radius() const;
    virtual void setRadius(double radius);

private:
    // Starts at 0, the automatic choice.
    double mRadius = 0.0;
};
