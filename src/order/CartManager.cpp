#include "order/CartManager.h"

#include "order/CartOrder.h"

#include <QFileInfo>

CartManager::CartManager()
    : mCartOrder(new CartOrder)
{
    // A new cart gets its file at once; an existing cart file is left as it was read, so starting
    // the program never rewrites it (a damaged one is replaced only by the next real change).
    if (!QFileInfo::exists(mCartOrder->cartSaveFilePath()))
        mCartOrder->save();
}

CartManager* CartManager::sharedCartManager()
{
    // Made once; kept until the process ends.
    static CartManager* manager = new CartManager;
    return manager;
}

bool CartManager::showResumeMessageBox(QWidget* parent)
{
    (void)parent;
    return false;
}

void CartManager::clearCart()
{
    // The id goes first, so the saves of the removals already write the empty id: a file that
    // kept the old id would make the next start's check delete the user's unpaid online cart.
    mCartOrder->setCartId(QString());
    mCartOrder->removeAllItems();
}
