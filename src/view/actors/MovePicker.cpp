#include "view/actors/MovePicker.h"

#include "app/Utilities.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>

MovePicker::MovePicker(ItemGraphics* itemView, QGraphicsItem* parent)
    : RectPointPicker(RectExtended::Center, itemView, parent)
{
    setToolTip(QCoreApplication::translate("QObject", "move box"));
    setCursor(Qt::OpenHandCursor);
}

QPixmap MovePicker::pixmap() const
{
    return cachedPixmapFromFile(isHovering() ? QStringLiteral(":/images/control_move_box_hover.png")
                                             : QStringLiteral(":/images/control_move_box_normal.png"));
}

QRectF MovePicker::boundingRect() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return QRectF();
    const double ratio = picture.devicePixelRatio() > 0.0 ? picture.devicePixelRatio() : 1.0;
    const QSizeF size(picture.width() / ratio, picture.height() / ratio);
    return QRectF(QPointF(-size.width() / 2.0, -size.height() / 2.0), size);
}

void MovePicker::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect().topLeft(), picture);
}

bool MovePicker::overwriteHoverCursor(QCursor&)
{
    return false;
}

void MovePicker::setHovering(bool hovering, bool* changed)
{
    // The two pictures may differ in size.
    prepareGeometryChange();
    RectPointPicker::setHovering(hovering, changed);
}

void MovePicker::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    setCursor(Qt::ClosedHandCursor);
    RectPointPicker::mousePressEvent(event);
}

void MovePicker::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    RectPointPicker::mouseReleaseEvent(event);
}
