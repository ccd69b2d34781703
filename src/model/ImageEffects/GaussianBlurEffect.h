/*
 * Declares the Gaussian blur with its own width and sigma; unlike BlurEffect it does not build on
 * RadiusSigmaEffect.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Gaussian blur.
class GaussianBlurEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double width READ width WRITE setWidth)
    Q_PROPERTY(double sigma READ sigma WRITE setSigma)

public:
    // Q_INVOKABLE lets QMetaObject::newInstance find this constructor.
    Q_INVOKABLE explicit GaussianBlurEffect(QObject* parent = nullptr);
    ~GaussianBlurEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;

    virtual double width() const;
    virtual void setWidth(double width);
    virtual double sigma() const;
    virtual void setSigma(double sigma);

private:
    double mWidth = 0.0;
    double mSigma = 0.0;
};
