#pragma once

#include "edit/RectExtended.h"
#include "view/actors/RectPointPicker.h"

#include <QPixmap>

// The handle that moves the box; it drags the box's centre and shows a picture, not a square.
class MovePicker : public RectPointPicker
{
public:
    enum { Type = UserType + 14 };

    explicit MovePicker(ItemGraphics* itemView, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Keeps its own hand cursor.
    bool overwriteHoverCursor(QCursor& cursor) override;
    void setHovering(bool hovering, bool* changed) override;
    QPixmap pixmap() const;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
