#pragma once

#include "order/WizardNavigationPage.h"

#include <QPointer>

class CartDialog;
class PrestaHandler;
class ProgressIndicator;
class QGraphicsScene;

// Brings the local cart in line with the shop behind a busy indicator, then shows and pushes the
// cart page it was given.
class CheckCartNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    CheckCartNavigationPage(CartDialog* dialog, NavigationPage* next, NavigationWidget* stack, NavigationPage* previous);

    QString title() const override;
    bool backButtonEnabled() const override;
    void fullyShown() override;
    // Not while the check runs: its client would go with the page.
    bool allowsClose() const override;

    NavigationPage* nextPage() const { return mNextPage; }
    bool isChecking() const { return mChecking; }

protected Q_SLOTS:
    void onCheckCartItemsFinished(bool success, bool showError);
    void onValidateOrderFinished(bool success, bool showError, QString error);

private:
    void showNextPage();

    PrestaHandler* mClient = nullptr;
    QPointer<NavigationPage> mNextPage;
    CartDialog* mDialog = nullptr;
    QGraphicsScene* mScene = nullptr;
    ProgressIndicator* mIndicator = nullptr;
    bool mChecking = false;
};
