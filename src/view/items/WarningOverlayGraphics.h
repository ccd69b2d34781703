#pragma once

#include <QGraphicsRectItem>
#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <QtNumeric>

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

    // The "Verdana" pixel size from start down to 1 at which the text is no wider than maxWidth.
    static int fittingPixelSize(const QString& text, int start, double maxWidth);
    // The text as a path laid out at 144 pixels and scaled to the size, centred in the box
    // horizontally and on its centre line.
    static QPainterPath centredTextPath(const QString& text, int pixelSize, const QRectF& box);
    // The stripe spacing for an item of that size.
    static int stripeSpacing(const QSizeF& size);

private:
    QRectF itemRect() const;
    // Lays the warning of a box cut to its plain rectangle from one rendering, under the clip the
    // box is painted in; false when the painter takes the vectors instead and nothing was drawn.
    bool paintWarningAtOnce(QPainter* painter, const QPainterPath& clip, const QString& text);
    // Draws the warning under the clip path cut with the painter's clip.
    void paintWarningClipped(QPainter* painter, QPainterPath clip, const QString& text);
    // The red band across the middle with the text in white.
    void paintTextBand(QPainter* painter, const QString& text);

    ItemGraphics* mItemGraphics = nullptr;
    // The bounds for the item size they were made for; a size that is not a number never matches.
    mutable QRectF mBounds;
    mutable QSizeF mBoundsItemSize = QSizeF(qQNaN(), qQNaN());
};
