/*
 * Declares the sky tint as a QImage effect with three percentage settings, each reachable by name
 * as a Qt property. The work is done in executeBlitz; the effect-image step inherited from
 * BlitzEffect stays empty.
 */
#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// A blue sky gradient.
class BlueskyEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double position READ position WRITE setPosition)
    Q_PROPERTY(double transition READ transition WRITE setTransition)

public:
    // Q_INVOKABLE lets QMetaObject::newInstance create the effect.
    Q_INVOKABLE explicit BlueskyEffect(QObject* parent = nullptr);
    ~BlueskyEffect() override;

    QString dump() const override;
    void executeBlitz(QImage& image, const double& scale) override;
    bool hasNormalizedOffsetValues() const override;

    virtual double opacity() const;
    virtual void setOpacity(double opacity);
    virtual double position() const;
    virtual void setPosition(double position);
    virtual double transition() const;
    virtual void setTransition(double transition);

private:
    // With all three at 0 the band is empty and lies at the top edge, so nothing is tinted.
    double mOpacity = 0.0;
    double mPosition = 0.0;
    double mTransition = 0.0;
};
