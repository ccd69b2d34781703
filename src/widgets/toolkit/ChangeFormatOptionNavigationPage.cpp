/*
 * Puts the configurator on the navigation stack once this page is shown and explains the format
 * change in an overlay when the configurator has loaded. showEvent() merely schedules the push;
 * pushConfiguratorWhenIdle() waits until the stack is at rest with this page on top. Coming back
 * to this page shows it again and so pushes a new configurator. The overlay's closed callback and
 * the Close button both end the start screen without a document, while Next pushes another
 * configurator.
 */
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "controller/OverlayConfig.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatOptionWidgetOverlayWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int slideWaitInterval = 50;

// The widget's own top-level window is preferred; the document manager's main window is the
// fallback. The result is null when neither is a MainWindow, so callers must check it.
MainWindow* mainWindowOf(QWidget* widget)
{
    if (auto* window = qobject_cast<MainWindow*>(widget->window()))
        return window;
    if (DocumentManager::isInitialized())
        return qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    return nullptr;
}
} // namespace

ChangeFormatOptionNavigationPage::ChangeFormatOptionNavigationPage(StartScreenWidget* startScreen,
                                                                   MarketingProductType* type,
                                                                   NavigationWidget* stack, NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
    , mMarketingType(type)
{
    mContentLayout->insertWidget(0, new TransparentWidget(this), 1);
    rightButton()->setText(tr("Next"));
    leftButton()->setText(tr("Close"));
    leftButton()->show();
    connect(leftButton(), &QPushButton::clicked, this, &ChangeFormatOptionNavigationPage::onCloseClicked);
    connect(rightButton(), &QPushButton::clicked, this, &ChangeFormatOptionNavigationPage::onNextButtonClicked);
}

QString ChangeFormatOptionNavigationPage::title() const
{
    return tr("Change Format");
}

StartScreenOverlayContentWidget* ChangeFormatOptionNavigationPage::overlayContent() const
{
    return mOverlay.data();
}

StartScreenWebviewPage* ChangeFormatOptionNavigationPage::createConfiguratorPage()
{
    // A fresh page for each call; the caller has to push it or delete it.
    auto* page = new StartScreenWebviewPage(startScreenWidget(), navigationWidget(), this);
    page->initForMarketingType(mMarketingType);
    return page;
}

void ChangeFormatOptionNavigationPage::showEvent(QShowEvent* event)
{
    FullScreenStartScreenNavigationPage::showEvent(event);
    // The show comes in the middle of the stack's own push or pop; ours follows from the event loop.
    if (mPushPending)
        return;
    // The flag stays set until the push happens or is given up, so several show events in a row
    // lead to one configurator.
    mPushPending = true;
    QTimer::singleShot(0, this, &ChangeFormatOptionNavigationPage::pushConfiguratorWhenIdle);
}

void ChangeFormatOptionNavigationPage::pushConfiguratorWhenIdle()
{
    NavigationWidget* stack = navigationWidget();
    // The page may have been left or hidden before the timer fired. Clearing the flag lets the
    // next show try again.
    if (!stack || stack->currentPage() != this || !isVisible()) {
        mPushPending = false;
        return;
    }
    // The stack drops pushes while it slides.
    if (stack->animationIsRunning()) {
        // The flag remains set while this polls every 50 ms. With this page as context, the call
        // is dropped if the page is deleted meanwhile.
        QTimer::singleShot(slideWaitInterval, this, &ChangeFormatOptionNavigationPage::pushConfiguratorWhenIdle);
        return;
    }
    mPushPending = false;
    StartScreenWebviewPage* page = createConfiguratorPage();
    connect(page, &StartScreenWebviewPage::loadFinished, this, &ChangeFormatOptionNavigationPage::showExplanation);
    pushNewWidgetToNavigationStack(page, false);
}

void ChangeFormatOptionNavigationPage::showExplanation()
{
    MainWindow* window = mainWindowOf(this);
    if (!window)
        return;
    auto* explanation = new ChangeFormatOptionWidgetOverlayWidget(this);
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = false;
    config.fullSize = false;
    // The callback may run after the start screen is gone, so it holds a guarded pointer.
    QPointer<StartScreenWidget> startScreen(startScreenWidget());
    config.overlayClosedCallback = [startScreen] {
        if (startScreen)
            startScreen->finish(static_cast<Document*>(nullptr));
    };
    StartScreenOverlayContentWidget* content =
        window->showWidgetOverlay(explanation, OverlayIdentifier::ChangeFormatOption, config);
    mOverlay = content;
    // The explanation just reports its buttons; the two take different ways of closing the frame.
    connect(explanation, &ChangeFormatOptionWidgetOverlayWidget::onCancelClicked, content,
            &StartScreenOverlayContentWidget::performClose);
    connect(explanation, &ChangeFormatOptionWidgetOverlayWidget::onForwardClicked, content,
            &StartScreenOverlayContentWidget::onCloseOverlay);
}

void ChangeFormatOptionNavigationPage::onNextButtonClicked()
{
    StartScreenWebviewPage* page = createConfiguratorPage();
    // A push during a slide would be dropped and leave the page unused, so it is deleted here.
    if (!navigationWidget() || navigationWidget()->animationIsRunning()) {
        delete page;
        return;
    }
    pushNewWidgetToNavigationStack(page, true);
}

void ChangeFormatOptionNavigationPage::onCloseClicked()
{
    if (StartScreenWidget* startScreen = startScreenWidget())
        startScreen->finish(static_cast<Document*>(nullptr));
}
