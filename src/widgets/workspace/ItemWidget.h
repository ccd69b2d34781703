#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class ItemGraphics;

// The strip of tool buttons for one selected item view, a child of the drawing view, hidden
// until it is shown.
class ItemWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ItemWidget(ItemGraphics* itemView, QWidget* parent);
    ~ItemWidget() override;

    // Whether any of the strip's buttons is visible.
    bool hasAnyContent() const;
    ItemGraphics* itemGraphics() const;

private:
    QPointer<ItemGraphics> mItemGraphics;
};
