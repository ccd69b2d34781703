#include "view/scene/SheetDragIndicatorGraphics.h"

#include "app/UserDefault.h"

#include <QPainter>
#include <QPen>

SheetDragIndicatorGraphics::SheetDragIndicatorGraphics(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
}

SheetDragIndicatorGraphics::~SheetDragIndicatorGraphics() = default;

void SheetDragIndicatorGraphics::show(QPointF pos, double length)
{
    setPos(pos);
    prepareGeometryChange();
    mLength = length;
    setVisible(true);
    update();
}

void SheetDragIndicatorGraphics::hide()
{
    setVisible(false);
}

QRectF SheetDragIndicatorGraphics::boundingRect() const
{
    // Room for the pen's round caps at both ends.
    return QRectF(-5.0, -5.0, 10.0, mLength + 20.0);
}

void SheetDragIndicatorGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(UserDefault::selectionColor(), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
    // The raster engine drops a zero-length line; the marker still shows as a dot then.
    if (mLength > 0.0)
        painter->drawLine(QPointF(0.0, 0.0), QPointF(0.0, mLength));
    else
        painter->drawPoint(QPointF(0.0, 0.0));
}
