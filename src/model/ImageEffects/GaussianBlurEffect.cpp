#include "model/ImageEffects/GaussianBlurEffect.h"

GaussianBlurEffect::GaussianBlurEffect(QObject* parent)
    : ImageEffect(parent)
{
}

GaussianBlurEffect::~GaussianBlurEffect() = default;
