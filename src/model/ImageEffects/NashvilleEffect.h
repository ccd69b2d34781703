/*
 * Declares an effect without parameters of its own, which chains two colour tones and a final
 * command.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A pink, bright look.
class NashvilleEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit NashvilleEffect(QObject* parent = nullptr);
    ~NashvilleEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
