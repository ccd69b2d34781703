// An SVG outline file, as the shape, line and symbol readers take it.
#include "FuzzApplication.h"

#include "app/QtExtensions.h"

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
    // A non-empty outline starts at the origin.
    if (!outline.isEmpty()) {
        const QRectF bounds = outline.boundingRect();
        if (std::abs(bounds.x()) > 1e-6 * std::max(1.0, bounds.width())
            || std::abs(bounds.y()) > 1e-6 * std::max(1.0, bounds.height()))
            abort();
    }
    checkPath(qExt::pathFromSvgPathData(QString::fromUtf8(bytes)));
    return 0;
}
