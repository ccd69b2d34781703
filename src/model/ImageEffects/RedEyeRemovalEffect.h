#pragma once

#include "model/ImageEffects/BlitzEffect.h"

// Red-eye removal.
class RedEyeRemovalEffect : public BlitzEffect
{
    Q_OBJECT

public:
    explicit RedEyeRemovalEffect(QObject* parent = nullptr);
    ~RedEyeRemovalEffect() override;
};
