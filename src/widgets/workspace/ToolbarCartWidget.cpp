/*
 * Lays out a strip 35 px high with an order button and a cart button, and passes their clicks on
 * to the document manager. Construction fills in the caption and the badge, but clicks and price
 * changes have no effect until connectSignals() has run, and disconnectSignals() brings that state
 * back. The list of connections doubles as the record of whether the strip is wired.
 */
#include "widgets/workspace/ToolbarCartWidget.h"

#include "controller/DocumentManager.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/workspace/ToolBarCartButton.h"
#include "widgets/workspace/ToolBarCartButtonOverlayWidget.h"

#include <QHBoxLayout>

ToolbarCartWidget::ToolbarCartWidget(QWidget* parent)
    : TransparentWidget(parent)
    , mCartButton(new ToolBarCartButton(this))
    , mOrderButton(new HighlightButton(this))
{
    setObjectName(QStringLiteral("ToolbarCartWidget"));
    setFixedHeight(35);
    mOrderButton->setObjectName(QStringLiteral("toolBarOrderButton"));
    mOrderButton->setToolTip(tr("put project in shopping cart"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(mOrderButton, 1);
    row->addWidget(mCartButton, 0);
    onCartPriceChanged(QString());
}

ToolbarCartWidget::~ToolbarCartWidget() = default;

void ToolbarCartWidget::connectSignals()
{
    // Wiring twice would make a single click reach the document manager twice.
    if (!mConnections.isEmpty())
        return;
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    mConnections << connect(cart, &CartOrder::currentProductPriceChanged, this, &ToolbarCartWidget::onCartPriceChanged);
    mConnections << connect(mOrderButton, &QPushButton::clicked, this, &ToolbarCartWidget::onOrderButtonClicked);
    mConnections << connect(mCartButton->button(), &QPushButton::clicked, this,
                            &ToolbarCartWidget::onCartButtonClicked);
}

void ToolbarCartWidget::disconnectSignals()
{
    // Going by the stored handles leaves other connections of the cart and the buttons alone.
    // Emptying the list afterwards is what lets connectSignals() wire the strip again.
    for (const QMetaObject::Connection& connection : std::as_const(mConnections))
        disconnect(connection);
    mConnections.clear();
}

void ToolbarCartWidget::onCartButtonClicked()
{
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->onOpenCart();
}

void ToolbarCartWidget::onOrderButtonClicked()
{
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->onAddToCart();
}

void ToolbarCartWidget::onCartPriceChanged(const QString& price)
{
    // The signal brings only the price, so the item count is read from the shared cart on each
    // call.
    mCartButton->badge()->setCount(int(CartManager::sharedCartManager()->cartOrder()->items().size()));
    mCartButton->badge()->update();
    mCartButton->update();
    QString caption = tr("Order");
    // A price of "9.99" gives "Order (9.99)" where the caption is untranslated; an empty price, as
    // in the constructor, leaves out the brackets.
    if (!price.isEmpty())
        caption += QStringLiteral(" (%1)").arg(price);
    mOrderButton->setText(caption);
}
