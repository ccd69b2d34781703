/*
 * Slides the start screen in and out over its parent and runs one flow at a time on it, from the
 * first page to a result. The mode, set before a slide ends, decides which page showFirstPage puts
 * on a freshly built navigation stack. Pages end the flow through finish, which stores a document,
 * file path or links and then runs the callback kept by start; the callback has to read the result
 * before cleanup clears it. The menus are disabled while a stack stands and enabled again by
 * cleanup or the destructor. At application start, consent to analytics and the update check
 * follow after a delay.
 */
#include "startscreen/StartScreenWidget.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "controller/OverlayConfig.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/NewsPageLoader.h"
#include "order/CartManager.h"
#include "platform/PlatformFunctions.h"
#include "platform/Updater.h"
#include "startscreen/GoogleAnalyticsOverlayWidget.h"
#include "startscreen/StartImageFillLoadingNaviagtionPage.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>

#include <utility>

namespace {
// In milliseconds, like the delay below.
constexpr int slideDuration = 400;
constexpr int startupDelayMs = 1000;
constexpr int brightStyleId = 3;

// Does nothing until the document manager is initialised, so it can be called at any stage, the
// destructor included.
void setMenusEnabled(bool enabled)
{
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->setMenuBarEnabled(enabled);
}

Project *activeProject()
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
}

// Null as well if the manager's main window is of another class, since qobject_cast checks the
// type.
MainWindow *documentManagerMainWindow()
{
    return DocumentManager::isInitialized() ? qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow())
                                            : nullptr;
}

// The first marketing type whose groups hold the project's product group.
MarketingProductType *marketingTypeOf(Project *project)
{
    // Project, product and group may each be missing; any gap ends in a null type, which
    // createFirstPage answers by ending the flow.
    ProductGroup *group = project && project->product() ? project->product()->productGroup() : nullptr;
    if (!group)
        return nullptr;
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        if (type->productGroups().contains(group))
            return type;
    }
    return nullptr;
}
}

StartScreenWidget::StartScreenWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    GuiBase::applyCustomStyle(this);
    // The start screen keeps the bright look whatever style the workspace has.
    const QString bright = ApplicationStyleLoader::instance()->applicationStyle(brightStyleId).styleSheet;
    // An empty style sheet is not applied, so that the custom style set above stays in force.
    if (!bright.isEmpty())
        setStyleSheet(bright);
}

StartScreenWidget::~StartScreenWidget()
{
    // buildNavigationWidget may have disabled the menus, and a screen destroyed in the middle of a
    // flow would otherwise leave them so.
    setMenusEnabled(true);
    stopAnimation();
    removeNavigationWidget();
}

// The position is stored and applied together, because startAnimation takes the stored one as its
// starting point and compares it with the target.
void StartScreenWidget::setCurrentPos(const QPoint &pos)
{
    mCurrentPos = pos;
    move(pos);
}

void StartScreenWidget::showWidget(StartScreenWidgetMode mode, std::function<void()> callback)
{
    // Set before the slide starts, because showFirstPage reads the mode when the slide ends.
    mMode = mode;
    startAnimation(true, std::move(callback));
    // The web engine starts while the screen slides in, so that the first page, built after the
    // slide, need not wait for it; later calls find it running. It starts on the slide's first
    // step: the slide's clock then runs on while the engine starts, where a start before that
    // step held the whole slide back by as long.
    auto *slide = mAnimation ? qobject_cast<QVariantAnimation *>(mAnimation->animationAt(0)) : nullptr;
    // There is no slide if the screen is already in place. The connection serves once, so only the
    // first step of the slide triggers the engine.
    if (slide)
        connect(slide, &QVariantAnimation::valueChanged, this, [] { (void)QWebEngineProfile::defaultProfile(); },
                Qt::SingleShotConnection);
}

void StartScreenWidget::hideWidget(std::function<void()> callback)
{
    // The flow is put away: a later finish, with no flow running, must not run its end.
    mFinishCallback = nullptr;
    startAnimation(false, std::move(callback));
}

// A slide stopped here never emits finished, so neither its callback nor its closing steps run. An
// end still waiting for the flow to start is forgotten too.
void StartScreenWidget::stopAnimation()
{
    mSlidingIn = false;
    mFinishPending = false;
    if (!mAnimation)
        return;
    mAnimation->stop();
    // Deleted through the event loop, because this can be called from within the animation's own
    // finished signal.
    mAnimation->deleteLater();
    mAnimation = nullptr;
}

