#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Negative of every channel.
class NegateEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit NegateEffect(QObject* parent = nullptr);
    ~NegateEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
