#pragma once

#include <QMetaType>

// What a scene paints for; the numbers are stored and compared.
enum PaintContextType {
    PaintContextEditor = 0,
    PaintContextPrintPdf = 1,
    PaintContextPreviewPdf = 2,
    PaintContextThumbnail = 3,
    PaintContextGrid = 4,
    // Valid, but no scene is made with it.
    PaintContextUnused = 5,
    PaintContextThemePackThumbnail = 6
};

Q_DECLARE_METATYPE(PaintContextType)
