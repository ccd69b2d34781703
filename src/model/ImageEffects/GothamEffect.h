/*
 * Declares an image effect without parameters of its own, which can be constructed through Qt's
 * meta-object system.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A cold, dark look.
class GothamEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit GothamEffect(QObject* parent = nullptr);
    ~GothamEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
