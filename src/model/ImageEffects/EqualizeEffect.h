/*
 * Declares the equalising effect, which has no state beyond that of ImageEffect.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Histogram equalisation.
class EqualizeEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit EqualizeEffect(QObject* parent = nullptr);
    ~EqualizeEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
