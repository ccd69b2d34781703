#pragma once

#include "order/CartOrder.h"
#include "order/WizardNavigationPage.h"

class HighlightButton;

// The last wizard page: the upload succeeded; its button opens the shop's online cart in the
// browser and then empties the local cart.
class OrderConfirmationNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    OrderConfirmationNavigationPage(CartOrder::TransferMode mode, NavigationWidget* stack, NavigationPage* previous);

    QString title() const override;
    bool backButtonEnabled() const override;

    HighlightButton* cartButton() const { return mCartButton; }

private Q_SLOTS:
    void onDoneClicked();

private:
    CartOrder::TransferMode mMode;
    HighlightButton* mCartButton = nullptr;
};
