/*
 * Answers questions about a paint device by testing its type at run time: which engine it paints
 * with, where its PDF bytes go and how large its page is. pageRect and paperRect both go through
 * layoutRect, which tries a printer first and then the print writer. A device of neither kind gets
 * a null pointer or an empty rectangle, so callers must check the result.
 */
#include "order/PdfDeviceExtensions.h"

#include "order/VekPdfEngine.h"
#include "order/VekPdfWriter.h"

#include <QDebug>
#include <QPainter>

namespace {

QPdfEngine* getPdfEngine(QPagedPaintDevice* device)
{
    auto* engine = device ? dynamic_cast<QPdfEngine*>(device->paintEngine()) : nullptr;
    if (!engine)
        qWarning() << "qExt::pdfFileDevice: the device has no PDF engine";
    return engine;
}

QRectF layoutRect(QPagedPaintDevice* device, QPrinter::Unit unit, bool paper)
{
    if (!device)
        return QRectF(0, 0, 0, 0);
    if (auto* printer = dynamic_cast<QPrinter*>(device))
        return paper ? printer->paperRect(unit) : printer->pageRect(unit);
    if (auto* writer = dynamic_cast<VekPdfWriter*>(device)) {
        const QPageLayout layout = writer->pageLayout();
        // Device pixels have no counterpart among the layout units and depend on the resolution,
        // so this case must be handled before the cast below: a width of 25.4 mm at 300 dpi gives
        // 300 pixels.
        if (unit == QPrinter::DevicePixel)
            return QRectF(paper ? layout.fullRectPixels(writer->resolution()) : layout.paintRectPixels(writer->resolution()));
        // The printer units below device pixels have the numbers of the layout units.
        const auto layoutUnit = static_cast<QPageLayout::Unit>(unit);
        return paper ? layout.fullRect(layoutUnit) : layout.paintRect(layoutUnit);
    }
    return QRectF(0, 0, 0, 0);
}

} // namespace

namespace qExt {

VekPdfEngine* getVekPdfEngine(QPainter* painter)
{
    return painter ? dynamic_cast<VekPdfEngine*>(painter->paintEngine()) : nullptr;
}

QIODevice* pdfFileDevice(QPagedPaintDevice* device)
{
    QPdfEngine* engine = getPdfEngine(device);
    return engine ? VekPdfEngine::outputDevice(engine) : nullptr;
}

QRectF pageRect(QPagedPaintDevice* device, QPrinter::Unit unit)
{
    return layoutRect(device, unit, false);
}

QRectF paperRect(QPagedPaintDevice* device, QPrinter::Unit unit)
{
    return layoutRect(device, unit, true);
}

} // namespace qExt
