#pragma once

#include "model/Storable.h"

// Second base of the sheets and items that can come from a theme pack.
class ThemePackElement : public Storable
{
public:
    ThemePackElement();
    ~ThemePackElement() override;
};
