#pragma once

#include <private/qpdf_p.h>

// The PDF engine of print files. It brackets the drawing of each picture so that the file
// records whether that picture may be optimised later.
class VekPdfEngine : public QPdfEngine
{
public:
    VekPdfEngine();
    ~VekPdfEngine() override;

    void startImageOptimizationTracking(bool optimize);
    // The object number of the picture drawn since the start, or -1 when none was recorded.
    int endImageOptimizationTracking();

private:
    bool mTrackingImageOptimization = false;
    bool mOptimizeTrackedImage = false;
};
