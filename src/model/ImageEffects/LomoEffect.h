/*
 * Declares an effect without parameters of its own: execute() changes the image, dump() gives the
 * class name.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A saturated look with dark corners.
class LomoEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit LomoEffect(QObject* parent = nullptr);
    ~LomoEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
