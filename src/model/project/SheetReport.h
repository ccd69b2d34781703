#pragma once

#include "app/GuiSlice.h"
#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Sheet.h"

#include <QImage>
#include <QSizeF>
#include <QStringList>

// The thumbnail a job sends after each sheet (screenshot context), made on the GUI thread where
// the sheet lives; null for a null sheet, a size that is not positive or a dropped step. The
// photos' previews are made first on the job's side, so the GUI thread only draws small copies.
inline QImage sheetReportThumbnail(AsyncRunner* runner, Sheet* sheet, const QSizeF& size)
{
    QImage thumbnail;
    // Without a size no picture is drawn, so no preview is needed for one.
    if (!sheet || !(size.width() > 0.0) || !(size.height() > 0.0))
        return thumbnail;
    const ImageManager* manager = nullptr;
    QStringList ids;
    for (const ImageItem* box : sheet->itemsOfType<ImageItem>()) {
        if (box->hasContent()) {
            ids.append(box->combinedImageHash());
            manager = manager ? manager : box->imageManager();
        }
    }
    if (manager)
        manager->ensurePreviews(ids);
    runGuiSlice(runner, [&] { thumbnail = sheet->createThumbnail(size, PaintContextThumbnail); });
    return thumbnail;
}
