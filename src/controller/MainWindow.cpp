/*
 * Builds the main window from layers that share grid cells: workspaces, start screen, blur,
 * overlays and progress display. Start-screen flows pass through one routine that shows the
 * screen, waits for a choice, applies a quit rule, hides the screen and then hands the result on,
 * mostly to DocumentManager. Signals from DocumentManager keep the workspace stack in step with
 * the open projects. Closing normally takes two passes: the first asks, saves the geometry and
 * starts the clean-up, and the second, triggered when the clean-up is done, closes the window and
 * exits.
 */
#include "controller/MainWindow.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "startscreen/SystemPreferencesOverlayWidget.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "widgets/toolkit/FolvaneBlurEffect.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/PopoverWatcher.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QWindowStateChangeEvent>

#include <QOpenGLWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// Where the platform renders through OpenGL, the start page's web view draws into a texture, and
// such a child turns its window's flushing over to OpenGL. A window already shown is then made
// anew: it would map twice, losing its placement and what was sent to the first one. A hidden
// OpenGL child made before the window exists has it made that way once.
void prepareForWebViews(QWidget *window)
{
    const QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    // Both capabilities are required; a platform lacking either one gets no marker.
    if (!platform->hasCapability(QPlatformIntegration::RhiBasedRendering)
        || !platform->hasCapability(QPlatformIntegration::OpenGL))
        return;
    // No member keeps the marker. It stays hidden and is deleted with its parent window.
    auto *marker = new QOpenGLWidget(window);
    marker->setObjectName(QStringLiteral("webViewSurfaceMarker"));
    marker->hide();
}

} // namespace

// documentManager may be null. The window is then built without the manager's connections, and the
// other methods test the pointer before they use it.
MainWindow::MainWindow(DocumentManager *documentManager)
    : QMainWindow(nullptr)
    , mDocumentManager(documentManager)
    , mPlatformManager(this)
{
    mEffectWidget = new TransparentWidget(this);
    mEffectWidget->setObjectName(QStringLiteral("MainWindowEffectWidget"));
    auto *effectLayout = new QGridLayout(mEffectWidget);
    effectLayout->setContentsMargins(0, 0, 0, 0);
    mStartBlurEffect = new FolvaneBlurEffect(mEffectWidget, nullptr);
    mStartBlurEffect->setObjectName(QStringLiteral("MainWindowmStartBlurEffect"));
    mStartBlurEffect->hide();
    mProjectWidgetStack = new QStackedWidget(mEffectWidget);
    mProjectWidgetStack->setObjectName(QStringLiteral("projectWidgetStack"));
    effectLayout->addWidget(mProjectWidgetStack, 0, 0);
    mStartScreenWidget = new StartScreenWidget(mEffectWidget);
    mStartScreenWidget->setObjectName(QStringLiteral("MainWindowmStartScreenWidget"));
    mStartScreenWidget->hide();
    // The start screen shares cell 0, 0 with the workspace stack, so it lies over the workspaces
    // when shown and they need not be removed.
    effectLayout->addWidget(mStartScreenWidget, 0, 0);

    auto *mainContent = new QWidget(this);
    mainContent->setObjectName(QStringLiteral("MainWindowMainContent"));
    auto *mainLayout = new QGridLayout(mainContent);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mImageDetailOverlayWidget = new ImageDetailOverlayWidget(this);
    mImageDetailOverlayWidget->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mImageDetailOverlayWidget->hide();
    // Queued, so the repaint runs from the event loop and not inside the overlay's own update.
    connect(mImageDetailOverlayWidget, &ImageDetailOverlayWidget::contentUpdated, this,
            &MainWindow::onContentUpdated, Qt::QueuedConnection);
    connect(mImageDetailOverlayWidget, &ImageDetailOverlayWidget::closeOverlay, this, &MainWindow::closeOverlays);

    mStartScreenOverlayWidget = new StartScreenOverlayWidget(this);
    mStartScreenOverlayWidget->setObjectName(QStringLiteral("ImageDetailOverlayWidget"));
    mStartScreenOverlayWidget->hide();
    mProgressOverlayWidget = new ProgressOverlayWidget(this);
    mProgressOverlayWidget->hide();
    connect(mStartScreenOverlayWidget, &StartScreenOverlayWidget::closeOverlay, this, &MainWindow::closeOverlays);

    // Later layers cover the earlier ones.
    mainLayout->addWidget(mEffectWidget, 0, 0);
    mainLayout->addWidget(mStartBlurEffect, 0, 0);
    mainLayout->addWidget(mImageDetailOverlayWidget, 0, 0);
    mainLayout->addWidget(mStartScreenOverlayWidget, 0, 0);
    mainLayout->addWidget(mProgressOverlayWidget, 0, 0);
    setCentralWidget(mainContent);
    GuiBase::applyCustomStyle(mainContent);
    GuiBase::applyStyleSheet(mainContent);

    prepareForWebViews(this);
    restoreGeomentryAndStates();
    // A filter on the application object sees the events of the other widgets too, which lets
    // eventFilter() suppress tooltips throughout the application.
    qApp->installEventFilter(this);

    connect(qApp, &QCoreApplication::aboutToQuit, mStartScreenWidget, &StartScreenWidget::cleanup);
    if (mDocumentManager) {
        // Queued because applyQuitRule() emits this signal in the middle of a flow. close() then
        // runs after that step has returned.
        connect(mDocumentManager, &DocumentManager::quitApplication, this, &QWidget::close, Qt::QueuedConnection);
        connect(mDocumentManager, &DocumentManager::projectAdded, this, &MainWindow::onDocumentManagerProjectAdded);
        connect(mDocumentManager, &DocumentManager::willRemoveProject, this,
                &MainWindow::onDocumentManagerWillRemoveProject);
        connect(mDocumentManager, &DocumentManager::activeProjectChanged, this,
                &MainWindow::onDocumentManagerActiveProjectChanged);
        connect(mDocumentManager, &DocumentManager::onCleanupDone, this, &MainWindow::onCleanupDone,
                Qt::QueuedConnection);
    }
    // Queued because applyNewProjectResult() emits this while the old flow is still ending. The
    // new flow must not begin before the old one has hidden and cleaned up the start screen.
    connect(this, &MainWindow::openStartScreen, this, &MainWindow::onOpenStartScreen, Qt::QueuedConnection);
}

