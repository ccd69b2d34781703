#pragma once

#include <QPainterPath>
#include <QString>

// Small extensions of the toolkit shared by several subsystems.
namespace qExt {

// The outline of an SVG file as one path whose bounding rectangle starts at (0, 0): the last
// top-level path element, plus every top-level polygon and polyline, closed. Empty when the file
// cannot be read or holds no such outline.
QPainterPath singlePathFromSvg(const QString& fileName);

// The same reader over bytes already in memory; fileName only names them in log lines.
QPainterPath singlePathFromSvgData(const QByteArray& data, const QString& fileName);

// Parses SVG path data ("M 0 0 L 10 0 z" and the rest of the grammar). Stops at the first
// malformed command and keeps what was read before it; ok tells whether all of it was read.
QPainterPath pathFromSvgPathData(const QString& data, bool* ok = nullptr);

// The bounds of what the path draws, its curves' turning points included. The toolkit's own
// bounding rectangle misses them on quadratic curves with coordinates in the thousands.
QRectF exactBoundingRect(const QPainterPath& path);

} // namespace qExt
