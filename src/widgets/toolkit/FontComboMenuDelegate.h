#pragma once

#include "widgets/toolkit/ComboMenuDelegate.h"

// Draws the family list: category headers on the palette's dark colour, each family in its font.
class FontComboMenuDelegate : public ComboMenuDelegate
{
    Q_OBJECT

public:
    using ComboMenuDelegate::ComboMenuDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
