#pragma once

// How an automatic fill steers the choice of a sheet's layout.
struct AutoFillSettings
{
    // Layouts with text boxes may be chosen.
    bool allowTextLayouts = false;
    // Photos wished per page.
    double imagesPerPage = 0.0;
    // Carried with the settings; the layout choice does not read it.
    double secondValue = 0.0;
    // Exact number of image boxes wanted; -1 for none.
    double imageCount = -1.0;
    // The photos handed in replace imagesPerPage (the last sheet of a fill).
    bool useAssetCount = false;
    // Layouts are taken in turn by sheet position instead of being scored.
    bool cycleLayouts = false;
};
