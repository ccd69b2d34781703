#pragma once

#include "app/GuiSlice.h"
#include "model/page/Sheet.h"

#include <QImage>
#include <QSizeF>

// The thumbnail a job sends after each sheet (screenshot context), made on the GUI thread where
// the sheet lives; null for a null sheet, a size that is not positive or a dropped step.
inline QImage sheetReportThumbnail(AsyncRunner* runner, Sheet* sheet, const QSizeF& size)
{
    QImage thumbnail;
    if (sheet)
        runGuiSlice(runner, [&] { thumbnail = sheet->createThumbnail(size, PaintContextThumbnail); });
    return thumbnail;
}
