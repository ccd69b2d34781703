#pragma once

#include "model/ImageEffects/BlitzEffect.h"

#include <array>

// A warm light from one side.
class SunshineEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(double sunlight READ sunlight WRITE setSunlight)
    Q_PROPERTY(double strength READ strength WRITE setStrength)

public:
    Q_INVOKABLE explicit SunshineEffect(QObject* parent = nullptr);
    ~SunshineEffect() override;

    QString dump() const override;
    void executeBlitz(QImage& image, const double& scale) override;
    // The S-shaped tone curve on 0..1 at the current strength.
    double easingInOutCurveValue(double x) const;
    // The curve for the 256 channel values.
    std::array<int, 256> toneTable() const;

    virtual double sunlight() const;
    virtual void setSunlight(double sunlight);
    virtual double strength() const;
    virtual void setStrength(double strength);

private:
    double mSunlight = 0.0;
    double mStrength = 0.0;
};
