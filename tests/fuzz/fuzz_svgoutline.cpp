// An SVG outline file, as the shape, line and symbol readers take it.
#include "FuzzApplication.h"

#include "app/QtExtensions.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void checkPath(const QPainterPath& path)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (!std::isfinite(element.x) || !std::isfinite(element.y))
            abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const QPainterPath outline = qExt::singlePathFromSvgData(bytes, QStringLiteral("fuzz.svg"));
    checkPath(outline);
    // A non-empty outline starts at the origin, and the toolkit's flattening of it agrees to
    // within its flatness: half a unit, or one segment of the ten halvings it stops after.
    if (!outline.isEmpty()) {
        const QRectF bounds = qExt::exactBoundingRect(outline);
        const double slack = 1e-9 * std::max(bounds.width(), bounds.height());
        if (std::abs(bounds.x()) > slack || std::abs(bounds.y()) > slack)
            abort();
        const QRectF drawn = outline.toFillPolygon().boundingRect();
        const double flatness = 0.5 + std::max(bounds.width(), bounds.height()) / 1024;
        if (drawn.x() < -slack - 1e-9 || drawn.y() < -slack - 1e-9 || drawn.x() > flatness || drawn.y() > flatness)
            abort();
    }
    checkPath(qExt::pathFromSvgPathData(QString::fromUtf8(bytes)));
    return 0;
}
