#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QSize>

// The delete symbol in the top right corner of a hovered own-layout cell; its position is the
// cell's top right corner and it keeps its size at every zoom.
class LayoutDeleteButton : public QGraphicsItem
{
public:
    explicit LayoutDeleteButton(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The size of a picture in device-independent pixels.
    static QSize logicalSize(const QPixmap& pixmap);
    // The rectangle a button with a picture of that logical size takes, left of and below its
    // position.
    static QRectF boundsForSize(const QSize& size);

private:
    static QPixmap picture();
    static QSize pictureSize();
};
