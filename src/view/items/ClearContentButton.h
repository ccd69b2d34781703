#pragma once

#include <QGraphicsItem>
#include <QPointer>
#include <QString>

class ItemGraphics;
class QColor;

// The red badge at the top-right corner of a hovered box that empties it (or, with the automatic
// layout on, removes it). It lies over the hover actor so the box's clip never cuts it.
class ClearContentButton : public QGraphicsItem
{
public:
    explicit ClearContentButton(ItemGraphics* view);
    ~ClearContentButton() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void updatePosition();

    // Shared by the badges of a box: their size in screen units, and the pill with its icon.
    static QRectF badgeRect(const ItemGraphics* view);
    static void paintBadge(QPainter* painter, const ItemGraphics* view, const QColor& fill, const QString& icon);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointer<ItemGraphics> mItemGraphics;
};