MainWindow::~MainWindow()
{
    // The start screen gives the menu entries back to the window as it goes. Among the children,
    // after the window has dropped its entries, that would leave them tied to a deleted window.
    delete mStartScreenWidget;
    // Several methods test this pointer, so it must not dangle while the rest of the window is
    // destroyed.
    mStartScreenWidget = nullptr;
}

// Overlays

StartScreenOverlayContentWidget *MainWindow::showWidgetOverlay(QWidget *content, const QString &overlayID,
                                                               OverlayConfig config)
{
    auto *wrapper = new StartScreenOverlayContentWidget(content, overlayID, this);
    wrapper->setCloseButtonVisible(config.closeButtonVisible);
    wrapper->setBackdropClickEnabled(config.backdropClickEnabled);
    wrapper->setFullSize(config.fullSize);
    // The lambda copies config, so the callback stays valid after this method returns. An unset
    // callback is not connected, since calling an empty std::function throws.
    if (config.fullyShownCallback)
        connect(wrapper, &StartScreenOverlayContentWidget::fullyShown, this, [config] { config.fullyShownCallback(); });
    if (config.overlayClosedCallback)
        connect(wrapper, &StartScreenOverlayContentWidget::overlayClosed, this,
                [config] { config.overlayClosedCallback(); });
    resetBlurCache();
    mStartBlurEffect->show();
    mStartScreenOverlayWidget->show();
    mStartScreenOverlayWidget->raise();
    // The overlay has just been raised above its siblings, so the progress display must be raised
    // again to stay on top.
    mProgressOverlayWidget->raise();
    mStartScreenOverlayWidget->prepareForWidget(wrapper, true);
    return wrapper;
}

QWidget *MainWindow::currentOverlayContent() const
{
    return mStartScreenOverlayWidget->currentContent();
}

// Called whenever the content behind the blur may have changed: when overlays open or close, on a
// resize and after a content update.
void MainWindow::resetBlurCache()
{
    mStartBlurEffect->resetCacheImage();
}

// Serves the closeOverlay signal of both overlays. Whichever one sends it, both are hidden
// together with the blur, so no blur stays behind without an overlay. The progress display is left
// alone.
void MainWindow::closeOverlays()
{
    resetBlurCache();
    mStartBlurEffect->hide();
    mImageDetailOverlayWidget->hide();
    resetBlurCache();
    mStartScreenOverlayWidget->hide();
}

