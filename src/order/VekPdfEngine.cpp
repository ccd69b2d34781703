#include "order/VekPdfEngine.h"

VekPdfEngine::VekPdfEngine() = default;

VekPdfEngine::~VekPdfEngine() = default;

void VekPdfEngine::startImageOptimizationTracking(bool optimize)
{
    mTrackingImageOptimization = true;
    mOptimizeTrackedImage = optimize;
}

int VekPdfEngine::endImageOptimizationTracking()
{
    // No picture object is recorded yet: the standard PDF device writes the files.
    mTrackingImageOptimization = false;
    mOptimizeTrackedImage = false;
    return -1;
}
