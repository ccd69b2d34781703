#pragma once

#include <QItemDelegate>

// Draws a popup row of the pen-style box as a sample line of the row's style.
class PixmapDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
