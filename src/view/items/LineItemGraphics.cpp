/*
 * Draws a line item as a grid of stroked segments with optional shapes at their ends. The first
 * paint builds the outline from the item's properties, fills it piece by piece and keeps the whole
 * in mCachedPath; later paints fill that path directly. A change to a line property or the size
 * empties the cached path, which makes the next paint build it again. End shapes come from SVG
 * resources through a cache shared by all line views, which is guarded by a mutex.
 */
#include "view/items/LineItemGraphics.h"

#include "app/QtExtensions.h"
#include "model/page/LineItem.h"
#include "model/persistence/PropertyKeys.h"
#include "text/ResourceFactory.h"
#include "view/scene/GraphicsScene.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <cmath>

namespace {

// Outlines are built ten times larger than the model, so a thickness of 2 becomes a stroke of 20;
// paint() undoes this by scaling the painter by 1/10. Both sides must use this constant.
constexpr double kPathScale = 10.0;
// Line-type files are drawn in points; the model is in millimetres.
constexpr double kLineTypeScale = 0.352858;

// Shared by the editor and by render scenes painting on worker threads.
QMutex& svgPathCacheMutex()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // the mutex exists before its first use.
    static QMutex mutex;
    return mutex;
}

QHash<QString, QPainterPath>& svgPathCache()
{
    static QHash<QString, QPainterPath> cache;
    return cache;
}

bool isLineKey(PropertyKeyType key)
{
    static const PropertyKeyType keys[] = {
        PropertyKeys::penStyle,      PropertyKeys::verticalMargin, PropertyKeys::horizontalMargin,
        PropertyKeys::capStyle,      PropertyKeys::lineTypeEnd,    PropertyKeys::lineTypeStart,
        PropertyKeys::horizontalCount, PropertyKeys::verticalCount, PropertyKeys::lineOpacity,
        PropertyKeys::lineHeight,    PropertyKeys::lineColor};
    for (PropertyKeyType known : keys) {
        if (key == known)
            return true;
    }
    return false;
}

QPainterPath scaled(const QPainterPath& path, double sx, double sy)
{
    return QTransform::fromScale(sx, sy).map(path);
}

} // namespace

LineItemGraphics::LineItemGraphics(LineItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
    , mItem(item)
{
    // Caps and end shapes reach beyond the box.
    setFlag(ItemClipsToShape, false);
}

LineItemGraphics::~LineItemGraphics() = default;

QRectF LineItemGraphics::boundingRect() const
{
    return ItemGraphics::boundingRect();
}

LineItem* LineItemGraphics::lineItem() const
{
    return mItem;
}

void LineItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!mItem)
        return;
    QColor color = mItem->lineColor();
    const double alpha = mItem->lineOpacity() / 100.0;
    // Opacity is a percentage: 50 gives 0.5 and 150 is held at 1.0. qBound cannot tame a NaN, so a
    // value that is not finite draws fully transparent.
    color.setAlphaF(std::isfinite(alpha) ? qBound(0.0, alpha, 1.0) : 0.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->scale(1.0 / kPathScale, 1.0 / kPathScale);
    // An empty path means "not built". An item that yields no outline is therefore tried again at
    // each paint.
    if (!mCachedPath.isEmpty())
        painter->fillPath(mCachedPath, color);
    else
        buildAndFillPath(painter, color);
    painter->restore();
}

