#pragma once

// Parameters of the automatic sharpening.
struct SharpenEnhance
{
    double sigma = 1.55;
    double radius = 0.0;
};
