#pragma once

#include <QGraphicsItem>
#include <QPointer>

class ItemGraphics;

// The "!" badge at the top-left corner of a box that stands where it should not; a press shows
// the hint that explains why. It lies over the hover actor so the box's clip never cuts it.
class OutstandingErrorItem : public QGraphicsItem
{
public:
    explicit OutstandingErrorItem(ItemGraphics* view);
    ~OutstandingErrorItem() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updatePosition();
    bool isWarning() const { return mIsWarning; }
    void setIsWarning(bool isWarning);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool mIsWarning = true;
    QPointer<ItemGraphics> mItemGraphics;
};
