/*
 * Declares an effect without parameters of its own, whose command depends only on the image's
 * pixel size.
 */
#pragma once

#include "model/ImageEffects/ImageEffect.h"

// A warm colour cast.
class KelvinEffect : public ImageEffect
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit KelvinEffect(QObject* parent = nullptr);
    ~KelvinEffect() override;

    void execute(EffectImage& image, const double& scale) override;
    QString dump() const override;
};
