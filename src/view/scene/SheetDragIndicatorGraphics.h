#pragma once

#include <QGraphicsItem>

// The vertical insertion marker shown between thumbnails while something is dragged over them.
class SheetDragIndicatorGraphics : public QGraphicsItem
{
public:
    explicit SheetDragIndicatorGraphics(QGraphicsItem* parent);
    ~SheetDragIndicatorGraphics() override;

    // pos is the line's top end in parent coordinates.
    void show(QPointF pos, double length);
    void hide();
    double length() const { return mLength; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    double mLength = 0.0;
};
