// The step after a finished order render: the cart page, hidden, handed to the check-cart page,
// which is pushed. Both pages belong to the order wizard's cart side; where they are not built,
// the page stays on its finished state.

#include "order/PdfCreationNavigationPage.h"

#if __has_include("order/CheckCartNavigationPage.h") && __has_include("order/CartViewNavigationPage.h")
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
#else
void PdfCreationNavigationPage::showCheckCart()
{
}
#endif
