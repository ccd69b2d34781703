#pragma once

#include "widgets/toolkit/SvgImageButton.h"

// The small square tool button of the text and alignment panels, styled by type.
class AlignmentToolButton : public SvgImageButton
{
    Q_OBJECT

public:
    using SvgImageButton::SvgImageButton;
};
