#pragma once

#include "widgets/toolkit/SvgImageButton.h"

// The primary action button, styled by type in the highlight colours.
class HighlightButton : public SvgImageButton
{
    Q_OBJECT

public:
    using SvgImageButton::SvgImageButton;
};
