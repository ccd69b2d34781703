#pragma once

class CartOrder;
class QWidget;

// The process-wide keeper of the cart.
class CartManager
{
public:
    // Made on the first call, which loads the cart file and saves it at once.
    static CartManager* sharedCartManager();

    // The one cart of the run.
    CartOrder* cartOrder() const { return mCartOrder; }

    // Asks about an upload that was cut off; true when it asked. The checkout state is always 0,
    // so it never asks.
    bool showResumeMessageBox(QWidget* parent);

    // Empties the cart and forgets the shop's cart, so the next synchronisation makes a new one.
    void clearCart();

private:
    CartManager();

    CartOrder* mCartOrder = nullptr;
};
