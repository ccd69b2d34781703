#pragma once

#include "model/ImageEffects/ImageEffect.h"

// Charcoal drawing.
class CharcoilEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit CharcoilEffect(QObject* parent = nullptr);
    ~CharcoilEffect() override;
};
