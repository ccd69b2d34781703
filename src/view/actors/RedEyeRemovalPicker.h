#pragma once

#include <QGraphicsItem>

class RedEyeRemovalGraphics;

// A round corner handle of a red-eye area, the same size on screen at every zoom.
class RedEyeRemovalPicker : public QGraphicsItem
{
public:
    RedEyeRemovalPicker(unsigned pointId, RedEyeRemovalGraphics* graphics);

    unsigned pointId() const { return mPointId; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    unsigned mPointId = 0;
    RedEyeRemovalGraphics* mGraphics = nullptr;
};
