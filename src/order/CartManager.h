#pragma once

class CartOrder;
class QWidget;

// The process-wide keeper of the cart and its upload state.
class CartManager
{
public:
    static CartManager* sharedCartManager();

    // The one cart of the run.
    CartOrder* cartOrder() const { return mCartOrder; }

    // Asks about an upload that was cut off and runs the wizard on for it; true when it asked.
    // No upload is ever left unfinished while the checkout has no upload step, so it never asks.
    bool showResumeMessageBox(QWidget* parent);

    // Empties the cart and forgets the shop's cart.
    void clearCart();

private:
    CartManager();

    CartOrder* mCartOrder = nullptr;
};
