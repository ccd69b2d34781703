#pragma once

#include "model/ImageEffects/ImageEffect.h"

// The toaster look.
class ToasterEffect : public ImageEffect
{
    Q_OBJECT

public:
    explicit ToasterEffect(QObject* parent = nullptr);
    ~ToasterEffect() override;
};
