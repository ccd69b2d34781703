#pragma once

#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

// The amber (warning) or red (error) badge at the top-left corner of a box with an outstanding
// issue; a press shows the hint that explains it. It lies over the hover actor so the box's clip
// never cuts it, and keeps its screen size at every zoom.
class OutstandingErrorItem : public QGraphicsItem
{
public:
    explicit OutstandingErrorItem(ItemGraphics* view);
    ~OutstandingErrorItem() override;

    bool isWarning() const { return mIsWarning; }
    void setIsWarning(bool warning);
    void updatePosition();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool mIsWarning = true;
    QPointer<ItemGraphics> mItemGraphics;
};
