/*
 * Keeps the two page strips at the left and right edges of the visible scene area and shows each
 * one only when there is a sheet on that side. The view and the project both report to one slot,
 * which runs adjustGeometry again. That method reads viewport, scroll position and sheets afresh
 * on every run, so no earlier result has to be kept in step.
 */
#include "view/scene/SwitchPageDisplayGraphics.h"

#include "model/project/Project.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SwitchPageGraphicsItem.h"

#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

SwitchPageDisplayGraphics::SwitchPageDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    // Both strips are child items of this root, so the item tree deletes them with it. Their
    // positions count as scene positions as long as the root itself stays at the scene's origin.
    mNext = new SwitchPageGraphicsItem(scene, true, this);
    mNext->setToolTip(tr("Next page"));
    mPrevious = new SwitchPageGraphicsItem(scene, false, this);
    mPrevious->setToolTip(tr("Previous page"));
    // Queued: the view and the project finish their own change before the strips are placed.
    if (DrawingView* view = scene ? scene->drawingView() : nullptr)
        connect(view, &DrawingView::visibleAreaChanged, this, &SwitchPageDisplayGraphics::onVisibleAreaChanged,
                Qt::QueuedConnection);
    if (Project* owner = project())
        connect(owner, &Project::currentSheetChanged, this, &SwitchPageDisplayGraphics::onVisibleAreaChanged,
                Qt::QueuedConnection);
}

SwitchPageDisplayGraphics::~SwitchPageDisplayGraphics() = default;

QRectF SwitchPageDisplayGraphics::nextSheetSceneRect() const
{
    return mNext->mapRectToScene(mNext->boundingRect());
}

QRectF SwitchPageDisplayGraphics::previousSheetSceneRect() const
{
    return mPrevious->mapRectToScene(mPrevious->boundingRect());
}

QPainterPath SwitchPageDisplayGraphics::shape() const
{
    // An empty path contains no point, while child items are still tested with their own shapes.
    return QPainterPath();
}

// Both parameters are ignored, since the sizes come from the view itself.
void SwitchPageDisplayGraphics::adjustGeometry(const QSize&, const double&)
{
    GraphicsScene* scene = graphicsScene();
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    if (!view)
        return;
    const QSize viewport = view->viewport()->size();
    const QPointF topLeft = view->mapToScene(QPoint(0, 0));
    // Cuts to whole units towards zero: (-12.7, 8.9) becomes (-12, 8).
    const QPointF origin(std::trunc(topLeft.x()), std::trunc(topLeft.y()));
    double inset = 0.0;
    if (view->verticalScrollBar() && view->verticalScrollBar()->isVisible())
        inset = 0.85 * view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // With a scroll bar extent of 20 the inset is 17: a viewport 1000 wide gives 983, and the next
    // strip starts 938 to the right of the origin.
    const double width = viewport.width() - inset;
    const double height = viewport.height();
    setRect(QRectF(origin, QSizeF(width, height)));

    const QSizeF stripSize(SwitchPageGraphicsItem::kWidth, height);
    mPrevious->setSize(stripSize);
    mNext->setSize(stripSize);
    mPrevious->setPos(origin);
    mNext->setPos(origin.x() + width - SwitchPageGraphicsItem::kWidth, origin.y());

    Project* owner = project();
    const SheetList sheets = owner ? owner->sheets() : SheetList();
    Sheet* current = owner ? owner->currentSheet() : nullptr;
    // An empty sheet list counts as both first and last, which hides both strips, as does a single
    // sheet that is current.
    const bool onFirst = sheets.isEmpty() || sheets.first() == current;
    const bool onLast = sheets.isEmpty() || sheets.last() == current;
    for (SwitchPageGraphicsItem* strip : {mPrevious, mNext}) {
        const bool shown = strip == mPrevious ? !onFirst : !onLast;
        strip->setVisible(shown);
        // A strip hidden under the pointer must not light up when it comes back.
        if (!shown)
            strip->setHovering(false);
    }
}

void SwitchPageDisplayGraphics::onVisibleAreaChanged()
{
    adjustGeometry(QSize(-1, -1), 1.0);
}
