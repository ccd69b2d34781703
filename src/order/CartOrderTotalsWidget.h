#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class BoldLabel;
class CartOrder;

// The strip under the cart's rows with the cart's total.
class CartOrderTotalsWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit CartOrderTotalsWidget(QWidget* parent = nullptr);

    BoldLabel* totalLabel() const { return mTotalLabel; }

public Q_SLOTS:
    void calculateTotals();

private:
    CartOrder* mCart = nullptr;
    BoldLabel* mTotalLabel = nullptr;
};
