#pragma once

#include "model/ImageEffects/ImageEffect.h"

// The gotham look.
class GothamEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit GothamEffect(QObject* parent = nullptr);
    ~GothamEffect() override;
};
