/*
 * Checks the cart against the shop once the page is fully shown, then hands over to the page it
 * was given. checkCartItems() runs first, and validateOrder() follows only if the cart still has
 * lines. The success flags are not used to choose the way, so a failed step also leads on to the
 * next page.
 */
#include "order/CheckCartNavigationPage.h"

#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/PrestaHandler.h"
#include "order/WizardNavigationToolBar.h"
#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QVBoxLayout>

CheckCartNavigationPage::CheckCartNavigationPage(CartDialog* dialog, NavigationPage* next, NavigationWidget* stack,
                                                 NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mClient(new PrestaHandler(this))
    , mNextPage(next)
    , mDialog(dialog)
{
    // Kept out of sight during the check; showNextPage() shows it again before pushing it.
    if (next)
        next->hide();

    auto* view = new AutoScrollGraphicsView(this);
    view->setAlignment(Qt::AlignCenter);
    mScene = new QGraphicsScene(this);
    view->setScene(mScene);
    // Draws nothing itself and only carries the progress indicator in the scene.
    auto* area = new QGraphicsRectItem(view->sceneRect());
    area->setPen(Qt::NoPen);
    area->setBrush(Qt::transparent);
    mScene->addItem(area);
    mIndicator = new ProgressIndicator(area, this);
    mIndicator->show();
    mContentLayout->insertWidget(0, view, 4);

    connect(mClient, &PrestaHandler::checkCartItemsFinished, this, &CheckCartNavigationPage::onCheckCartItemsFinished,
            Qt::QueuedConnection);
    connect(mClient, &PrestaHandler::validateOrderFinished, this, &CheckCartNavigationPage::onValidateOrderFinished,
            Qt::QueuedConnection);

    toolBar->nextButton->setText(tr("Close"));
    toolBar->nextButton->hide();
}

QString CheckCartNavigationPage::title() const
{
    return tr("Check Online Cart");
}

bool CheckCartNavigationPage::backButtonEnabled() const
{
    return false;
}

void CheckCartNavigationPage::fullyShown()
{
    WizardNavigationPage::fullyShown();
    // Set before the request starts, so allowsClose() refuses from its first moment.
    mChecking = true;
    mClient->checkCartItems();
}

bool CheckCartNavigationPage::allowsClose() const
{
    return !mChecking;
}

void CheckCartNavigationPage::onCheckCartItemsFinished(bool success, bool showError)
{
    Q_UNUSED(success);
    Q_UNUSED(showError);
    mChecking = false;
    // The lines are read after the check, not before it, and an empty cart has nothing to
    // validate.
    if (!CartManager::sharedCartManager()->cartOrder()->items().isEmpty())
        mClient->validateOrder();
    else
        showNextPage();
}

void CheckCartNavigationPage::onValidateOrderFinished(bool success, bool showError, QString error)
{
    Q_UNUSED(success);
    Q_UNUSED(showError);
    Q_UNUSED(error);
    showNextPage();
}

void CheckCartNavigationPage::showNextPage()
{
    // The guarded pointer is null if no page was given or it has been destroyed meanwhile; nothing
    // is pushed then.
    if (!mNextPage)
        return;
    mNextPage->show();
    pushNewWidgetToNavigationStack(mNextPage, true);
}
