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

// The bounds of points taken along every segment at even steps of its parameter.
QRectF sampledBounds(const QPainterPath& path)
{
    constexpr int kSteps = 256;
    QPolygonF points;
    QPointF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF c1 = path.elementAt(i);
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            for (int k = 1; k <= kSteps; ++k) {
                const double t = double(k) / kSteps;
                const double u = 1 - t;
                points.append(u * u * u * current + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * end);
            }
            current = end;
            i += 2;
        } else {
            current = element;
            points.append(current);
        }
    }
    return points.boundingRect();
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
    // A non-empty outline starts at the origin. Points taken along it stay inside its bounds and
    // come as close to the origin as the steps between them allow.
    if (!outline.isEmpty()) {
        const QRectF bounds = qExt::exactBoundingRect(outline);
        const double extent = std::max(bounds.width(), bounds.height());
        const double slack = 1e-9 * std::max(1.0, extent);
        if (std::abs(bounds.x()) > slack || std::abs(bounds.y()) > slack)
            abort();
        const QRectF sampled = sampledBounds(outline);
        if (sampled.left() < -slack || sampled.top() < -slack || sampled.right() > bounds.right() + slack
            || sampled.bottom() > bounds.bottom() + slack)
            abort();
        // A turn between two steps is missed by at most a quarter of a step's reach.
        const double stepReach = 1e-3 * extent + slack;
        if (sampled.left() > stepReach || sampled.top() > stepReach)
            abort();
    }
    checkPath(qExt::pathFromSvgPathData(QString::fromUtf8(bytes)));
    return 0;
}
