/*
 * Declares the grey effect, which adds no property to the inherited enabled flag and is
 * constructible through Qt's meta-object system.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Grey values only.
class GreyscaleEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit GreyscaleEffect(QObject* parent = nullptr);
    ~GreyscaleEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
