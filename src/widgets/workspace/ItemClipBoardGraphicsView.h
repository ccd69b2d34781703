#pragma once

#include "widgets/toolkit/AutoScrollGraphicsView.h"

#include <QPointer>
#include <QRectF>

class ItemClipboardWidget;

// The clipboard column's grid view; it draws the chevron at its right edge that expands and
// collapses the column.
class ItemClipBoardGraphicsView : public AutoScrollGraphicsView
{
    Q_OBJECT

public:
    explicit ItemClipBoardGraphicsView(ItemClipboardWidget* owner, QWidget* parent = nullptr);

    // The chevron's box in scene coordinates, and the larger area that reacts to the pointer.
    QRectF arrowRect() const;
    QRectF arrowHitRect() const;
    bool isHovered() const { return mHovered; }

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointer<ItemClipboardWidget> mOwner;
    bool mHovered = false;
};
