#pragma once

#include "order/WizardNavigationPage.h"

class CartDialog;
class CartOrderTotalsWidget;
class PrestaHandler;
class QLabel;
class QListWidget;

// The cart in editable rows with its total; "Start Data Transfer" asks about maintenance and
// the upload news page before the upload page follows.
class CartViewNavigationPage : public WizardNavigationPage
{
    Q_OBJECT

public:
    CartViewNavigationPage(CartDialog* dialog, NavigationWidget* stack, NavigationPage* previous);

    QString title() const override;
    bool backButtonEnabled() const override;
    QWidget* cornerWidget() const override;
    void fullyShown() override;

    QListWidget* listWidget() const { return mList; }
    QLabel* emptyLabel() const { return mEmptyLabel; }
    CartOrderTotalsWidget* totalsWidget() const { return mTotals; }

public Q_SLOTS:
    void refresh();

protected Q_SLOTS:
    void onNextButtonClicked() override;

private Q_SLOTS:
    void onEmptyCartClicked();
    void onCheckMaintenanceFinished(bool isMaintenanceActive, QString message);
    void onNewsPageUploadReady();

private:
    CartDialog* mDialog = nullptr;
    PrestaHandler* mClient = nullptr;
    QListWidget* mList = nullptr;
    QLabel* mEmptyLabel = nullptr;
    CartOrderTotalsWidget* mTotals = nullptr;
    // Set while this page waits for its own probe of the upload news page.
    bool mWaitingForUploadPage = false;
};
