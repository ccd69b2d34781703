#pragma once

#include <QGraphicsRectItem>

class GridContainerGraphics;

// The frame around a grid cell: the item the scene selects, drawn as the selection or hover
// outline.
class GridThumbGraphics : public QGraphicsRectItem
{
public:
    GridThumbGraphics(GridContainerGraphics *container, bool selectable);

    GridContainerGraphics *gridContainer() const { return mContainer; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    GridContainerGraphics *mContainer = nullptr;
    // Cleared when a Shift range did the selecting, so the standard press and release stay out.
    bool mPassOnPress = true;
};
