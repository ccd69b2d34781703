#pragma once

#include <QPrinter>
#include <QRectF>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class VekPdfEngine;

namespace qExt {

// The print-PDF engine the painter paints into, or null for any other device or no painter.
VekPdfEngine* getVekPdfEngine(QPainter* painter);
// The file or device a PDF device writes to; null (with a warning) for a device without a PDF
// engine.
QIODevice* pdfFileDevice(QPagedPaintDevice* device);
// The page's paint and full rectangles of a printer or a print writer in unit; (0, 0, 0, 0) for
// any other device.
QRectF pageRect(QPagedPaintDevice* device, QPrinter::Unit unit);
QRectF paperRect(QPagedPaintDevice* device, QPrinter::Unit unit);

} // namespace qExt
