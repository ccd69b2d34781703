#pragma once

#include <QGraphicsRectItem>

class ItemGraphics;
struct PaintContext;

// Paints an item view's warning (red stripes, optionally a labelled band) when the view asks;
// the scene never paints it by itself.
class WarningOverlayGraphics : public QGraphicsRectItem
{
public:
    explicit WarningOverlayGraphics(ItemGraphics* view);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    virtual void paintWarning(const PaintContext& context, const QString& text);

private:
    QRectF itemRect() const;

    ItemGraphics* mItemGraphics = nullptr;
};
