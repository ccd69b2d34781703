#pragma once

// Parameters of the automatic brightness enhancement.
struct BrightnessEnhance
{
    double brightness = 14.0;
    double saturation = 0.0;
    double contrast = 0.0;
    bool autocorrection = false;
};
