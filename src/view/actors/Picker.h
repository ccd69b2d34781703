#pragma once

#include "view/actors/HoverGraphics.h"

#include <QBrush>
#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

// A handle of a selected box. It changes nothing itself: a drag on it is handed to the box's view,
// which runs the geometry change with the handle as its initiator. Same size on screen at every
// zoom and turn.
class Picker : public QGraphicsItem, public HoverGraphics
{
public:
    enum { Type = UserType + 10 };

    Picker(ItemGraphics* itemView, QGraphicsItem* parent = nullptr);
    ~Picker() override;

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    virtual QBrush brush() const;

    ItemGraphics* itemGraphics() const;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The view may go first; a handle of a gone view ignores the mouse.
    QPointer<ItemGraphics> mItemView;
};