// Slides from wherever the screen now stands, so a slide interrupted halfway turns back from there
// without a jump.
void StartScreenWidget::startAnimation(bool show, std::function<void()> callback)
{
    QPoint target = mCurrentPos;
    // The hidden place lies at the parent's lower edge: (0, 799) for a parent 800 high, since
    // QRect::bottom is top plus height minus one. Without a parent the target stays the current
    // position.
    if (parentWidget())
        target = show ? QPoint(0, 0) : QPoint(0, parentWidget()->rect().bottom());
    // The callback belongs to the end of a slide; where no slide is needed it is not called.
    if (target == mCurrentPos)
        return;
    stopAnimation();
    mAnimation = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "mCurrentPos", mAnimation);
    slide->setDuration(slideDuration);
    slide->setStartValue(mCurrentPos);
    slide->setEndValue(target);
    slide->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    mAnimation->addAnimation(slide);
    // Has to follow stopAnimation, which clears the flag.
    mSlidingIn = show;
    QParallelAnimationGroup *group = mAnimation;
    // The callback runs before the first page is built or the screen is cleaned up. When hiding,
    // it can therefore still read the result that cleanup drops; when showing, it can call start
    // before a page has the chance to finish.
    connect(group, &QParallelAnimationGroup::finished, this, [this, group, show, callback] {
        if (mAnimation == group)
            mSlidingIn = false;
        if (callback)
            callback();
        if (show)
            showFirstPage();
        else
            cleanup();
        // The callback or cleanup may already have stopped this group, or begun another slide.
        // Only a group that is still the current one is released here.
        if (mAnimation == group) {
            mAnimation = nullptr;
            group->deleteLater();
        }
    });
    mAnimation->start();
}

// Begins a flow: clears the document and path of the last one, keeps the callback and shows the
// screen.
void StartScreenWidget::start(std::function<void()> callback)
{
    // An end asked for while the screen slid in keeps its result and ends the flow at once.
    const bool endAtOnce = std::exchange(mFinishPending, false);
    if (!endAtOnce) {
        mResultDocument = nullptr;
        mResultFilePath.clear();
    }
    // Stored before the early end below, which needs it in order to run it.
    mFinishCallback = std::move(callback);
    setVisible(true);
    if (endAtOnce)
        runFinishCallback();
}

// Switches a screen that is already in place to another flow. cleanup drops the old pages and
// results, and the first page is then built for the mode just set.
void StartScreenWidget::setCurrentMode(StartScreenWidgetMode mode)
{
    mMode = mode;
    cleanup();
    showFirstPage();
}

// Only remembers the link. showFirstPage hands it to the news page once that exists, so this has
// to be called before the first page is built.
void StartScreenWidget::setZARNLink(const QUrl &url)
{
    mPendingLink = url;
    mMode = NewsLinkMode;
}

void StartScreenWidget::runFinishCallback()
{
    // While the screen slides in its flow has not started and keeps no end yet: a document
    // added meanwhile would otherwise find the screen built over it once the slide ends.
    if (!mFinishCallback && mSlidingIn) {
        // start picks this up and ends the flow as soon as it has its callback. If the slide is
        // stopped first, the request lapses.
        mFinishPending = true;
        return;
    }
    // Dropped before the call: a callback that starts the next flow may store a new one.
    std::function<void()> callback = std::move(mFinishCallback);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly. A second
    // finish then finds no callback and does nothing more.
    mFinishCallback = nullptr;
    if (callback)
        callback();
}

// The result is stored first, so that the callback can ask for it. A null document is allowed and
// ends the flow without a result.
void StartScreenWidget::finish(Document *document)
{
    mResultDocument = document;
    runFinishCallback();
}

void StartScreenWidget::finish(const QList<LinkInformation> &links)
{
    mResultLinks = links;
    runFinishCallback();
}

void StartScreenWidget::finish(const QString &filePath)
{
    mResultFilePath = filePath;
    runFinishCallback();
}

// A link clicked in the news is only passed on as a signal; the flow goes on.
void StartScreenWidget::finish(const QUrl &url)
{
    Q_EMIT newsScreenLinkClicked(url);
}

// One kind of result is enough. After finish with a null document, and with no path or links set,
// this is false.
bool StartScreenWidget::success() const
{
    return mResultDocument || !mResultFilePath.isEmpty() || !mResultLinks.isEmpty();
}

NavigationWidget *StartScreenWidget::navigationWidget() const
{
    return mNavigationWidget.data();
}

// Null while no stack exists, such as before the slide in has ended or after cleanup.
NavigationPage *StartScreenWidget::currentPage() const
{
    return mNavigationWidget ? mNavigationWidget->currentPage() : nullptr;
}

void StartScreenWidget::removeNavigationWidget()
{
    if (!mNavigationWidget)
        return;
    // Pages may be inside their own handlers: they go through the event loop.
    mNavigationWidget->hide();
    mNavigationWidget->deleteLater();
    // Cleared at once, so that currentPage and the next build don't meet the old stack while it
    // waits for its deletion.
    mNavigationWidget = nullptr;
}

