// The step after a finished order render: the cart page, hidden, handed to the check-cart page,
// which is pushed; the check-cart page shows the cart page once the online cart is checked.

#include "order/PdfCreationNavigationPage.h"

#include "model/project/Project.h"
#include "order/CartDialog.h"
#include "order/CartViewNavigationPage.h"
#include "order/CheckCartNavigationPage.h"

void PdfCreationNavigationPage::showCheckCart()
{
    auto* cartPage = new CartViewNavigationPage(mCartDialog, navigationWidget(), this);
    cartPage->hide();
    pushNewWidgetToNavigationStack(new CheckCartNavigationPage(mCartDialog, cartPage, navigationWidget(), this), true);
}
