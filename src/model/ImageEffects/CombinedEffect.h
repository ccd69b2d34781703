#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// Base of the effects made of several steps.
class CombinedEffect : public BlitzEffect
{
    Q_OBJECT

public:
    explicit CombinedEffect(QObject* parent = nullptr);
    ~CombinedEffect() override;
};