// Returns the screen to its state between flows. Results are lost here, so they have to be read
// earlier.
void StartScreenWidget::cleanup()
{
    setMenusEnabled(true);
    stopAnimation();
    removeNavigationWidget();
    mLayout = nullptr;
    mResultLinks.clear();
    mResultDocument = nullptr;
    mResultFilePath.clear();
}

// In news mode the news is the whole flow, so the skip is only signalled. Otherwise the product
// page takes its place, provided the news is still the current and only page.
void StartScreenWidget::skipNewsPage(NavigationPage *news)
{
    if (mMode == NewsPageMode) {
        Q_EMIT newsPageSkipped();
        return;
    }
    // A news page the user has left behind stays as it is.
    if (!news || !mNavigationWidget || mNavigationWidget->currentPage() != news || mNavigationWidget->count() != 1)
        return;
    // The old stack, a slide of it included, goes through the event loop.
    buildNavigationWidget();
    mNavigationWidget->push(new StartScreenWebviewPage(this, mNavigationWidget, nullptr), false);
}

void StartScreenWidget::buildNavigationWidget()
{
    removeNavigationWidget();
    // A widget takes only one layout, so the old one has to go before a new one is set. Deleting a
    // layout doesn't delete the widgets it arranged.
    delete layout();
    mNavigationWidget = new NavigationWidget(this);
    mNavigationWidget->setObjectName(QStringLiteral("StartScreenNavigationWidget"));
    mNavigationWidget->setElidedTextWidth(1000);
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    mLayout->addWidget(mNavigationWidget);
    // A child created after its parent became visible stays hidden until it is shown explicitly.
    mNavigationWidget->show();
    setMenusEnabled(false);
}

// Runs when the slide in ends, or directly from setCurrentMode. The stack is built first because
// the pages receive it in their constructors.
void StartScreenWidget::showFirstPage()
{
    buildNavigationWidget();

    if (mMode == ApplicationStartMode) {
        runApplicationStartChecks();
    } else {
        bool endAtOnce = false;
        if (NavigationPage *page = createFirstPage(&endAtOnce))
            mNavigationWidget->push(page, true);
        // Nothing to show here: an empty stack has no corner button, so no way out; the flow ends.
        if (endAtOnce)
            finish(static_cast<Document *>(nullptr));
    }

    // Reset only after the first page has been made, so the flag still stands while that page is
    // built.
    if (UserDefault::folvaneCrashed())
        UserDefault::setFolvaneCrashed(false);

    // Comes after the push, since the news page is found as the stack's current page.
    if (mMode == NewsLinkMode) {
        if (auto *news = qobject_cast<StartScreenNewspage *>(currentPage()))
            news->checkUrl(mPendingLink);
    }
}

// Makes the page for the mode without pushing it. endAtOnce is only ever set to true, so the
// caller starts it at false; it is set where a mode needs an open project, or its marketing type,
// and there is none.
NavigationPage *StartScreenWidget::createFirstPage(bool *endAtOnce)
{
    NavigationWidget *stack = mNavigationWidget;
    switch (mMode) {
    case ApplicationStartMode:
        if (NewsPageLoader::instance()->newsPageAvailable())
            return new StartScreenNewspage(this, stack, nullptr);
        return new StartScreenWebviewPage(this, stack, nullptr);
    case NewProjectMode:
    case AddThemePackProjectMode:
        return new StartScreenWebviewPage(this, stack, nullptr);
    case FormatChangeMode:
    case CopyThemePackProjectMode: {
        MarketingProductType *type = marketingTypeOf(activeProject());
        if (!type) {
            *endAtOnce = true;
            return nullptr;
        }
        return new ChangeFormatOptionNavigationPage(this, type, stack, nullptr);
    }
    case ImageFillMode: {
        Project *project = activeProject();
        if (!project) {
            *endAtOnce = true;
            return nullptr;
        }
        return new StartImageFillLoadingNaviagtionPage(this, project, stack, nullptr);
    }
    case NewsPageMode:
    case NewsLinkMode:
        return new StartScreenNewspage(this, stack, nullptr);
    case ProductOptionChangeMode: {
        Project *project = activeProject();
        if (!project || !project->product()) {
            *endAtOnce = true;
            return nullptr;
        }
        auto *page = new StartScreenWebviewPage(this, stack, nullptr);
        // Done before the page is handed back, so that it is tied to the project's product by the
        // time it is pushed.
        page->initForProductOptionChange(project->product());
        return page;
    }
    }
    return nullptr;
}

