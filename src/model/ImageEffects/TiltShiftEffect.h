/*
 * Declares an effect without settings of its own, whose dump is therefore no more than the class
 * name.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A miniature look.
class TiltShiftEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TiltShiftEffect(QObject* parent = nullptr);
    ~TiltShiftEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
