/*
 * Fills a rectangle with a row of equal copies of an SVG picture: tileRects works out their places
 * afresh from the public fields and the renderer, and paint renders the picture once into each.
 */
#include "view/sheets/RepeatingGraphicsSvgItem.h"

#include <QPainter>
#include <QSvgRenderer>

RepeatingGraphicsSvgItem::RepeatingGraphicsSvgItem(QGraphicsItem* parent)
    : QGraphicsSvgItem(parent)
{
}

RepeatingGraphicsSvgItem::~RepeatingGraphicsSvgItem() = default;

QRectF RepeatingGraphicsSvgItem::boundingRect() const
{
    // Nothing here tells the scene when mSize changes, so a change after joining it would leave
    // the scene with an outdated rectangle.
    return QRectF(QPointF(0.0, 0.0), mSize);
}

QList<QRectF> RepeatingGraphicsSvgItem::tileRects() const
{
    QList<QRectF> tiles;
    QSvgRenderer* picture = renderer();
    if (!picture || !picture->isValid() || !(mSize.width() > 0.0) || !(mSize.height() > 0.0))
        return tiles;
    const QSizeF box = picture->viewBoxF().size();
    if (!(box.width() > 0.0) || !(box.height() > 0.0))
        return tiles;
    const QSizeF tile = box.scaled(mSize, Qt::KeepAspectRatio);
    const bool across = mOrientation == 0;
    const double length = across ? mSize.width() : mSize.height();
    const double extent = across ? tile.width() : tile.height();
    // Negative spacing overlaps the copies; a step of zero or less would never advance the row, so
    // it gives no tiles.
    const double step = extent + mSpacing;
    if (!(extent > 0.0) || !(step > 0.0))
        return tiles;
    auto rectAt = [&](double offset) {
        return across ? QRectF(QPointF(offset, 0.0), tile) : QRectF(QPointF(0.0, offset), tile);
    };
    // A row that fits exactly keeps its last copy despite rounding.
    const double slack = 1e-9 * qMax(1.0, length);
    // Length 100, extent 10 and spacing 2: 90 / 12 truncates to 7, so 8 copies end at 94.
    // Reversed, the first starts at 90 and the last at 6.
    const int count = length + slack >= extent ? int((length - extent + slack) / step) + 1 : 0;
    for (int i = 0; i < count; ++i)
        tiles.append(rectAt(mReversed ? qMax(0.0, length - extent - i * step) : i * step));
    return tiles;
}

void RepeatingGraphicsSvgItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    QSvgRenderer* picture = renderer();
    if (!painter || !picture)
        return;
    for (const QRectF& tile : tileRects())
        picture->render(painter, tile);
}