// Used in application start mode in place of the plain push. The resume message for the cart comes
// before the first page, and the disk image hint after it.
void StartScreenWidget::runApplicationStartChecks()
{
    const bool fromDiskImage = isStartingFromDMG();
    DocumentManager::logSystemInformation();

    CartManager::sharedCartManager()->showResumeMessageBox(this);

    // Needed only for the call: in this mode createFirstPage returns a page and doesn't set it.
    bool endAtOnce = false;
    if (NavigationPage *page = createFirstPage(&endAtOnce))
        mNavigationWidget->push(page, true);

    if (fromDiskImage && DocumentManager::isInitialized())
        DocumentManager::instance()->showStartFromDMGHint();

    QPointer<StartScreenWidget> self(this);
    if (UserDefault::googleAnalyticsAllowed()) {
        // With consent already given, the theme pack version skips the start events and the update
        // check.
        if (ApplicationDefault::isThemePackVersion())
            return;
        QTimer::singleShot(startupDelayMs, Qt::PreciseTimer, this, [self] {
            if (self)
                self->finishStartup();
        });
        return;
    }
    // Without consent the overlay is asked for instead, and finishStartup has to wait for its
    // answer.
    QTimer::singleShot(startupDelayMs, Qt::PreciseTimer, this, [self] {
        if (self)
            self->showConsentOverlay();
    });
}

// Asks for consent to analytics in an overlay on the main window. Without such a window nothing is
// asked.
void StartScreenWidget::showConsentOverlay()
{
    MainWindow *window = documentManagerMainWindow();
    if (!window)
        return;
    auto *overlay = new GoogleAnalyticsOverlayWidget(this);
    QPointer<GoogleAnalyticsOverlayWidget> guardedOverlay(overlay);
    QPointer<StartScreenWidget> self(this);
    QPointer<MainWindow> guardedWindow(window);
    OverlayConfig config;
    // With the close button and the click on the backdrop switched off, the overlay's own next
    // button is connected below as the way to close it.
    config.closeButtonVisible = false;
    config.backdropClickEnabled = false;
    config.fullSize = false;
    config.overlayClosedCallback = [guardedOverlay, self, guardedWindow] {
        // The callback may run after the widgets have gone, hence the guarded pointers. An overlay
        // that no longer exists counts as a refusal.
        const bool agreed = guardedOverlay && guardedOverlay->enableGoogleAnalytics();
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                      agreed ? QStringLiteral("TrackMe")
                                                             : QStringLiteral("DoNotTrackMe"),
                                                      QString(), -1);
        if (DocumentManager::isInitialized())
            DocumentManager::instance()->setGooleAnalyticsAllowed(agreed);
        if (!agreed) {
            // The program is used only with the consent.
            QCoreApplication::quit();
            return;
        }
        if (guardedWindow)
            guardedWindow->resetBlurCache();
        // The same rule as for consent given earlier: the theme pack version ends here, the others
        // go on to finishStartup after the delay.
        if (ApplicationDefault::isThemePackVersion() || !self)
            return;
        QTimer::singleShot(startupDelayMs, Qt::PreciseTimer, self.data(), [self] {
            if (self)
                self->finishStartup();
        });
    };
    StartScreenOverlayContentWidget *content = window->showWidgetOverlay(overlay, OverlayIdentifier::GoogleAnalytics,
                                                                         config);
    if (content)
        connect(overlay, &GoogleAnalyticsOverlayWidget::onNextButtonClicked, content,
                &StartScreenOverlayContentWidget::performClose);
}

// Reports the system and the program version, then starts the update check. It is reached only
// with consent, given earlier or in the overlay.
void StartScreenWidget::finishStartup()
{
    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    const auto app = GoogleAnalyticsManager::App;
    analytics->sendEvent(app, QStringLiteral("QSysInfoPrettyProductName"), QSysInfo::prettyProductName(), -1);
    analytics->sendEvent(app, QStringLiteral("QSysInfoProductType"), QSysInfo::productType(), -1);
    analytics->sendEvent(app, QStringLiteral("QSysInfoProductVersion"), QSysInfo::productVersion(), -1);
    analytics->sendEvent(app, QStringLiteral("QSysInfoCurrentCpuArchitecture"), QSysInfo::currentCpuArchitecture(),
                         -1);
    analytics->sendEvent(app, QStringLiteral("QSysInfoKernelType"), QSysInfo::kernelType(), -1);
    analytics->sendEvent(app, QStringLiteral("QSysInfoKernelVersion"), QSysInfo::kernelVersion(), -1);
    analytics->sendEvent(app, QStringLiteral("Start"), Version::applicationVersion().toString(), -1);
    // Queued, so the check runs from the event loop of the updater's thread and not within this
    // call.
    QMetaObject::invokeMethod(
        Updater::instance(), [] { Updater::instance()->checkForUpdates(true); }, Qt::QueuedConnection);
}
