/*
 * Paints the shadow and wire rings of a spread and sets the outline it is clipped to. Ring places
 * are worked out afresh at each paint from the ring picture's view box and the sheet's crop box,
 * so no stored geometry can go stale and a repaint is enough after a change. The outline depends
 * on the scene: a plain rectangle for print PDFs, rounded page corners elsewhere.
 */
#include "view/sheets/WiredDoublePageSheetGraphics.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/WiredDoublePageSheet.h"
#include "view/scene/GraphicsScene.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

const double kCornerRadius = 5.0;
const double kRingWidth = 12.0;
const double kFirstRingTop = 6.0;

} // namespace

WiredDoublePageSheetGraphics::WiredDoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

WiredDoublePageSheetGraphics::~WiredDoublePageSheetGraphics() = default;

// Null when the view has no sheet or its sheet is of another kind.
WiredDoublePageSheet* WiredDoublePageSheetGraphics::wiredDoublePageSheet() const
{
    return qobject_cast<WiredDoublePageSheet*>(sheet());
}

// One-way: no method of this class turns the rings back on. The shadow is still painted.
void WiredDoublePageSheetGraphics::setHookInvisible()
{
    mHookVisible = false;
    update();
}

QPainterPath WiredDoublePageSheetGraphics::shape() const
{
    QPainterPath path;
    const Sheet* page = sheet();
    if (!page)
        return path;
    const GraphicsScene* scene = graphicsScene();
    // Print PDFs keep square corners and the full bounding rectangle.
    if (scene && scene->paintContextType() == PaintContextPrintPdf) {
        path.addRect(boundingRect());
        return path;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(page->cropBox(), kCornerRadius, kCornerRadius, Qt::AbsoluteSize);
    if (!shouldPaintCropBoxBleed())
        return rounded;
    // The bleed stays; only the page's corners outside their rounding are cut away.
    QPainterPath crop;
    crop.addRect(page->cropBox());
    path.addRect(boundingRect());
    // The inner subtraction leaves just the four corner slivers between the square and the rounded
    // crop box; taking those from the bounding rectangle keeps the bleed around them.
    return path.subtracted(crop.subtracted(rounded));
}

QList<QRectF> WiredDoublePageSheetGraphics::ringRects(const QSizeF& viewBox) const
{
    QList<QRectF> rings;
    const Sheet* page = sheet();
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones; a ring without height would never advance the loop below.
    if (!page || !(viewBox.width() > 0.0) || !(viewBox.height() > 0.0))
        return rings;
    const QRectF crop = page->cropBox();
    // A view box of 24 by 20 gives rings of 12 by 10. With a crop box at y 0 and 200 high, they
    // start at 6, 16 and so on up to 186, which makes 19 rings.
    const QSizeF ring = viewBox.scaled(QSizeF(kRingWidth, crop.height()), Qt::KeepAspectRatio);
    const double x = crop.x() + crop.width() / 2.0 - kRingWidth / 2.0;
    // Measured against the crop box's height, not its bottom edge: the last ring keeps clear of it.
    for (double y = crop.y() + kFirstRingTop; y + ring.height() <= crop.height(); y += ring.height())
        rings.append(QRectF(QPointF(x, y), ring));
    return rings;
}

void WiredDoublePageSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                    QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    if (!painter || !sheet())
        return;
    const QPixmap shadow = cachedPixmapFromFile(QStringLiteral(":/images/page_shadow_economy.png"));
    // Drawn before the rings so that they lie on top of it.
    if (!shadow.isNull())
        painter->drawPixmap(boundingRect(), shadow, QRectF(shadow.rect()));
    if (!mHookVisible)
        return;
    QSvgRenderer* renderer = ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/ring_10mm.svg"));
    if (!renderer || !renderer->isValid())
        return;
    const QList<QRectF> rings = ringRects(renderer->viewBoxF().size());
    for (const QRectF& ring : rings)
        renderer->render(painter, ring);
}

void WiredDoublePageSheetGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                       const QVariant& oldValue, const QVariant& newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    if (isProjectAttributeChange(observer, key, newValue, AttributeName::Binding))
        update();
}
