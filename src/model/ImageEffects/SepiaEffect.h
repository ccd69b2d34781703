/*
 * Declares a toning effect with a single setting, the threshold, and two rendering methods, one
 * for an EffectImage and one for a QImage.
 */
#pragma once

#include "model/ImageEffects/CombinedEffect.h"

// Sepia toning.
class SepiaEffect : public CombinedEffect
{
    Q_OBJECT
    Q_PROPERTY(double treshhold READ treshhold WRITE setTreshhold)

public:
    Q_INVOKABLE explicit SepiaEffect(QObject* parent = nullptr);
    ~SepiaEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
    void executeBlitz(QImage& image, const double& scale) override;

    virtual double treshhold() const;
    virtual void setTreshhold(double treshhold);

private:
    // A fraction of full brightness: executeBlitz multiplies the threshold by 255.
    double mTreshhold = 0.0;
};
