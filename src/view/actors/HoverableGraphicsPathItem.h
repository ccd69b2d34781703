#pragma once

#include "view/actors/HoverGraphics.h"

#include <QGraphicsItem>

class QSvgRenderer;

// One square SVG icon that lights up while hovered and fades while disabled.
class HoverableGraphicsPathItem : public QGraphicsItem, public HoverGraphics
{
public:
    HoverableGraphicsPathItem(const QString& svgPath, double side, QGraphicsItem* parent);
    ~HoverableGraphicsPathItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    void setHovering(bool hovering, bool* changed) override;
    bool overwriteHoverCursor(QCursor& cursor) override;

    double side() const { return mSide; }

private:
    double mSide;
    // Shared through the image cache, which owns it.
    QSvgRenderer* mRenderer = nullptr;
};
