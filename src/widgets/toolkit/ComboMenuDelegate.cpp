/*
 * Gives combo box rows the size the box's style would give a menu item, with a floor on the
 * height. Painting and option filling pass to the base class, while the combo() accessor serves
 * subclasses that draw rows themselves.
 */
#include "widgets/toolkit/ComboMenuDelegate.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionMenuItem>

ComboMenuDelegate::ComboMenuDelegate(QComboBox* combo)
    : QStyledItemDelegate(combo)
    , mCombo(combo)
{
}

void ComboMenuDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

QSize ComboMenuDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionMenuItem menuOption;
    menuOption.rect = option.rect;
    menuOption.palette = option.palette;
    menuOption.state = option.state;
    menuOption.text = index.data(Qt::DisplayRole).toString();
    menuOption.menuItemType = QStyleOptionMenuItem::Normal;
    // The box is held weakly, so once it is destroyed the option's own font and the application
    // style take over.
    menuOption.font = mCombo ? mCombo->font() : option.font;
    menuOption.fontMetrics = QFontMetrics(menuOption.font);
    const QStyle* style = mCombo ? mCombo->style() : QApplication::style();
    QSize size = style->sizeFromContents(QStyle::CT_MenuItem, &menuOption, option.rect.size(), mCombo.data());
    // A style answer of 22 is raised to 30, while 36 stays 36; the width is left alone.
    if (size.height() < 30)
        size.setHeight(30);
    return size;
}

void ComboMenuDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
}
