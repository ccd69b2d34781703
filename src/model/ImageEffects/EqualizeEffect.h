#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Histogram equalisation.
class EqualizeEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit EqualizeEffect(QObject* parent = nullptr);
    ~EqualizeEffect() override;
};
