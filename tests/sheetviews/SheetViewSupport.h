#pragma once

// Helpers of the sheet-view tests: painting one step of a view, counting pixels, and reading
// print files back with the PDF tools.

#include "pdf/PdfFixtures.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace sheetviews {

inline bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// Paints in sheet millimetres onto an image of the given size at pixelsPerMillimetre.
inline QImage paintImage(const QSizeF& sizeMm, double pixelsPerMillimetre, const QColor& ground,
                         const std::function<void(QPainter*)>& paint)
{
    QImage image((sizeMm * pixelsPerMillimetre).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    paint(&painter);
    painter.end();
    return image;
}

// Pixels of the rectangle (millimetres) for which test holds.
inline int countPixels(const QImage& image, const QRectF& rectMm, double pixelsPerMillimetre,
                       const std::function<bool(const QColor&)>& test)
{
    const QRect rect = QRectF(rectMm.topLeft() * pixelsPerMillimetre, rectMm.size() * pixelsPerMillimetre)
                           .toAlignedRect()
                           .intersected(image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (test(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

inline bool isInk(const QColor& color)
{
    return color.alpha() > 128 && qGray(color.rgb()) < 110;
}

// Writes a one-page print file of pageMm at 300 dpi, painting in millimetres.
inline bool writePdf(const QString& path, const QSizeF& pageMm, const std::function<void(QPainter*)>& paint)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.scale(300.0 / 25.4, 300.0 / 25.4);
    paint(&painter);
    return painter.end();
}

inline QString pdfText(const QString& path)
{
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

// The font lines of pdffonts, without its two header lines.
inline QStringList pdfFonts(const QString& path)
{
    QStringList lines = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.mid(2);
}

// The first page rasterised at pixelsPerMillimetre, next to the file.
inline QImage pdfPage(const QString& path, double pixelsPerMillimetre)
{
    return pdfPageImage(path, 1, qRound(pixelsPerMillimetre * 25.4), QFileInfo(path).absolutePath())
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace sheetviews
