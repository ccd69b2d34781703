#include "widgets/workspace/ItemWidget.h"

#include "view/items/ItemGraphics.h"

#include <QAbstractButton>

ItemWidget::ItemWidget(ItemGraphics* itemView, QWidget* parent)
    : StyleAbleWidget(parent)
    , mItemGraphics(itemView)
{
    hide();
}

ItemWidget::~ItemWidget() = default;

bool ItemWidget::hasAnyContent() const
{
    const QList<QAbstractButton*> buttons = findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        if (!button->isHidden())
            return true;
    }
    return false;
}

ItemGraphics* ItemWidget::itemGraphics() const
{
    return mItemGraphics;
}
