#pragma once

#include "widgets/toolkit/SvgImageButton.h"

// The secondary action button, styled by type in the secondary colours.
class SecondaryButton : public SvgImageButton
{
    Q_OBJECT

public:
    using SvgImageButton::SvgImageButton;
};
