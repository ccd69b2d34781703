#include "order/CartManager.h"

#include "order/CartOrder.h"

CartManager::CartManager()
    : mCartOrder(new CartOrder)
{
}

CartManager* CartManager::sharedCartManager()
{
    static CartManager manager;
    return &manager;
}

bool CartManager::showResumeMessageBox(QWidget* parent)
{
    (void)parent;
    return false;
}

void CartManager::clearCart()
{
    mCartOrder->setCartId(QString());
    mCartOrder->removeAllItems();
}
