/*
 * Declares an effect without settings of its own: its look is fixed in execute, and dump names the
 * class.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A warm, faded look.
class ToasterEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit ToasterEffect(QObject* parent = nullptr);
    ~ToasterEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