void LineItemGraphics::buildAndFillPath(QPainter* painter, const QColor& color)
{
    const QRectF br = boundingRect();
    const double thickness = mItem->lineHeight();
    const double horizontalMargin = mItem->horizontalMargin();
    const double verticalMargin = mItem->verticalMargin();
    const int horizontalCount = qMin(mItem->horizontalCount(), kMaxCount);
    const int verticalCount = qMin(mItem->verticalCount(), kMaxCount);
    // Stored values are kept as given; what cannot be drawn is not.
    if (horizontalCount <= 0 || verticalCount <= 0 || !(thickness > 0.0) || !std::isfinite(thickness)
        || !std::isfinite(horizontalMargin) || !std::isfinite(verticalMargin) || !std::isfinite(br.width())
        || !std::isfinite(br.height()))
        return;

    const double w = thickness * kPathScale;
    const double half = w * 0.5;
    // Half a line width is left free on the left for the cap, which reaches that far before the
    // start point.
    const double x0 = br.x() + half;
    // The margins between columns come off the width, the rest is shared out, and one line width
    // per segment is left for its two caps. Width 100, margin 5, 2 columns and thickness 2 give
    // (100 - 5) * 10 / 2 - 20 = 455.
    double length = (br.width() - horizontalMargin * (horizontalCount - 1)) * kPathScale / horizontalCount - w;
    // With no vertical margin, a height of 30 and 3 rows give a pitch of 100, and the lines lie at
    // y 50, 150 and 250.
    const double pitch = (br.height() + verticalMargin * (verticalCount - 1)) * kPathScale / verticalCount;

    const QString startId = mItem->lineTypeStart();
    const QString endId = mItem->lineTypeEnd();
    const QPainterPath startShape = startId.isEmpty() ? QPainterPath() : scaled(pathForId(startId), thickness, thickness);
    QPainterPath endShape;
    if (!endId.isEmpty()) {
        endShape = scaled(pathForId(endId), thickness, thickness);
        // The end shape is the mirror image of its resource. Mirroring moves a shape spanning 0 to
        // 12 to -12 to 0, and the shift by its width brings it back to 0 to 12.
        endShape = scaled(endShape, -1.0, 1.0);
        endShape.translate(endShape.boundingRect().width(), 0.0);
    }

    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(mItem->capStyle());
    // Dash patterns count in stroke widths: at a stroke of 20 this one gives dashes of 2 and gaps
    // of 30, before caps are added.
    if (mItem->penStyle() == Qt::CustomDashLine)
        stroker.setDashPattern(QList<qreal>{0.1, 1.5});
    else
        stroker.setDashPattern(mItem->penStyle());

    QPainterPath cached;
    // The default odd-even rule would leave holes where a cap, a line and an end shape overlap.
    cached.setFillRule(Qt::WindingFill);
    for (int row = 1; row <= verticalCount; ++row) {
        const double y = verticalMargin * kPathScale + (row - 1) * pitch + pitch * 0.5;
        QPainterPath previous;
        for (int column = 0; column < horizontalCount; ++column) {
            // Room for the end shapes is taken off once, in the very first segment. The end of the
            // loop stores the result in length, so the later columns and rows use the shortened
            // value too. A start shape 30 wide at a stroke of 20 takes off 30 - 10 = 20.
            const bool first = row == 1 && column == 0;
            double segmentLength = length;
            QPainterPath start = startShape;
            if (first && !start.isEmpty())
                segmentLength -= start.boundingRect().width() - half;
            QPainterPath end = endShape;
            if (first && !end.isEmpty())
                segmentLength -= std::abs(end.boundingRect().width()) - half;

            // previous was already shifted by the horizontal margin, so its right edge includes
            // the gap. It is reset for each row, which restarts at the left.
            const double previousRight = previous.isEmpty() ? 0.0 : previous.boundingRect().right();
            double x = 0.0;
            if (!start.isEmpty()) {
                start.translate(previousRight, y - start.boundingRect().height() / 2.0);
                x = start.boundingRect().right();
            } else if (previous.isEmpty()) {
                x = x0 + column * (length + w);
            } else {
                x = previousRight + half;
            }

            QPainterPath line;
            if (segmentLength > 0.0) {
                QPainterPath segment;
                segment.addPolygon(QPolygonF{QPointF(x, y), QPointF(x + segmentLength, y)});
                line = stroker.createStroke(segment);
            }
            // Filled with the winding rule, the subpaths cover their union without the cost of
            // computing it.
            QPainterPath joined = start;
            joined.setFillRule(Qt::WindingFill);
            joined.addPath(line);
            if (!end.isEmpty()) {
                // The end shape is set back half a line width so that it overlaps the line's cap
                // instead of leaving a seam. When the segment had no length left and there is no
                // start shape, x stands in for the right edge.
                const double right = joined.isEmpty() ? x : joined.boundingRect().right();
                end.translate(right - half, y - end.boundingRect().height() / 2.0);
                joined.addPath(end);
            }
            cached.addPath(joined);
            painter->fillPath(joined, color);
            joined.translate(horizontalMargin * kPathScale, 0.0);
            previous = joined;
            length = segmentLength;
        }
    }
    mCachedPath = cached;
}

QPainterPath LineItemGraphics::pathForId(const QString& id) const
{
    if (id.isEmpty())
        return QPainterPath();
    {
        // The lock covers only the lookup, and the path is copied out before it is released.
        // Loading happens unlocked, so two threads may read the same file; the second insert then
        // just replaces an equal entry.
        QMutexLocker locker(&svgPathCacheMutex());
        const auto found = svgPathCache().constFind(id);
        if (found != svgPathCache().constEnd())
            return *found;
    }
    const ResourceFactory::Definition* definition =
        ResourceFactory::instance()->definition(ResourceFactory::TypeLineType, id);
    if (!definition)
        return QPainterPath();
    const QPainterPath path = scaled(qExt::singlePathFromSvg(definition->fullFileName()), kLineTypeScale, kLineTypeScale);
    // Only usable outlines are kept; an id whose file gave nothing is loaded again on the next
    // request.
    if (!path.isEmpty()) {
        QMutexLocker locker(&svgPathCacheMutex());
        svgPathCache().insert(id, path);
    }
    return path;
}

void LineItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                           QVariant newValue)
{
    ItemGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    if (!mItem)
        return;
    // The line keys count only when the item itself reports them, while a size change is accepted
    // from any observer.
    if ((observer == mItem && isLineKey(key)) || key == PropertyKeys::size) {
        mCachedPath = QPainterPath();
        update();
    }
}
