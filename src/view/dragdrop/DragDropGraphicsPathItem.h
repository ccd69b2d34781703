#pragma once

#include <QGraphicsPathItem>

// One outline or symbol of the drop feedback, optionally on a white oval so that it stays
// readable over any photo.
class DragDropGraphicsPathItem : public QGraphicsPathItem
{
public:
    // The device scale is taken for the callers' symmetry with the other feedback; not used.
    DragDropGraphicsPathItem(const QPainterPath& path, double deviceScale, QGraphicsItem* parent);
    ~DragDropGraphicsPathItem() override;

    bool drawBackground() const { return mDrawBackground; }
    void setDrawBackground(bool on);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    bool mDrawBackground = false;
};
