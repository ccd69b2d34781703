#pragma once

#include <QGraphicsSvgItem>
#include <QSizeF>

// A row of whole copies of one SVG picture (the wire rings of a calendar) filling its size. A
// partial copy is never drawn: the room left over collects at the far end of the row.
class RepeatingGraphicsSvgItem : public QGraphicsSvgItem
{
    Q_OBJECT

public:
    explicit RepeatingGraphicsSvgItem(QGraphicsItem* parent = nullptr);
    ~RepeatingGraphicsSvgItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Where the copies go, in item coordinates.
    QList<QRectF> tileRects() const;

    // Set right after construction, before the item joins a scene.
    QSizeF mSize = QSizeF(-1.0, -1.0);
    // The row starts at the far end.
    bool mReversed = false;
    double mSpacing = 0.0;
    // 0 lays the copies along the x axis.
    int mOrientation = 0;
};
