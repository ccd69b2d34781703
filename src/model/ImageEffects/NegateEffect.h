#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Negative.
class NegateEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit NegateEffect(QObject* parent = nullptr);
    ~NegateEffect() override;
};
