/*
 * Draws the binding thread over a booklet spread. After the base class has painted,
 * paintLookAndFeel checks for a thread-bound booklet and renders one SVG into each rectangle that
 * threadTiles returns. The tiles are worked out anew at each paint from the sheet and the SVG's
 * view box, so a change of binding only has to trigger a repaint.
 */
#include "view/sheets/BookletDoublePageSheetGraphics.h"

#include "images/ImageHelper.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cfloat>
#include <cmath>

namespace {

// Both the height of a tile and the distance from one tile's top to the next, so the tiles join
// without a gap.
const double kThreadStep = 12.0;

} // namespace

BookletDoublePageSheetGraphics::BookletDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene,
                                                               QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

BookletDoublePageSheetGraphics::~BookletDoublePageSheetGraphics() = default;

QList<QRectF> BookletDoublePageSheetGraphics::threadTiles(const QSizeF& viewBox) const
{
    QList<QRectF> tiles;
    const Sheet* page = sheet();
    // Written as negated comparisons so that a NaN size is refused as well as zero or a negative
    // one.
    if (!page || !(viewBox.width() > 0.0) || !(viewBox.height() > 0.0))
        return tiles;
    // The width is practically unlimited, so the height decides: a view box of 10 by 40 gives a
    // tile of 3 by 12.
    const QSizeF tile = viewBox.scaled(QSizeF(double(FLT_MAX), kThreadStep), Qt::KeepAspectRatio);
    const QRectF crop = page->cropBox();
    // A crop box at y 3 with height 210 holds 17 steps, 204 in all. Half of the remaining 6 puts
    // the first tile at 6, and the 17th ends at 210, above the edge at 213. With y 0 and height
    // 120 the tenth tile would end right on the edge, so nine are returned.
    const double steps = std::floor(crop.height() / kThreadStep);
    const double bottom = crop.y() + crop.height();
    // Centred on the full sheet width, not on the crop box.
    const double x = (page->size().width() - tile.width()) / 2.0;
    // A tile ending exactly on the crop edge would reach into the trim: only tiles strictly above it.
    for (double y = std::trunc(crop.y() + (crop.height() - steps * kThreadStep) / 2.0); y + tile.height() < bottom;
         y += kThreadStep)
        tiles.append(QRectF(x, y, tile.width(), tile.height()));
    return tiles;
}

void BookletDoublePageSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                      QWidget* widget)
{
    // The base class paints first so that the thread lies on top.
    DoublePageSheetGraphics::paintLookAndFeel(painter, option, widget);
    const Sheet* page = sheet();
    const Project* project = page ? page->project() : nullptr;
    if (!painter || !project || productType() != Product::Booklet
        || project->attribute(AttributeName::Binding).text(AttributeValue::kIdKey) != QLatin1String("thread"))
        return;
    QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/bookletthread.svg"));
    if (!renderer || !renderer->isValid())
        return;
    const QList<QRectF> tiles = threadTiles(renderer->viewBoxF().size());
    for (const QRectF& tile : tiles)
        renderer->render(painter, tile);
}

void BookletDoublePageSheetGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                         const QVariant& oldValue, const QVariant& newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    if (isProjectAttributeChange(observer, key, newValue, AttributeName::Binding))
        update();
}
