#include "widgets/toolkit/ListWidget.h"

#include <QListWidgetItem>

ListWidget::ListWidget(QWidget* parent)
    : QListWidget(parent)
{
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void ListWidget::addContentWidget(QWidget* widget)
{
    auto* item = new QListWidgetItem(this);
    const QSize hint = widget->sizeHint();
    // An invalid hint would give the row no height; the list's default item size applies instead.
    if (hint.width() >= 0 && hint.height() >= 0)
        item->setSizeHint(hint);
    setItemWidget(item, widget);
}
