#pragma once

#include "model/ImageEffects/ImageEffect.h"

// The lomo look.
class LomoEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit LomoEffect(QObject* parent = nullptr);
    ~LomoEffect() override;
};
