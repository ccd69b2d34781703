#pragma once

#include "model/ImageEffects/ImageEffect.h"

// The nashville look.
class NashvilleEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit NashvilleEffect(QObject* parent = nullptr);
    ~NashvilleEffect() override;
};
