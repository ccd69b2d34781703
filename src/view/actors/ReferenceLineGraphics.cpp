/*
 * Draws a guide line inside a much wider band and starts a move drag when that band is dragged.
 * The calculateScenePos() overloads turn a line's single coordinate into a scene position, by
 * which ReferenceLineActor places the view. Selection changes are reported to the same actor.
 * During a drag the view hides itself and sets a flag that holds off its deletion.
 */
#include "view/actors/ReferenceLineGraphics.h"

#include "app/UserDefault.h"
#include "edit/RectExtended.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/dragdrop/DragManager.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

ReferenceLineGraphics::ReferenceLineGraphics(ReferenceLine* line, GraphicsScene* scene, QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
    , mLine(line)
    , mScene(scene)
{
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    // The band is the hit area and nothing more: no outline widens it.
    setPen(Qt::NoPen);
    setupShape();
}

ReferenceLineGraphics::~ReferenceLineGraphics() = default;

void ReferenceLineGraphics::setupShape()
{
    const bool horizontal = mLine && mLine->isHorizontal();
    // The band is centred on the origin, so the view's position is a point on the line itself. A
    // horizontal band reaches from -100000 to 100000 in x and from -5 to 5 in y.
    const double half = kBandWidth / 2.0;
    const double halfLength = kBandLength / 2.0;
    QPainterPath band;
    if (horizontal)
        band.addRect(QRectF(-halfLength, -half, kBandLength, kBandWidth));
    else
        band.addRect(QRectF(-half, -halfLength, kBandWidth, kBandLength));
    setPath(band);
}

QPointF ReferenceLineGraphics::calculateScenePos(SheetGraphics* sheetView) const
{
    // In all three overloads (-1, -1) stands for "no position", when the line or the sheet is
    // missing.
    if (!mLine)
        return QPointF(-1.0, -1.0);
    return calculateScenePos(mLine, sheetView);
}

QPointF ReferenceLineGraphics::calculateScenePos(ReferenceLine* line, SheetGraphics* sheetView)
{
    if (!line)
        return QPointF(-1.0, -1.0);
    return calculateScenePos(line->pos(), line->isHorizontal(), sheetView);
}

QPointF ReferenceLineGraphics::calculateScenePos(double pos, bool horizontal, SheetGraphics* sheetView)
{
    if (!sheetView)
        return QPointF(-1.0, -1.0);
    // The line gives one coordinate, the sheet's centre the other. On a sheet of 400 by 300 that
    // starts at zero, a horizontal line at 50 gets (200, 50) before the mapping to the scene.
    QPointF point = sheetView->boundingRect().center();
    if (horizontal)
        point.setY(pos);
    else
        point.setX(pos);
    return sheetView->mapToScene(point);
}

void ReferenceLineGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!painter)
        return;
    painter->save();
    // Without antialiasing and with a cosmetic pen the line stays one sharp pixel wide at every
    // zoom.
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(isSelected() ? QColor(0x00, 0x00, 0xFF) : QColor(0xFF, 0x00, 0x00), 1.0, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->setPen(pen);
    const QRectF band = boundingRect();
    const bool horizontal = mLine && mLine->isHorizontal();
    if (horizontal)
        painter->drawLine(RectExtended::point(band, 17), RectExtended::point(band, 20));
    else
        painter->drawLine(RectExtended::point(band, 18), RectExtended::point(band, 24));
    painter->restore();
}

// Accepting a left press makes this item the mouse grabber, which is what brings the later move
// and release events here. Other buttons are left to whatever lies beneath.
void ReferenceLineGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    GraphicsScene* scene = mScene;
    if (ItemGraphics* editing = scene ? scene->editItemGraphics() : nullptr) {
        // A click on a line while a text is edited moves the text cursor.
        if (auto* text = qobject_cast<TextItemGraphics*>(editing))
            text->setCursorForPosition(event->scenePos(), false);
        QGraphicsPathItem::mousePressEvent(event);
        return;
    }
    // No default handling: a press alone does not select the line, a click does on release.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void ReferenceLineGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The mInMoveDrag test keeps a move event that arrives during a drag from starting a second
    // one.
    if (UserDefault::instance()->_referenceLineFixed() || !mLine || !mScene || mInMoveDrag) {
        event->ignore();
        return;
    }
    GraphicsScene* scene = mScene;
    // This only deselects the other lines; the view itself is selected when the actor shows it
    // again.
    if (ReferenceLineActor* actor = scene->referenceLineActor())
        actor->referenceLineSelectionChanged(this, true);
    // The drop feedback stands in for the line while it moves.
    hide();
    // The flag spans the whole call. While it is set, ReferenceLineActor::deleteRetiredViews()
    // postpones deleting this view, so the member can still be written once the call returns.
    mInMoveDrag = true;
    DragManager::instance()->startReferenceLineMove(mLine, scene->drawingView());
    mInMoveDrag = false;
}

QVariant ReferenceLineGraphics::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // At this notification the change has already happened, so isSelected() gives the new state.
    if (change == QGraphicsItem::ItemSelectedHasChanged && mScene) {
        if (ReferenceLineActor* actor = mScene->referenceLineActor())
            actor->referenceLineSelectionChanged(this, isSelected());
    }
    return QGraphicsPathItem::itemChange(change, value);
}
