/*
 * Paints a cross-hair from the rotation handle to the centre of a selection frame. Its origin sits
 * at the handle, set by placeAt(), and both extent and centre are worked out from the frame's
 * rectangle when asked for. Sizes are divided by the sheet's device scale to stay the same on
 * screen.
 */
#include "view/actors/RotationIndicatorGraphics.h"

#include "app/ApplicationDefault.h"
#include "view/actors/SelectionRect.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QPainter>

RotationIndicatorGraphics::RotationIndicatorGraphics(SelectionRect* frame)
    : QGraphicsItem(frame)
    , mFrame(frame)
{
    setFlag(QGraphicsItem::ItemStacksBehindParent, true);
}

double RotationIndicatorGraphics::deviceScale() const
{
    ItemGraphics* view = mFrame ? mFrame->itemGraphics() : nullptr;
    SheetGraphics* sheetView = view ? view->sheetGraphics() : nullptr;
    const double scale = sheetView ? sheetView->deviceScale() : 1.0;
    // paint() divides by this value, so a scale of zero or less falls back to 1.
    return scale > 0.0 ? scale : 1.0;
}

void RotationIndicatorGraphics::placeAt(const QPointF& pos)
{
    // Has to come before setPos(): boundingRect() is computed relative to the position, so a move
    // changes the extent too.
    prepareGeometryChange();
    setPos(pos);
}

QRectF RotationIndicatorGraphics::boundingRect() const
{
    if (!mFrame)
        return QRectF();
    // Seen from the handle above the frame's middle. For a frame of 200 by 100 and a handle at
    // (100, -30), the corner maps to (-100, 130), which gives a rectangle 200 wide and 130 high.
    const QPointF corner = mapFromParent(mFrame->boundingRect().bottomLeft());
    return QRectF(corner.x(), 0.0, -2.0 * corner.x(), corner.y());
}

void RotationIndicatorGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mFrame)
        return;
    const double scale = deviceScale();
    const double radius = ApplicationDefault::pickerItemRadius() / scale;
    const QPointF centre = mapFromParent(mFrame->boundingRect().center());
    QPen pen(QColor::fromRgbF(1.0, 0.5, 0.0, 1.0), 1.0 / scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawLine(QPointF(centre.x(), 0.0), QPointF(centre.x(), centre.y() + 4.0 * radius));
    painter->drawEllipse(centre, radius, radius);
    painter->drawLine(QPointF(centre.x() - 4.0 * radius, centre.y()), QPointF(centre.x() + 4.0 * radius, centre.y()));
    painter->restore();
}