void MainWindow::closeOrShowImageOverlay(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url)
{
    resetBlurCache();
    // Acts as a toggle: when the overlay is already open, project, grid and url are ignored.
    // Hiding it is left to closeOverlays(), which is connected to the overlay's closeOverlay
    // signal.
    if (!mImageDetailOverlayWidget->isHidden()) {
        mImageDetailOverlayWidget->startAnimation(false);
        return;
    }
    showImageDetailsForUrl(project, grid, url);
}

void MainWindow::showImageDetailsForUrl(QPointer<Project> project, QPointer<GridGraphics> grid, const QUrl &url)
{
    resetBlurCache();
    mStartBlurEffect->show();
    mImageDetailOverlayWidget->show();
    mImageDetailOverlayWidget->raise();
    mProgressOverlayWidget->raise();
    mImageDetailOverlayWidget->prepareForImage(project, grid, url, true);
}

void MainWindow::closeOrShowSettingsPreferencesOverlay()
{
    resetBlurCache();
    // An open image overlay takes precedence. This call then only starts its closing animation,
    // and the preferences open on a later call, once it is hidden.
    if (!mImageDetailOverlayWidget->isHidden()) {
        mImageDetailOverlayWidget->startAnimation(false);
        return;
    }
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    config.fullSize = false;
    showWidgetOverlay(new SystemPreferencesOverlayWidget(this), OverlayIdentifier::SystemPreferences, config);
}

void MainWindow::onContentUpdated()
{
    resetBlurCache();
    // repaint() draws at once, where update() would only schedule it, so the cache has to be reset
    // first.
    repaint();
}

bool MainWindow::isProgressOverlayVisible() const
{
    return mProgressOverlayWidget->isVisible();
}

// Start-screen flows

void MainWindow::runStartScreenFlow(int mode, bool updateSettingsMenu, bool resetBlurOnShown, QuitRule quitRule,
                                    std::function<void()> beforeHide, std::function<void()> resultRule,
                                    const QUrl &link)
{
    // Control passes through three callbacks: onShown starts the page, onFinished applies the quit
    // rule and beforeHide, and onHidden applies resultRule and cleans up. Each returns at once if
    // the window or the start screen has been deleted meanwhile.
    if (updateSettingsMenu && mDocumentManager)
        mDocumentManager->updateSettingsMenu();
    // In a window 800 pixels high the screen starts at y = 799, so only its top row lies inside
    // the window before showWidget() takes over.
    mStartScreenWidget->setCurrentPos(QPoint(0, height() - 1));
    mStartScreenWidget->show();
    mStartScreenWidget->raise();
    if (!link.isEmpty())
        mStartScreenWidget->setZARNLink(link);

    // The clean-up at quit may delete the start screen before a callback runs.
    QPointer<MainWindow> window(this);
    QPointer<StartScreenWidget> startScreen(mStartScreenWidget);
    // resultRule has to run before cleanup(), because it still reads the result from the start
    // screen. It may also open documents, so the pointer is tested once more after it.
    auto onHidden = [window, startScreen, resultRule] {
        if (!window || !startScreen)
            return;
        startScreen->hide();
        if (resultRule)
            resultRule();
        if (startScreen)
            startScreen->cleanup();
    };
    // The handler must be able to pass itself to start() again, so it lives in a shared function
    // that refers to itself. It captures a weak pointer, because a strong one would form a cycle
    // and never be freed.
    auto onFinished = std::make_shared<std::function<void()>>();
    *onFinished = [window, startScreen, quitRule, beforeHide, onHidden, weak = std::weak_ptr(onFinished)] {
        if (!window || !startScreen)
            return;
        if (!window->applyQuitRule(quitRule)) {
            // The user stays: the screen keeps its page and the next choice ends the flow again.
            if (auto again = weak.lock())
                startScreen->start(*again);
            return;
        }
        // The screen still covers the workspaces here, so changes made by beforeHide happen
        // beneath it. resultRule waits until the screen is hidden.
        if (beforeHide)
            beforeHide();
        startScreen->hideWidget(onHidden);
    };
    auto onShown = [window, startScreen, resetBlurOnShown, onFinished] {
        if (!window || !startScreen)
            return;
        if (resetBlurOnShown)
            window->resetBlurCache();
        // The flow's own copy keeps the shared function alive until it has run.
        startScreen->start([onFinished] { (*onFinished)(); });
    };
    // mode travels as a plain int and has to hold a StartScreenWidgetMode value.
    mStartScreenWidget->showWidget(static_cast<StartScreenWidget::StartScreenWidgetMode>(mode), onShown);
}

