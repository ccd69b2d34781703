#include "model/ThemePackPreset.h"

ThemePackPreset::ThemePackPreset(QObject* parent)
    : QObject(parent)
{
}

ThemePackPreset::~ThemePackPreset() = default;

void ThemePackPreset::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
}

void ThemePackPreset::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
}
