/*
 * Adds a tool bar to a start-screen page, hands its buttons out through accessors and routes their
 * clicks to virtual slots that are empty here, so a derived page reacts by overriding them. It
 * also builds the widget for the title bar's corner, where the start screen's mode and an open
 * project decide between cancelling and the cart. Cancelling either ends the start screen without
 * a document or, with nothing to return to, asks whether to quit. The start screen may be gone and
 * the document manager not set up, so both are tested before use.
 */
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include "controller/DocumentManager.h"
#include "startscreen/FullScreenStartScreenNavigationToolBar.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ToolBarCartButton.h"

#include <QMessageBox>
#include <QVBoxLayout>

FullScreenStartScreenNavigationPage::FullScreenStartScreenNavigationPage(StartScreenWidget* startScreen,
                                                                         NavigationWidget* stack,
                                                                         NavigationPage* previous)
    : NavigationPage(stack, previous)
    , mStartScreen(startScreen)
{
    // The bar has to exist before the connects below, because the button accessors go through
    // mToolBar.
    mToolBar = new FullScreenStartScreenNavigationToolBar(this);
    mToolBar->setObjectName(QStringLiteral("FullScreenStartScreenNavigationToolBar"));
    mContentLayout->setSpacing(0);
    mContentLayout->addWidget(mToolBar, 0);

    // The slots are virtual, so a click reaches the override of a derived page although the
    // connect names this class.
    connect(leftButton(), &QPushButton::clicked, this, &FullScreenStartScreenNavigationPage::onLeftButtonClicked);
    connect(rightButton(), &QPushButton::clicked, this, &FullScreenStartScreenNavigationPage::onRightButtonClicked);
    connect(middleButton(), &QPushButton::clicked, this, &FullScreenStartScreenNavigationPage::onMiddleButtonClicked);
}

FlatImageButton* FullScreenStartScreenNavigationPage::leftButton() const
{
    return mToolBar->leftButton();
}

HighlightButton* FullScreenStartScreenNavigationPage::middleButton() const
{
    return mToolBar->middleButton();
}

HighlightArrowButton* FullScreenStartScreenNavigationPage::rightButton() const
{
    return mToolBar->rightButton();
}

QHBoxLayout* FullScreenStartScreenNavigationPage::extraLayout() const
{
    return mToolBar->extraLayout();
}

// Each call creates a new widget without a parent, so the caller has to take ownership of it.
QWidget* FullScreenStartScreenNavigationPage::cornerWidget() const
{
    const bool projectOpen = DocumentManager::isInitialized() && DocumentManager::instance()->activeProject();
    if (mStartScreen && mStartScreen->currentMode() != StartScreenWidget::ApplicationStartMode && projectOpen) {
        auto* cancel = new SecondaryButton(tr("Cancel"));
        cancel->setObjectName(QStringLiteral("FullScreenStartScreenCancelButton"));
        connect(cancel, &QPushButton::clicked, this, [this] { cancelStartScreen(); });
        return cancel;
    }
    auto* cart = new ToolBarCartButton();
    cart->setObjectName(QStringLiteral("FullScreenStartScreenCartButton"));
    // The cart is the context object here, so the connection ends with the cart and not with the
    // page.
    connect(cart->button(), &QPushButton::clicked, cart, [] {
        if (DocumentManager::isInitialized())
            DocumentManager::instance()->onOpenCart();
    });
    return cart;
}

void FullScreenStartScreenNavigationPage::cancelStartScreen() const
{
    if (!mStartScreen)
        return;
    const bool projectOpen = DocumentManager::isInitialized() && DocumentManager::instance()->activeProject();
    // A start screen that reports success() can be left even when no project is active any more.
    if (mStartScreen->success() || projectOpen) {
        // The cast gives the null pointer a type, which selects the finish() that takes a
        // Document.
        mStartScreen->finish(static_cast<Document*>(nullptr));
        return;
    }
    // The project behind the screen was closed meanwhile: leaving now leaves nothing to show.
    const auto answer = QMessageBox::question(nullptr, tr("Really quit Application?"),
                                              tr("Application will be closed. Are you sure?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes && DocumentManager::isInitialized())
        Q_EMIT DocumentManager::instance()->quitApplication();
}

void FullScreenStartScreenNavigationPage::onLeftButtonClicked()
{
}

void FullScreenStartScreenNavigationPage::onRightButtonClicked()
{
}

void FullScreenStartScreenNavigationPage::onMiddleButtonClicked()
{
}

void FullScreenStartScreenNavigationPage::setRightButtonEnabled(bool enabled)
{
    rightButton()->setEnabled(enabled);
}
