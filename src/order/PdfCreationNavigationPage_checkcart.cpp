// The step after a finished order render. The check-cart and cart pages belong to the order
// wizard; until they are in this tree the page stays on its finished state.

#include "order/PdfCreationNavigationPage.h"

void PdfCreationNavigationPage::showCheckCart()
{
}
