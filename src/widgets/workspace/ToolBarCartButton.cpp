/*
 * Stacks a flat button and a count badge in one grid cell and keeps both in step with the shared
 * cart. The constructor reads the cart once for the starting state; after that itemCountChanged
 * drives onCartCountChanged().
 */
#include "widgets/workspace/ToolBarCartButton.h"

#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ToolBarCartButtonOverlayWidget.h"

#include <QGridLayout>

ToolBarCartButton::ToolBarCartButton(QWidget* parent)
    : QWidget(parent)
    , mButton(new SvgImageButton(this))
{
    setObjectName(QStringLiteral("ToolBarCartButton"));
    setToolTip(tr("show shopping cart contents"));
    setCursor(Qt::PointingHandCursor);
    mButton->setObjectName(QStringLiteral("toolBarCartButton"));
    mButton->setFlat(true);
    mBadge = new ToolBarCartButtonOverlayWidget(mButton, this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(mButton, 0, 0);
    grid->addWidget(mBadge, 0, 0);
    // The two share a cell, so the badge has to be in front or the button would cover its count.
    mBadge->raise();

    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    connect(cart, &CartOrder::itemCountChanged, this, &ToolBarCartButton::onCartCountChanged);
    setProperty("active", !cart->items().isEmpty());
}

ToolBarCartButton::~ToolBarCartButton() = default;

void ToolBarCartButton::onCartCountChanged(int count)
{
    // A changed dynamic property does not restyle a widget by itself, hence the repolish calls
    // below.
    setProperty("active", count > 0);
    mBadge->setCount(count);
    mBadge->update();
    mButton->update();
    GuiBase::repolish(this);
    GuiBase::repolish(mButton);
}
