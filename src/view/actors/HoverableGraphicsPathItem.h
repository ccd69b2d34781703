#pragma once

#include "view/actors/HoverGraphics.h"

#include <QGraphicsItem>
#include <QString>

class QSvgRenderer;

// One square SVG icon that lights up while hovered.
class HoverableGraphicsPathItem : public QGraphicsItem, public HoverGraphics
{
public:
    HoverableGraphicsPathItem(const QString& svgPath, double side, QGraphicsItem* parent);
    ~HoverableGraphicsPathItem() override;

    double side() const { return mSide; }
    QSvgRenderer* renderer() const { return mRenderer; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setHovering(bool hovering, bool* changed) override;
    bool overwriteHoverCursor(QCursor& cursor) override;

private:
    double mSide = 0.0;
    // Shared through the image cache, never owned here.
    QSvgRenderer* mRenderer = nullptr;
};
