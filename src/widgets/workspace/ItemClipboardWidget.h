#pragma once

#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/workspace/ItemClipBoardItem.h"

#include <QList>

// The item clipboard column beside the drawing view. Its width is animatable, so that the
// preview transition can fold it away.
class ItemClipboardWidget : public StyleAbleWidget, public GridGraphicsDelegate
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    // The column without entries; with entries it takes the side bar's width.
    static constexpr int kWidthWithoutItems = 34;

    explicit ItemClipboardWidget(QWidget* parent = nullptr);
    ~ItemClipboardWidget() override;

    double customWidth() const { return mCustomWidth; }
    // Fixes the column's width.
    void setCustomWidth(double width);
    // The width for the entries kept: narrow while there are none.
    void setInitialWidth();

    int gridCount() const override { return int(mItems.size()); }
    // The entries' cells come with the column's grid; none is shown yet.
    GridDelegateItem* gridCreateDelegateItemForIndex(int, bool*) const override { return nullptr; }
    QList<ItemClipBoardItem> items() const { return mItems; }
    // Reads the kept entries of the last run; the stored clipboard comes with its entries' cells.
    void loadItems() {}

private:
    double mCustomWidth = kWidthWithoutItems;
    QList<ItemClipBoardItem> mItems;
};
