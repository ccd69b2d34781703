#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// A blue sky gradient.
class BlueskyEffect : public BlitzEffect
{
    Q_OBJECT

public:
    explicit BlueskyEffect(QObject* parent = nullptr);
    ~BlueskyEffect() override;
};
