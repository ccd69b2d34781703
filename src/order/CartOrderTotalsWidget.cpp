/*
 * Shows the cart's total next to a fixed hint about discounts, computing it on construction,
 * whenever the cart sends quantityChanged, and when a page calls calculateTotals() directly.
 */
#include "order/CartOrderTotalsWidget.h"

#include "app/Price.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/BoldLabel.h"

#include <QHBoxLayout>

CartOrderTotalsWidget::CartOrderTotalsWidget(QWidget* parent)
    : StyleAbleWidget(parent)
    , mCart(CartManager::sharedCartManager()->cartOrder())
{
    setFixedHeight(50);
    auto* discount = new BoldLabel(tr("Discounts will be considered on checkout."), this);
    discount->setObjectName(QStringLiteral("discountInWebLabel"));
    discount->setWordWrap(true);
    auto* caption = new BoldLabel(tr("Total:"), this);
    mTotalLabel = new BoldLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(discount, 1);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(mTotalLabel, 0, Qt::AlignHCenter);
    connect(mCart, &CartOrder::quantityChanged, this, &CartOrderTotalsWidget::calculateTotals);
    // The label is created without text, and the cart sends no signal for lines it already holds,
    // so the first total is set here.
    calculateTotals();
}

void CartOrderTotalsWidget::calculateTotals()
{
    mTotalLabel->setText(Price(mCart->total(false)).valueForHumans());
}