// Tells the flow whether it may hide the start screen: true lets it go on, false keeps the screen.
// The rule only counts when the user left without success and no project is active. Cancelling
// with a project open in the background therefore returns true without a question.
bool MainWindow::applyQuitRule(QuitRule rule)
{
    const bool projectActive = mDocumentManager && mDocumentManager->activeProject();
    if (rule == QuitRule::None || mStartScreenWidget->success() || projectActive)
        return true;
    // The signal only queues close(), so the flow goes on and hides the screen in the meantime.
    if (rule == QuitRule::QuitAtOnce) {
        if (mDocumentManager)
            Q_EMIT mDocumentManager->quitApplication();
        return true;
    }
    QMessageBox box(QMessageBox::Question, tr("Really quit Application?"),
                    tr("Application will be closed. Are you sure?"), QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Any answer but Yes keeps the application running and returns the user to the start screen.
    if (box.exec() != QMessageBox::Yes)
        return false;
    if (mDocumentManager)
        Q_EMIT mDocumentManager->quitApplication();
    // The window closes; the start screen stays where it is until then.
    return false;
}

// A successful start screen leaves either a document or a file path, and the document is looked at
// first.
void MainWindow::applyNewProjectResult()
{
    if (!mDocumentManager || !mStartScreenWidget->success())
        return;
    if (Document *document = mStartScreenWidget->resultDocument()) {
        // Taken before addDocument(), so the list holds the projects that were open beforehand.
        // The comparison in the loop covers a result that was already among them.
        const QList<Project *> others = mDocumentManager->openProjects();
        mDocumentManager->addDocument(document, false);
        auto *project = dynamic_cast<Project *>(document);
        DbFile *file = document->dbFile();
        // A document counts as unsaved without a file, with a file marked as new, without a path
        // or with a temporary path. A project that has a permanent file keeps its own albums
        // unchanged.
        const bool unsaved = !file || file->isNewFile() || file->filePath().isEmpty()
                             || DbFile::isTempFilePath(file->filePath());
        if (!project || !unsaved)
            return;
        // A new project starts with the photo sources of the open ones.
        for (Project *other : others) {
            if (other == project)
                continue;
            // The contains() test keeps shared albums from being added twice. If two open projects
            // list A, B and B, C, a new project without albums is given A, B and C.
            for (const AlbumKey &key : other->albums()) {
                if (!project->albums().contains(key))
                    project->addAlbum(key);
            }
        }
        return;
    }
    const QString path = mStartScreenWidget->resultFilePath();
    if (path.isEmpty())
        return;
    // If another project is active, the user simply stays in it after a failed open. Otherwise the
    // start screen has to return, and since openStartScreen is queued, it does so after this flow
    // has finished.
    if (!mDocumentManager->openDocument(path) && !mDocumentManager->activeProject()) {
        mStartScreenWidget->cleanup();
        Q_EMIT openStartScreen();
    }
}

// Application start and new project differ only in the page mode. Both ask before quitting,
// because leaving the screen with no project open would leave an empty window.
void MainWindow::switchToNewProjectMode(bool applicationStart)
{
    runStartScreenFlow(applicationStart ? StartScreenWidget::ApplicationStartMode : StartScreenWidget::NewProjectMode,
                       true, false, QuitRule::Ask, {}, [this] { applyNewProjectResult(); });
}

void MainWindow::switchZARNLink(const QUrl &link)
{
    runStartScreenFlow(StartScreenWidget::NewsLinkMode, true, false, QuitRule::Ask, {},
                       [this] { applyNewProjectResult(); }, link);
}

void MainWindow::startFormatChange()
{
    // Success is not tested here: with neither a document nor a path, nothing happens. Unlike in
    // applyNewProjectResult(), albums of other open projects are not carried over.
    runStartScreenFlow(StartScreenWidget::FormatChangeMode, false, true, QuitRule::QuitAtOnce, {}, [this] {
        if (!mDocumentManager)
            return;
        if (Document *document = mStartScreenWidget->resultDocument())
            mDocumentManager->addDocument(document, false);
        else if (!mStartScreenWidget->resultFilePath().isEmpty())
            mDocumentManager->openDocument(mStartScreenWidget->resultFilePath());
    });
}

void MainWindow::startProductOptionChange()
{
    // Without a quit rule or result rule, the window takes nothing from the start screen when this
    // page ends.
    runStartScreenFlow(StartScreenWidget::ProductOptionChangeMode, false, true, QuitRule::None, {}, {});
}

// The callback receives a raw pointer and becomes responsible for the project. If the flow ends
// without a document, or with one that is not a Project, the cast yields null and the callback is
// not called.
void MainWindow::startAddThemePackProject(std::function<void(Project *)> callback)
{
    runStartScreenFlow(StartScreenWidget::AddThemePackProjectMode, false, true, QuitRule::QuitAtOnce, {}, [this, callback] {
        if (auto *project = dynamic_cast<Project *>(mStartScreenWidget->resultDocument()); project && callback)
            callback(project);
    });
}

void MainWindow::startCopyThemePackProjectToNewFormat(std::function<void(Project *)> callback)
{
    runStartScreenFlow(StartScreenWidget::CopyThemePackProjectMode, false, true, QuitRule::QuitAtOnce, {},
                       [this, callback] {
                           if (auto *project = dynamic_cast<Project *>(mStartScreenWidget->resultDocument());
                               project && callback)
                               callback(project);
                       });
}

void MainWindow::startImageFill(Project *project)
{
    // The project may be closed while the user picks images, so the flow holds it through a
    // QPointer. The links are applied in beforeHide, while the start screen still covers the
    // workspace.
    QPointer<Project> guarded(project);
    runStartScreenFlow(StartScreenWidget::ImageFillMode, false, false, QuitRule::None, [this, guarded] {
        if (guarded && mStartScreenWidget->success())
            guarded->updateWithLinkList(mStartScreenWidget->resultLinks());
    }, {});
}

void MainWindow::hideStartScreenWidget()
{
    if (!mStartScreenWidget)
        return;
    // Hides the screen without a flow's quit rule or result rule, so a pending choice is dropped.
    // The callback may run late, hence the QPointer instead of this.
    QPointer<StartScreenWidget> startScreen(mStartScreenWidget);
    mStartScreenWidget->hideWidget([startScreen] {
        if (!startScreen)
            return;
        startScreen->hide();
        startScreen->cleanup();
    });
}

void MainWindow::closeStartScreenOverlay()
{
    // Finishes the screen with no document as its result. The cast gives the null pointer the
    // Document type that the wanted finish() takes.
    if (mStartScreenWidget)
        mStartScreenWidget->finish(static_cast<Document *>(nullptr));
}

bool MainWindow::isStartScreenVisible() const
{
    // isHidden() reports the start screen's own state. isVisible() would also be false while the
    // main window itself is hidden.
    return mStartScreenWidget && !mStartScreenWidget->isHidden();
}

// Geometry

void MainWindow::saveGeomentryAndStates()
{
    UserDefault::saveGeometry(saveGeometry());
    UserDefault::saveState(saveState());
}

void MainWindow::restoreGeomentryAndStates()
{
    // Set first, because the default geometry below reads minimumSize().
    setMinimumSize(minimumWindowWidth, minimumWindowHeight);
    // This method runs in the constructor and again on each Show event. After minimizing, the flag
    // skips one restore, so the window keeps its current placement and does not jump back to the
    // saved one.
    if (mWasMinimized) {
        mWasMinimized = false;
        return;
    }
    const QByteArray geometry = UserDefault::geometry();
    // Missing geometry, or data that restoreGeometry() rejects, leads to the default placement.
    if (geometry.isEmpty() || !restoreGeometry(geometry))
        setGeometry(defaultGeometryOnScreen());
    const QByteArray state = UserDefault::state();
    if (!state.isEmpty())
        restoreState(state);
}

QRect MainWindow::defaultGeometryOnScreen() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(QPoint(0, 0), minimumSize());
    return defaultGeometryInArea(screen->availableGeometry(), minimumSize());
}

