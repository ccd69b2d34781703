#pragma once

#include "model/ImageEffects/ImageEffect.h"

// The kelvin look.
class KelvinEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit KelvinEffect(QObject* parent = nullptr);
    ~KelvinEffect() override;
};
