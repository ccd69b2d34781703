/*
 * Lists the cart's lines as editable rows and leads from there to the upload. refresh() rebuilds
 * the whole list from the shared cart whenever the page is shown, a row was removed or the cart
 * was emptied. The next button starts a chain of answers: the maintenance check, then the probe of
 * the upload news page, then a new upload page on the navigation stack. Active maintenance ends
 * the chain with a warning and frees the button for another try.
 */
#include "order/CartViewNavigationPage.h"

#include "online/GoogleAnalyticsManager.h"
#include "online/NewsPageLoader.h"
#include "order/CartItem.h"
#include "order/CartItemWidget.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/CartOrderTotalsWidget.h"
#include "order/PrestaHandler.h"
#include "order/UploadNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

CartViewNavigationPage::CartViewNavigationPage(CartDialog* dialog, NavigationWidget* stack, NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mDialog(dialog)
    , mClient(new PrestaHandler(this))
{
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("CartViewListWidget"));
    mList->setSelectionMode(QAbstractItemView::NoSelection);
    mList->setResizeMode(QListView::Adjust);
    mList->setAutoScroll(true);
    mList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    mTotals = new CartOrderTotalsWidget(this);
    mEmptyLabel = new QLabel(tr("Your shopping cart is empty."), this);
    mEmptyLabel->setAlignment(Qt::AlignCenter);
    mEmptyLabel->setWordWrap(true);

    toolBar->leftButton->hide();
    toolBar->nextButton->setText(tr("Start Data Transfer"));

    mContentLayout->insertWidget(0, mList, 4);
    mContentLayout->insertWidget(1, mTotals, 0);
    mContentLayout->insertWidget(2, mEmptyLabel, 1);
    mContentLayout->setSpacing(0);

    // All parts stay hidden until the first refresh() knows whether the rows with their total or
    // the empty notice belong on the page.
    mList->hide();
    mTotals->hide();
    mEmptyLabel->hide();
    toolBar->hide();

    connect(NewsPageLoader::instance(), &NewsPageLoader::uploadReady, this, &CartViewNavigationPage::onNewsPageUploadReady);
    // This client belongs to the page alone, so its answers need no flag, unlike those of the
    // shared news page loader.
    connect(mClient, &PrestaHandler::checkMaintenanceFinished, this, &CartViewNavigationPage::onCheckMaintenanceFinished);
}

QString CartViewNavigationPage::title() const
{
    return tr("Upload List");
}

bool CartViewNavigationPage::backButtonEnabled() const
{
    return false;
}

QWidget* CartViewNavigationPage::cornerWidget() const
{
    // Each call makes a new button without a parent, so the caller has to place it in a widget or
    // delete it.
    auto* button = new FlatImageButton(tr("Empty List"));
    button->setObjectName(QStringLiteral("CartEmptyListButton"));
    connect(button, &QAbstractButton::clicked, this, &CartViewNavigationPage::onEmptyCartClicked);
    return button;
}

void CartViewNavigationPage::fullyShown()
{
    refresh();
    WizardNavigationPage::fullyShown();
}

void CartViewNavigationPage::refresh()
{
    mList->clear();
    const QList<CartItem*> items = CartManager::sharedCartManager()->cartOrder()->items();
    for (CartItem* item : items) {
        auto* row = new QListWidgetItem;
        CartItemWidget* widget = item->widget(true);
        // Queued: the row that asks for the rebuild is among the widgets it deletes.
        connect(widget, &CartItemWidget::cartItemRemoved, this, &CartViewNavigationPage::refresh, Qt::QueuedConnection);
        // The list does not size a row by its embedded widget, so the hint is copied to the row.
        // The row must be in the list before setItemWidget(), which finds it by its index and then
        // takes over the widget.
        row->setSizeHint(widget->sizeHint());
        mList->addItem(row);
        mList->setItemWidget(row, widget);
    }
    const bool hasItems = !items.isEmpty();
    mList->setVisible(hasItems);
    toolBar->nextButton->setEnabled(hasItems);
    mTotals->setVisible(hasItems);
    if (hasItems)
        mTotals->calculateTotals();
    mEmptyLabel->setVisible(!hasItems);
    toolBar->show();
}

void CartViewNavigationPage::onEmptyCartClicked()
{
    QMessageBox box(QMessageBox::Question, tr("remove all positions"),
                    tr("Do you want to delete all the positions from the cart?"), QMessageBox::Yes | QMessageBox::No);
    // Enter picks No, and only an explicit Yes goes on, so dismissing the box keeps the cart.
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                  QStringLiteral("RemoveAllFromUploadlist"), QString(), -1);
    CartManager::sharedCartManager()->clearCart();
    // The removed items are freed later by the event loop, so the old rows still have live items
    // until this rebuild drops them.
    refresh();
}

void CartViewNavigationPage::onNextButtonClicked()
{
    toolBar->nextButton->setProgressRunning(true);
    // Disabled so that a second click cannot start another check during this one.
    toolBar->nextButton->setEnabled(false);
    mClient->checkMaintenance();
}

void CartViewNavigationPage::onCheckMaintenanceFinished(bool isMaintenanceActive, QString message)
{
    if (!isMaintenanceActive) {
        // Set before the probe starts, so that even an immediate answer is taken as this page's
        // own.
        mWaitingForUploadPage = true;
        NewsPageLoader::instance()->checkNewsPageUploadAvailable();
        return;
    }
    showPlainMessage(QMessageBox::Warning, tr("Server Maintenance"),
                     message.isEmpty() ? tr("Server Maintenance is active. Please try again later.") : message);
    toolBar->nextButton->setProgressRunning(false);
    toolBar->nextButton->setEnabled(true);
}

void CartViewNavigationPage::onNewsPageUploadReady()
{
    // A probe started elsewhere never moves this page on.
    if (!mWaitingForUploadPage)
        return;
    // Cleared before the push, so a further uploadReady cannot put a second upload page on the
    // stack.
    mWaitingForUploadPage = false;
    toolBar->nextButton->setProgressRunning(false);
    toolBar->nextButton->setEnabled(true);
    pushNewWidgetToNavigationStack(new UploadNavigationPage(navigationWidget(), this), true);
}