// Centres a window of 80 percent of the area. For an area of 1920 x 1040 at 0, 0 and a minimum of
// 1000 x 700, the size is 1536 x 832, x is 959 - 768 = 191 and y is 519 - 416 = 103.
QRect MainWindow::defaultGeometryInArea(const QRect &available, const QSize &minimum)
{
    // The minimum raises the size, but the area has the last word. A minimum of 1000 in an area
    // 900 wide gives max(1000, 720) = 1000, then min(1000, 900) = 900.
    const double w = std::min(std::max(double(minimum.width()), 0.8 * available.width()), double(available.width()));
    const double h = std::min(std::max(double(minimum.height()), 0.8 * available.height()), double(available.height()));
    const int x = int((available.left() + available.right()) / 2 - 0.5 * w);
    const int y = int((available.top() + available.bottom()) / 2 - 0.5 * h);
    // Integer halves of an odd-sized area can reach one pixel outside it.
    const QRect rect(x, y, int(w), int(h));
    // An area with left 1 and width 1001 that is filled completely gives x = int(501 - 500.5) = 0,
    // which is shifted by 1 back to the left edge. intersected() then trims whatever passes the
    // right or bottom edge.
    return rect.translated(std::max(0, available.left() - rect.left()), std::max(0, available.top() - rect.top()))
        .intersected(available);
}

