#pragma once

#include <QGraphicsItem>

class SelectionRect;

// The orange cross-hair shown while a box turns: a line down from the rotation handle to the
// box's centre with a small circle there. Keeps its size on screen at every zoom.
class RotationIndicatorGraphics : public QGraphicsItem
{
public:
    explicit RotationIndicatorGraphics(SelectionRect* frame);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // Its extent follows the frame's size and the zoom.
    void placeAt(const QPointF& pos);

private:
    double deviceScale() const;

    SelectionRect* mFrame = nullptr;
};
