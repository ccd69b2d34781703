#pragma once

#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

// The red badge at the top-right corner of a hovered box that empties it (or, with the automatic
// layout on, removes it). It lies over the hover actor so the box's clip never cuts it.
class ClearContentButton : public QGraphicsItem
{
public:
    explicit ClearContentButton(ItemGraphics* view);
    ~ClearContentButton() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updatePosition();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointer<ItemGraphics> mItemGraphics;
};