// Events

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        PopoverWatcher::instance()->closeAll();
        break;
    case QEvent::Show:
        restoreGeomentryAndStates();
        break;
    // Tooltip events sent to the window itself end here, whatever the user's tooltip setting is.
    case QEvent::ToolTip:
        event->accept();
        return true;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // watched can be any object of the application. Returning true stops the event before it
    // reaches that object, so no widget has to check the setting itself.
    if (event->type() == QEvent::ToolTip && !UserDefault::showToolTips()) {
        event->accept();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only sets the flag. restoreGeomentryAndStates() clears it when the window is next shown.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        mWasMinimized = true;
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Open popovers are closed and not moved along with the window.
    PopoverWatcher::instance()->closeAll();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    resetBlurCache();
    QMainWindow::resizeEvent(event);
    PopoverWatcher::instance()->closeAll();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The second pass. onCleanupDone() calls close() again, and with cleanupDone() now true the
    // event is handled normally and the event loop ends. A window without a manager comes here at
    // once.
    if (!mDocumentManager || mDocumentManager->cleanupDone()) {
        QMainWindow::closeEvent(event);
        QCoreApplication::exit(0);
        return;
    }
    // Ignoring the event keeps the window alive for the clean-up. If onCloseAll() returns false,
    // the window stays open with nothing saved or hidden.
    event->ignore();
    if (!mDocumentManager->onCloseAll(true))
        return;
    // Saved once closing is settled and before hide(), while the window still has the placement
    // the user gave it.
    saveGeomentryAndStates();
    hide();
    mDocumentManager->runCleanup();
}

// Workspaces

void MainWindow::onDocumentManagerProjectAdded(Project *project)
{
    if (!mDocumentManager)
        return;
    if (QWidget *workspace = mDocumentManager->drawingProjectWidget(project))
        mProjectWidgetStack->addWidget(workspace);
}

void MainWindow::onDocumentManagerWillRemoveProject(Project *project)
{
    if (!mDocumentManager)
        return;
    // This runs before the removal, while the manager can still find the workspace for the
    // project. removeWidget() takes the widget out of the stack but does not delete it.
    if (QWidget *workspace = mDocumentManager->drawingProjectWidget(project))
        mProjectWidgetStack->removeWidget(workspace);
}

void MainWindow::onDocumentManagerActiveProjectChanged(Project *project)
{
    if (!mDocumentManager)
        return;
    QWidget *workspace = project ? mDocumentManager->drawingProjectWidget(project) : nullptr;
    // setCurrentWidget() needs a widget that is already in the stack. With a null project the
    // current page simply stays.
    if (workspace && mProjectWidgetStack->indexOf(workspace) >= 0)
        mProjectWidgetStack->setCurrentWidget(workspace);
}

void MainWindow::onOpenStartScreen()
{
    if (mDocumentManager)
        mDocumentManager->onCreateNewProject();
}

void MainWindow::onCleanupDone()
{
    close();
}
