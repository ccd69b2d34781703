#include "controller/DocumentManager.h"

#include "edit/ActionHandler.h"
#include "edit/AddItemUndoCommand.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "app/RecentProjectsManager.h"
#include "app/TempFileManager.h"
#include "app/UserDefault.h"
#include "model/persistence/Document.h"
#include "model/page/LineItem.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "app/Version.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/ConfigExporter.h"
#include "online/ExternalLinkLoader.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/HolidayListLoader.h"
#include "online/NewsPageLoader.h"
#include "online/VersionCheckLoader.h"
#include "order/PrestaHandler.h"
#include "platform/PlatformInfo.h"
#include "platform/Updater.h"
#include "sources/FlickrLogin.h"
#include "sources/GooglePhotosPickerManager.h"
#include "text/FontManager.h"
#include "widgets/panels/ChangePresetsWidget.h"
#include "widgets/workspace/DesignManager.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/ShutdownSplashScreen.h"
#include "widgets/workspace/SplashScreen.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineF>
#include <QThread>
#include <QTimer>

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QWidget>

#include <cstdio>

DocumentManager *DocumentManager::sInstance = nullptr;

namespace {
// The export runs once per process; its failure decides the exit status of the run.
bool sExportConfigsFailed = false;
}

DocumentManager::DocumentManager()
    : QObject(nullptr)
{
    // The menus are filled by their own setup functions; here they get their place.
    mFileMenu = new QMenu(tr("File"));
    mProjectMenu = new QMenu(tr("Project"));
    mSettingsMenu = new QMenu(tr("Settings"));
    mViewMenu = new QMenu(tr("View"));
    mAboutMenu = new QMenu(tr("About"));
    mHelpMenu = new QMenu(tr("Help"));

    setupFileMenu();
    setupProjectMenu();
    actionHandler();
    setupViewMenu();
    setupAboutMenu();
    setupHelpMenu();
    setupMainWindow();
    // Not on the way to the splash: its entries are made once the window shows.
    deferSettingsMenu();

    UserDefault *settings = UserDefault::instance();
    connect(settings, SIGNAL(facebookTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    connect(settings, SIGNAL(instagramTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    connect(settings, SIGNAL(flickrTokenChanged(QString)), this, SLOT(updateSettingsMenu()));
    if (settings->metaObject()->indexOfSignal("previewDrawingModeChanged(bool)") >= 0)
        connect(settings, SIGNAL(previewDrawingModeChanged(bool)), this, SLOT(updateViewMenu()));
    connect(Updater::instance(), SIGNAL(showUpdateGUI()), this, SLOT(showUpdateGUI()));
    // By signature: only the single-instance application object has these two signals.
    QCoreApplication *application = QCoreApplication::instance();
    const QMetaObject *meta = application ? application->metaObject() : nullptr;
    if (meta && meta->indexOfSignal("messageReceived(QString)") >= 0
        && meta->indexOfSignal("fileOpenRequest(QString)") >= 0) {
        connect(application, SIGNAL(messageReceived(QString)), this,
                SLOT(handleApplicationArguments(QString)));
        connect(application, SIGNAL(fileOpenRequest(QString)), this,
                SLOT(handleFileOpenRequest(QString)));
    }

    mPrestaHandler = new PrestaHandler(this);
    connect(mPrestaHandler, SIGNAL(checkCartItemsFinished(bool,bool)), this,
            SLOT(onCheckCartItemsFinished(bool,bool)));

    openLogFileAtStart();
    // Started by the first pending line and not restarted while it runs, so a steady stream of
    // lines still reaches the file once a second.
    mLogTimer.setInterval(1000);
    mLogTimer.setSingleShot(true);
    connect(&mLogTimer, &QTimer::timeout, this, &DocumentManager::onLogTimerTimeOut);
    connect(this, &DocumentManager::restartLogTimer, this, &DocumentManager::onRestartLogTimer,
            Qt::QueuedConnection);
    // Counted exactly from the first change, not rounded to a coarse wake-up.
    mFirstSaveHintTimer.setTimerType(Qt::PreciseTimer);
    connect(&mFirstSaveHintTimer, &QTimer::timeout, this, &DocumentManager::onFirstSaveHintTimeOut);
}

DocumentManager::~DocumentManager()
{
    delete mRecentProjectsMenu.data();
    delete mItemClipboardWidget.data();
    delete mChangePresetsWidget.data();
    delete mSplashScreen.data();
    delete mShutdownSplashScreen.data();
    if (sInstance == this)
        sInstance = nullptr;
    // The selector may be hosted by the main window by now; it goes first so it is deleted once.
    delete mProjectSelector;
    mProjectSelector = nullptr;
    delete mMainWindow.data();
    for (QMenu *menu : {mFileMenu, mProjectMenu, mViewMenu, mSettingsMenu, mAboutMenu, mHelpMenu})
        delete menu;
    delete mLogFile;
}

QEvent::Type DocumentManager::startEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int DocumentManager::run(const QString &fileArguments, const QString &exportPath, SplashScreen *splash)
{
    if (isInitialized())
        return 0;
    DocumentManager *manager = instance();
    manager->initiateApplicationStart(fileArguments, exportPath, splash);
    const int exitCode = QCoreApplication::exec();
    // Lines of the last second of the run still belong in the file.
    manager->onLogTimerTimeOut();
    if (exitCode == 0 && sExportConfigsFailed)
        return 1;
    return exitCode;
}

void DocumentManager::initiateApplicationStart(const QString &arguments, const QString &exportPath,
                                               SplashScreen *splash)
{
    mExportConfigsPath = exportPath;
    handleApplicationArguments(arguments);
    if (splash) {
        mSplashScreen = splash;
    } else {
        mSplashScreen = new SplashScreen(nullptr);
        mSplashScreen->setAttribute(Qt::WA_DeleteOnClose);
        // The export runs as a command-line tool: its stages report to the log only.
        if (mExportConfigsPath.isEmpty())
            mSplashScreen->show();
    }
    postStartEvent();
}

SplashScreen *DocumentManager::splashScreen() const
{
    return mSplashScreen.data();
}

void DocumentManager::postStartEvent()
{
    // Low priority: the splash screen is painted before the stage runs.
    QCoreApplication::postEvent(this, new QEvent(startEventType()), -1);
}

bool DocumentManager::event(QEvent *event)
{
    if (event->type() != startEventType())
        return QObject::event(event);
    if (mStartCompleted) {
        if (mSplashScreen)
            mSplashScreen->close();
        mSplashScreen.clear();
    } else {
        startApplicationStage1();
    }
    return true;
}

void DocumentManager::startApplicationStage1()
{
    startApplicationStage2();
}

void DocumentManager::setSplashStatus(const QString &text)
{
    if (!mSplashScreen)
        return;
    // Painted now: the next step may follow before the event loop comes round again.
    mSplashScreen->showStatus(text);
}

void DocumentManager::startApplicationStage2()
{
    if (mStage2Started)
        return;
    mStage2Started = true;
    // From here on documents and items are read, whose texts may use the embedded fonts.
    FontManager::waitForFontResources();
    if (ApplicationDefault::googlePhotosEnabled()) {
        connect(GooglePhotosPickerManager::instance(), SIGNAL(authenticatedChanged(bool)), this,
                SLOT(updateSettingsMenu()), Qt::UniqueConnection);
    }

    setSplashStatus(tr("Cleanup Temp Files..."));
    // Files created under the temporary names of the previous run (unsaved containers, working
    // copies) go once per start.
    TempFileManager::deleteLastUsedTempFiles();

    startLoadersSideBySide();
    setSplashStatus(tr("Loading Holidays..."));
    if (!mItemClipboardWidget) {
        mItemClipboardWidget = new ItemClipboardWidget(nullptr);
        mItemClipboardWidget->setObjectName(QStringLiteral("ItemClipboardWidget"));
        mItemClipboardWidget->resize(500, 500);
    }
    // A loader made earlier in the run has announced its end already.
    awaitStartLoader(HolidayListLoader::instance()->isFinished(), &DocumentManager::onHolidayListReady);
}

void DocumentManager::startLoadersSideBySide()
{
    // Each step is connected to what ends it before its text is shown; the loaders all fetch from
    // here on, so a silent server costs the start one budget, not one time-out per loader.
    connect(HolidayListLoader::instance(), &HolidayListLoader::loadingFinished, this,
            [this] { continueStart(&DocumentManager::onHolidayListReady); });
    connect(VersionCheckLoader::instance(), &VersionCheckLoader::ready, this,
            [this] { continueStart(&DocumentManager::onTessaravondVersionsReady); });
    ExternalLinkLoader *links = ExternalLinkLoader::instance();
    connect(links, &ExternalLinkLoader::ready, this, [this] { continueStart(&DocumentManager::onExternalLinksReady); });
    if (!links->isReady())
        links->downloadLinkList();
    ProductManager *products = ProductManager::instance();
    connect(products, &ProductManager::productUpdateFinished, this,
            [this] { continueStart(&DocumentManager::onProductUpdateFinished); }, Qt::QueuedConnection);
    products->triggerProductUpdate();
    connect(NewsPageLoader::instance(), &NewsPageLoader::ready, this,
            [this] { continueStart(&DocumentManager::onNewsPageReady); });
    connect(products, &ProductManager::productWebviewConfigLoaded, this,
            [this] { continueStart(&DocumentManager::startApplicationStage3); });
    mStartBudgetLeft = ApplicationDefault::startNetworkBudget();
    mStartBudgetTimer.setSingleShot(true);
    connect(&mStartBudgetTimer, &QTimer::timeout, this, &DocumentManager::onStartNetworkBudgetOver);
}

void DocumentManager::awaitStartLoader(bool ready, StartStep next, std::function<void()> giveUp)
{
    mAwaitedStartStep = next;
    mGiveUpAwaitedLoader = std::move(giveUp);
    if (!ready && !mStartNetworkBudgetOver) {
        mStartWaitClock.start();
        mStartBudgetTimer.start(int(qMax<qint64>(0, mStartBudgetLeft)));
        return;
    }
    if (!ready && mGiveUpAwaitedLoader)
        mGiveUpAwaitedLoader();
    QMetaObject::invokeMethod(this, [this, next] { continueStart(next); }, Qt::QueuedConnection);
}

void DocumentManager::continueStart(StartStep step)
{
    // Only the awaited step goes on, once: a loader that answers after the budget changes no step.
    if (!step || step != mAwaitedStartStep)
        return;
    if (mStartBudgetTimer.isActive()) {
        mStartBudgetTimer.stop();
        mStartBudgetLeft -= mStartWaitClock.elapsed();
    }
    mAwaitedStartStep = nullptr;
    mGiveUpAwaitedLoader = nullptr;
    (this->*step)();
}

void DocumentManager::onStartNetworkBudgetOver()
{
    mStartNetworkBudgetOver = true;
    mStartBudgetLeft = 0;
    const StartStep step = mAwaitedStartStep;
    if (!step)
        return;
    qInfo() << "DocumentManager: the start goes on without waiting for its loaders any longer";
    if (mGiveUpAwaitedLoader)
        mGiveUpAwaitedLoader();
    continueStart(step);
}

void DocumentManager::onHolidayListReady()
{
    setSplashStatus(tr("Loading allowed Versions..."));
    awaitStartLoader(VersionCheckLoader::instance()->isReady(), &DocumentManager::onTessaravondVersionsReady);
}

void DocumentManager::onTessaravondVersionsReady()
{
    setSplashStatus(tr("Loading Links..."));
    awaitStartLoader(ExternalLinkLoader::instance()->isReady(), &DocumentManager::onExternalLinksReady);
}

void DocumentManager::onExternalLinksReady()
{
    setSplashStatus(tr("Loading Enhancement values..."));
    if (mImageEnhancement)
        mImageEnhancement->deleteLater();
    mImageEnhancement = new ImageEnhancement(this);

    setSplashStatus(tr("Loading Product Updates..."));
    // A catalogue built before (by an earlier run of this chain in the same process) announces
    // nothing again, so the chain goes on by itself. Without the update, the catalogue is built
    // from what is here; the update is installed for the next start.
    ProductManager *products = ProductManager::instance();
    awaitStartLoader(products->isCatalogueBuilt(), &DocumentManager::onProductUpdateFinished,
                     [products] { products->buildCatalogueWithoutWaiting(); });
}

void DocumentManager::onProductUpdateFinished()
{
    RecentProjectsManager::instance()->rebuild();
    recreateRecentProjectsMenu();
    if (mItemClipboardWidget)
        mItemClipboardWidget->loadItems();
    // A news page that comes later is shown at a later start screen, not in this start.
    awaitStartLoader(NewsPageLoader::instance()->isReady(), &DocumentManager::onNewsPageReady);
}

void DocumentManager::onNewsPageReady()
{
    setSplashStatus(tr("Checking for finished Orders..."));
    awaitStartLoader(false, &DocumentManager::onFinishedOrdersChecked);
    mPrestaHandler->checkCartItems();
}

void DocumentManager::onCheckCartItemsFinished(bool changed, bool failed)
{
    Q_UNUSED(changed);
    Q_UNUSED(failed);
    // Only the start waits for the check; later checks come back here without a chain to run.
    continueStart(&DocumentManager::onFinishedOrdersChecked);
}

void DocumentManager::onFinishedOrdersChecked()
{
    setSplashStatus(tr("Loading Webview Config..."));
    // Settings that come after the budget are used by the start page from then on.
    awaitStartLoader(false, &DocumentManager::startApplicationStage3);
    ProductManager::instance()->triggerProductWebviewUpdate();
}

void DocumentManager::startApplicationStage3()
{
    if (mStage3Started)
        return;
    mStage3Started = true;
    // The splash screen keeps painting while the theme packs load.
    QCoreApplication::processEvents();
    ThemePackManager::instance();
    QCoreApplication::processEvents();
    DesignManager::instance();

    mStartCompleted = true;
    postStartEvent();

    if (!mExportConfigsPath.isEmpty()) {
        if (!ConfigExporter(mExportConfigsPath).exportConfigs()) {
            // A script that runs the export learns of the failure from the status and this line.
            sExportConfigsFailed = true;
            std::fprintf(stderr, "Could not export the configurations to %s\n",
                         QFile::encodeName(mExportConfigsPath).constData());
            std::fflush(stderr);
        }
        Q_EMIT quitApplication();
        return;
    }

    checkForSystemIncompatibility();
    updateAfterVersionUpgrade();
    onDisconnectInstagram();
    onDisconnectFlickr();
    updateMenus();
    for (const QString &path : std::as_const(mFileOpenQueue))
        openDocument(path);

    if (!activeProject()) {
        if (!ApplicationDefault::isThemePackVersion()) {
            mMainWindow->show();
            mMainWindow->switchToNewProjectMode(true);
            return;
        }
        // The theme-pack edition: a pack left open (by the queued files) is saved if the user
        // wants and closed before the edition goes on; kept, its projects stay reachable.
        if (ThemePack *pack = mThemePack) {
            if (askDocumentSave(pack, false)) {
                destroyDocument(pack, false);
            } else {
                if (mProjectSelector)
                    mProjectSelector->setVisible(true);
                mMainWindow->setVisible(true);
            }
        }
        mMainWindow->show();
        return;
    }
    if (!ApplicationDefault::isThemePackVersion())
        Updater::instance()->checkForUpdates(true);
    mMainWindow->show();
    if (!mFileOpenQueue.isEmpty())
        showNewsScreen();
}

void DocumentManager::checkForSystemIncompatibility() const
{
    if (PlatformInfo::isSystemCompatible())
        return;
    QMessageBox box(GuiBase::topLevelWidget());
    box.setWindowFlags((box.windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    box.setIconPixmap(QPixmap(QStringLiteral(":/images/update_icon.png")));
    box.setText(tr("You are not allowed to use this Version!"));
    const QString link = QStringLiteral("<a href='") + ApplicationDefault::downloadUrl() + QStringLiteral("'>")
                         + tr("here") + QStringLiteral("</a>");
    box.setInformativeText(tr("You System Version is too old for this Software ! More Information you can find %1")
                               .arg(link));
    QPushButton *quit = box.addButton(tr("Quit"), QMessageBox::YesRole);
    box.setDefaultButton(quit);
    box.exec();
    // Every running loop ends; the rest of stage 3 still runs before the main one returns.
    if (box.clickedButton() == quit)
        QCoreApplication::exit(0);
}

void DocumentManager::updateAfterVersionUpgrade()
{
    if (!(UserDefault::userDefaultVersion() < Version("5.5.0")))
        return;
    UserDefault::setTextEditZoom(false);
    UserDefault::setUserDefaultVersion(Version::applicationVersion());
    qInfo() << "upgraded userDefaultVersion";
}

void DocumentManager::onDisconnectInstagram()
{
    UserDefault::instance()->_setInstagramToken(QString(), true);
}

void DocumentManager::onDisconnectFlickr()
{
    UserDefault::instance()->_setFlickrToken(FlickrLogin(), true);
}

void DocumentManager::updateMenus()
{
    updateFileMenu();
    updateViewMenu();
    actionHandler()->updateEditMenu();
    updateSettingsMenu();
    updateProjectMenu();
}

void DocumentManager::onFirstSaveHintTimeOut()
{
    mFirstSaveHintTimer.stop();
    if (!needsFirstSaveHint())
        return;
    const bool nothingInTheWay = !QApplication::activeModalWidget() && mMainWindow && mMainWindow->isVisible()
                                 && !mMainWindow->isStartScreenVisible() && !mMainWindow->currentOverlayContent()
                                 && !mMainWindow->isProgressOverlayVisible();
    if (nothingInTheWay)
        showFirstSaveHint();
    else
        updateFirstSaveHintTimer();
}

void DocumentManager::invokeOnSceneSelectionChanged()
{
    if (mSelectionChangeQueued)
        return;
    mSelectionChangeQueued = true;
    QMetaObject::invokeMethod(this, &DocumentManager::onSceneSelectionChanged, Qt::QueuedConnection);
}

void DocumentManager::deleteBackground(QList<Sheet *> sheets, Project *project, DataTypes::BackgroundPosition bgPos,
                                       GraphicsScene *scene)
{
    actionHandler()->deleteBackground(sheets, project, bgPos, scene);
}

void DocumentManager::onChangePresets()
{
    if (!mChangePresetsWidget) {
        mChangePresetsWidget = new ChangePresetsWidget(nullptr);
        mChangePresetsWidget->resize(800, 600);
    }
    mChangePresetsWidget->reload();
    mChangePresetsWidget->show();
}

QString DocumentManager::serializeApplicationArguments(const QList<QString> &arguments)
{
    QStringList collected;
    bool armed = false;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (!armed) {
            armed = true; // the program path
            continue;
        }
        collected << argument;
    }
    return collected.join(QLatin1Char('|'));
}

void DocumentManager::handleApplicationArguments(const QString &arguments)
{
    if (arguments.isEmpty())
        return;
    const QStringList paths = arguments.split(QLatin1Char('|'));
    for (const QString &path : paths)
        handleFileOpenRequest(path);
    logSystemInformation();
}

DocumentManager *DocumentManager::instance()
{
    if (!sInstance) {
        // Registered only after construction, so isInitialized() stays false inside it.
        auto *manager = new DocumentManager();
        sInstance = manager;
    }
    return sInstance;
}

bool DocumentManager::isInitialized()
{
    return sInstance != nullptr;
}

bool DocumentManager::useHighDpiPixmaps()
{
    return devicePixmapRatio() > 1.0;
}

double DocumentManager::devicePixmapRatio()
{
    if (isInitialized()) {
        if (QWidget *window = sInstance->pixelRatioWindow())
            return window->devicePixelRatioF();
    }
    auto *guiApp = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!guiApp)
        return 1.0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty() && screens.first())
        return screens.first()->devicePixelRatio();
    return guiApp->devicePixelRatio();
}

QWidget *DocumentManager::pixelRatioWindow() const
{
    return mMainWindow.data();
}

Project *DocumentManager::activeProject() const
{
    return mActiveProject.data();
}


ActionHandler* DocumentManager::actionHandler()
{
    if (!mActionHandler)
        mActionHandler = new ActionHandler(this);
    return mActionHandler;
}

// ---- Workspace services of the drawing scene ----

ItemClipboardWidget* DocumentManager::itemClipboardWidget()
{
    // Made by the start; no parent: the workspaces take turns hosting it.
    if (!mItemClipboardWidget)
        mItemClipboardWidget = new ItemClipboardWidget(nullptr);
    return mItemClipboardWidget;
}

void DocumentManager::emitTabChangeRequested(DataTypes::ActivatedTab tab)
{
    Q_EMIT onSideBarTabChangeRequested(tab);
}
