#pragma once

#include <QEvent>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "controller/MainWindow.h"

#include "app/DataTypes.h"
#include "model/persistence/DbFile.h"
#include "sources/LinkInformation.h"

class ActionHandler;
class ChangePresetsWidget;
class Document;
class DrawingProjectWidget;
class ImageEnhancement;
class Item;
class ItemClipboardWidget;
class LineItem;
class NavigationWidget;
class PrestaHandler;
class Product;
class Project;
class ProjectSelector;
class GraphicsScene;
class Sheet;
class ShutdownSplashScreen;
class SplashScreen;
class ImageManager;
class ThemePack;
class TextItem;
class QAction;
class QActionGroup;
class QFile;
class QMenu;
class QMenuBar;
class QWidget;

// Owner of the open documents and the main window (process-wide singleton).
class DocumentManager : public QObject
{
    Q_OBJECT

public:
    ~DocumentManager() override;

    static DocumentManager *instance();
    // The type of the event that drives the start stages; registered on first use.
    static QEvent::Type startEventType();
    // True once the singleton exists (after its constructor has returned).
    static bool isInitialized();
    // The system, the data and resource folders and the crash-report id, one log line each.
    static void logSystemInformation();

    // Start and run
    // Creates the manager, starts the staged start behind the splash screen with the "|"-joined
    // file arguments and the configuration-export path and runs the event loop; returns its exit
    // code (0 at once when the manager exists already). A splash screen shown already (before
    // the manager was built) is taken over.
    static int run(const QString &fileArguments, const QString &exportPath, SplashScreen *splash = nullptr);
    // Keeps the export path, takes the file arguments, shows the splash screen (or takes over the
    // one given) and posts the start event.
    void initiateApplicationStart(const QString &arguments, const QString &exportPath,
                                  SplashScreen *splash = nullptr);
    // The third stage has begun: file-open requests no longer wait.
    bool startCompleted() const { return mStartCompleted; }
    // The start splash screen while it exists (hidden by a click, it still takes the texts).
    SplashScreen *splashScreen() const;
    // The file arguments after the program path joined by "|"; options ("-...") are skipped.
    static QString serializeApplicationArguments(const QList<QString> &arguments);
    // Leaves the event loop with a restart code after all documents are closed; not re-entrant.
    bool relaunchHostApp(int code);
    QString exportConfigsPath() const { return mExportConfigsPath; }
    // Paths of file-open requests received before the start was complete.
    QStringList fileOpenQueue() const { return mFileOpenQueue; }
    // Refused when the system is not one this build may run on: a box whose "Quit" ends the run.
    void checkForSystemIncompatibility() const;
    // Settings stored by a version before the current settings layout are brought up to it.
    void updateAfterVersionUpgrade();
    // The File, View, Edit, Settings and Project menus, in this order.
    void updateMenus();
    // Opens a project or theme-pack file and makes it the active document; false (after telling
    // the user why) when it is not opened.
    bool openDocument(const QString &path);
    // Takes a created or opened document into the open ones; its first project becomes active.
    // With addToThemePack the project joins the open theme pack. False: refused, the caller
    // still owns the document.
    bool addDocument(Document *document, bool addToThemePack);
    // The clean-up after the documents are closed; announces its end with onCleanupDone.
    void runCleanup();
    bool cleanupDone() const { return mCleanupDone; }
    // Brings the start screen for a new project; refused while a theme pack is open.
    void onCreateNewProject();
    QMenuBar *menuBar() const { return mMenuBar; }
    QMenu *fileMenu() const { return mFileMenu; }
    QMenu *projectMenu() const { return mProjectMenu; }
    QMenu *viewMenu() const { return mViewMenu; }
    // Filled once the window has shown, or here when asked for before.
    QMenu *settingsMenu() const;
    QMenu *aboutMenu() const { return mAboutMenu; }
    QMenu *helpMenu() const { return mHelpMenu; }
    ProjectSelector *projectSelector() const { return mProjectSelector; }
    PrestaHandler *prestaHandler() const { return mPrestaHandler; }
    QTimer *firstSaveHintTimer() { return &mFirstSaveHintTimer; }
    // A queued scene-selection notification is pending.
    bool selectionChangeQueued() const { return mSelectionChangeQueued; }

    // Log file
    bool loggingEnabled() const { return mLoggingEnabled; }
    void setLoggingEnabled(bool enabled) { mLoggingEnabled = enabled; }
    // Takes a finished log line from any thread; written in order once a second.
    void logMessage(const QString &line);
    // Writes what is pending and closes the log file.
    void onLogTimerCleanup();

    // Log export, clean-up and relaunch (DocumentManager_shutdown.cpp)
    // Packs the log folder into a chosen folder and prepares a mail to the support asking for it.
    void exportLogFiles();
    // The shutdown splash screen while the clean-up shows it.
    ShutdownSplashScreen *shutdownSplashScreen() const;
    // Lines kept while the day's file cannot be opened; the oldest go first.
    static constexpr int kMaxPendingLogLines = 10000;
private:
    void openLogFileAtStart();
    // Logs the step as it stands, then names it translated on the shutdown splash screen.
    void showCleanupStep(const char *text);
    bool mPendingLogLinesOverflowNoted = false;
public:

    // Whether "@2x" pixmap variants should be preferred.
    static bool useHighDpiPixmaps();
    // Pixel ratio of the main window, else of the first screen, else of the application.
    static double devicePixmapRatio();

    // Recent projects and the file dialogs
    // Refills the Recent Projects submenu from the recent-projects list.
    void recreateRecentProjectsMenu();
    QMenu *recentProjectsMenu() const;
    // The chosen path, empty when the user cancels. A name saved without a suffix gets the
    // extension of the kind being saved.
    // proposedName: the name a save dialog starts with (made a plain file name), none when empty.
    QString requestDialogFileName(bool save, bool projects, bool themePacks, QWidget *parent,
                                  const QString &proposedName = QString()) const;
    // The open projects in opening order.
    QList<Project *> openProjects() const { return mProjects; }
    // The theme pack open for editing; null when none is.
    ThemePack *themePack() const { return mThemePack; }
    // The image registry for photos of no open project (image export, full-size preview): that
    // of a hidden project made on first demand; null before the start has completed.
    ImageManager *linkLoadImageManager() const;
    QWidget *mainWindow() const { return mMainWindow.data(); }
    // The project the user works on; null when none is.
    Project *activeProject() const;
    // The theme pack open for editing, else the active project; null when neither is.
    Document *activeDocument() const;
    // Announces a new active project (null allowed) once per change.
    void setActiveProject(Project *project);

    // The line tool: a line item from one sheet point to the other (length and angle become its
    // width and rotation, height 20), placed by the edit-action handler as one undo step. The
    // placed line belongs to its project; null when no sheet took it.
    static LineItem *addLineItem(const QPointF &from, const QPointF &to);
    // The line addLineItem places, still unplaced and owned by the caller.
    static LineItem *lineItemForDrawnLine(const QPointF &from, const QPointF &to);

    // Starts the format change of the active project (a discontinued product's way out).
    void onFormatChange();

    // The one edit-action handler, a child of the manager made by its constructor.
    ActionHandler* actionHandler();
    // The workspace widget of a project; null when the project has none.
    DrawingProjectWidget* drawingProjectWidget(Project* project) const;
    // The item clipboard panel that the active workspace hosts; made on first use.
    ItemClipboardWidget* itemClipboardWidget();
    // The current automatic-enhancement parameters; null when there are none.
    ImageEnhancement* imageEnhancement() const { return mImageEnhancement; }
    // Hands the item to the edit-action handler, which places it on the sheet under the scene
    // position as one undo step; (0, 0) keeps the item's own position. The item is owned from
    // here on: true when a sheet took it, else it is already deleted.
    bool addItem(Item* item, const QPointF& scenePos);
    // Stores copies of the items in the item clipboard column.
    void addItemToClipboardWidget(const QList<Item*>& items);
    // Asks the workspace's side bar to show the tab.
    void emitTabChangeRequested(DataTypes::ActivatedTab tab);
    // Remembers the look of a text box for new text boxes.
    void setTextStyleToClipboard(TextItem* item);
    // Scene notifications and item entry points (DocumentManager_scene.cpp)
    // Remembers the look (and an image box's effects) of the selected box.
    void setLastStyleToClipboard();

    // Hands the background removal to the edit-action handler.
    void deleteBackground(QList<Sheet *> sheets, Project *project, DataTypes::BackgroundPosition bgPos,
                          GraphicsScene *scene);

    // A document's unsaved-changes flag changed: refresh what shows it and announce it.
    void onDirtyFlagChanged(Document *document);

    // The set of open documents and the active project
    // True when a document of that file is open; an open project of it becomes active.
    bool findActiveDocumentAndMakeActive(const QString &path);
    // True when a theme pack is (still) open; with ask the user may close it first.
    bool checkThemePackOpen(bool ask);

    // Opening documents: the window title follows the active document and its file.
    void updateMainWindowTitle();
    void createNavigators(Document *document);
    void destroyNavigators(Document *document);
    // Numbers equal default names: "<product>", "<product> 1", ...
    void calculateDocumentName(Project *project);
    void updateRecentDocuments(Document *document);
    // Null: the open theme pack, else the active project. False when it stays open.
    bool closeDocument(Document *document);
    void destroyDocument(Document *document, bool removeFromThemePack);
    // The album and design navigation widgets of the open theme pack, else of the active project.
    NavigationWidget *activeAlbumNavigator() const;
    NavigationWidget *activeBackgroundNavigator() const;
    DrawingProjectWidget *projectWidget(Project *project) const;

    // Saving and closing (DocumentManager_save.cpp)
    // A null document stands for the open theme pack, else the active project. The save
    // question: true when the document may be closed (unchanged, discarded or saved clean).
    bool askDocumentSave(Document *document, bool withoutCancel);
    // The first-save hint: needed for an active, changed project that has no file of its own.
    bool needsFirstSaveHint() const;
    void showFirstSaveHint();
    // Runs the timer while the hint is needed, without restarting it; stops it otherwise.
    void updateFirstSaveHintTimer();
    // Set while all documents are closed for shutting down.
    bool isShuttingDown() const { return mShuttingDown; }

    // Menu bar and the File, Project and View menus (DocumentManager_menus.cpp)
    // The Project, View and Edit menus; File stays usable so Quit is always reachable.
    void setMenuBarEnabled(bool enabled);

    // News screen and in-app product links (DocumentManager_news.cpp)
    // The news page over the workspace, when the user wants it and the server has one.
    Q_SLOT void showNewsScreen();
    // A new project of the product the link names, else the start screen takes the link.
    void openInAppLink(const QUrl &url);
    // The same walk over the given products, in their order.
    void openInAppLink(const QUrl &url, const QList<Product *> &products);

public Q_SLOTS:
    // True only when the document now has a file of its own and no unsaved changes.
    bool onSave(Document *document);
    bool onSave() { return onSave(nullptr); }
    void onSaveAs(Document *document);
    void onSaveAs() { onSaveAs(nullptr); }
    void onCloseCurrent();
    // Closes every document, the last project first; false when the user kept one open.
    bool onCloseAll(bool shuttingDown);
    bool onCloseAll() { return onCloseAll(false); }

Q_SIGNALS:
    void quitApplication();
    void onCleanupDone();
    void projectAdded(Project *project);
    void willRemoveProject(Project *project);
    void projectNameChanged(Project *project);
    void activeProjectChanged(Project *project);
    void onSideBarTabChangeRequested(DataTypes::ActivatedTab tab);
    void dirtyFlagChanged(Document *document);
    // A photo of an album was double-clicked.
    void indexDoubleClicked(LinkInformation info);
    // The format change of the project was asked for.
    void formatChangeRequested(Project* project);
    void restartLogTimer();
    // After another application style was stored and applied to the main window.
    void applicationStyleChanged();

public Q_SLOTS:
    void onLogTimerTimeOut();
    // Any index change of the active project's undo stack.
    void onUndoRedoChanged();
    void onRestartLogTimer();
    // One step back or forward through the edit-action handler (the tool bar's buttons and
    // focused combo boxes); nothing without the active project's workspace.
    void onUndo();
    void onRedo();
    // Coalesces the scene's selection changes of one event-loop pass into one notification.
    void invokeOnSceneSelectionChanged();
    void onSceneSelectionChanged();
    // The theme-pack preset editor window, made on first use.
    void onChangePresets();
    void onFirstSaveHintTimeOut();
    void updateSettingsMenu();
    void updateViewMenu();
    void updateProjectMenu();
    // The View menu's side-bar tabs: My Photos, Details and Backgrounds.
    void onImagesClicked();
    void onDetailsClicked();
    void onBackgroundsClicked();
    // The project at that position of the open projects becomes active; other indexes are ignored.
    void onActiveateProject(int index);
    // Stored photo-service logins that are given up at every start, without change signals.
    void onDisconnectInstagram();
    void onDisconnectFlickr();

    // Project commands of the Project menu, the tool bar and the hints
    // Compacts the saved active project's file on a background thread behind the progress overlay.
    void onOptimizeProject();
    void onExportImages();
    // Switches the active project between automatic and manual layout; the way to manual mode
    // explains it first while the user still wants that.
    void onAutoLayoutChange();
    void onAddToCart();
    void onOpenCart();
    void showOrderNotAllowedMessageBox();
    void onCreatePreviewPdf();
    void onImportImages();
    void onShowProjectProperties();

    // Hints over the main window (DocumentManager_hints.cpp); each replaces the overlay shown.
    // Three can be switched off for good by their "Dont show this anymore" box.
    void showStartFromDMGHint();
    void showNoLayoutFoundHint();
    void showAutoLayoutHint();
    // The hint that explains why a box is marked as lying outside its allowed area.
    void showOutstandingHint(bool embossing);
    void showWasRestoredHint();
    void onAddToFavoriteClicked();
    void showNoMasterThemepackHint();

    // Theme-pack commands and the layout change of one side (DocumentManager_themepacks.cpp)
public Q_SLOTS:
    // Refused while a pack is open; the pack kind follows the edition, none in the ordinary one.
    void onNewThemePack();
    void onOpenThemePack();
    // The start-screen flow whose created project joins the open pack as a template project.
    void onAddThemePackProject();
    void onCopyThemePackProjectToNewFormat();
    void onRemoveThemePackProject();
    // Copies of the open projects saved as a new pack through Save As; nothing is opened.
    void onCreateThemePackFromProjects();
    void onChangeDocumentIds();
    void onExportThemePack();
    void onExportThemePackToFolder();
    // Opens the layout switcher of the active project's current sheet for that side.
    void onChangeThemePackSheet(DataTypes::Location side);
    void onChangeLeftTemplate();
    void onChangeRightTemplate();
    void onChangeDoubleTemplate();
    void onChangeThemePack();
    void onChangeThemePackPreset();

private:
    // The warning that only one pack can be open; true when it was shown.
    bool refuseSecondThemePack();
    // Takes over the project the start screen created.
    void addCreatedThemePackProject(Project *created);
    // Runs the main window's start-screen flow whose created project joins the open pack.
    void startThemePackProjectFlow(const char *signature,
                                   void (MainWindow::*flow)(std::function<void(Project *)>));
    void exportThemePack(const QString &folder);

    // Settings menu and settings commands (DocumentManager_settings.cpp)
public Q_SLOTS:
    // The five entry commands read the number or code from the triggering entry; called
    // otherwise they do nothing.
    void onSpellCheckerLanguageChanged();
    // Stores another interface language and offers the restart that applies it.
    void onLanguageChange();
    void onAppStyleChange();
    void onAppPerformanceChange();
    // The "Start with" entries: stores the graphics mode and restarts in it.
    void onOpenGLModeChange();
    // The on/off switches: each stores the inverse of its stored setting.
    void onToggleRulerActive();
    void onToggleReferenceLineFixed();
    void onShowToolTipsActive();
    void onToggleAutoSaveActive();
    // Stores the entry's own check state.
    void onTextEditZoomChanged();
    void onItemClipboardActiveChanged();
    void onUseFaceDetectionChanged();
    void onAutomaticSidebarSwitchChange();
    void onToggleUseOpenGL();
    // The usage-analytics consent: the menu check follows and it is stored.
    void setGooleAnalyticsAllowed(bool allowed);
    void onDisconnectGoogle();
    // The tool bar's preview button: the cover spread of open-spine books on their covers,
    // otherwise the print-preview drawing mode switched.
    void onTogglePreviewDrawingMode();

private:
    void setupSettingsMenu();
    // Fills the Settings menu after the window's first show, or at its first use if sooner.
    void deferSettingsMenu();
    void ensureSettingsMenu();
    void onToggleGoogleAnalyticsAllowed();
    // The entry that triggered the running command, when it is one of the menus' entries.
    QAction *triggeringEntry() const;
    // Switches that send an event name the new state: activate when it was off before.
    void sendSwitchEvent(bool wasOn, const char *activate, const char *deactivate) const;
    QPointer<QAction> mDisconnectGoogleAction;
    QPointer<QMenu> mSpellCheckMenu;
    QPointer<QAction> mAllowGoogleAnalyticsAction;
    QPointer<QAction> mReferenceLineFixedAction;
    QPointer<QAction> mUseOpenGLAction;

    // About and Help menus (DocumentManager_about.cpp)
public Q_SLOTS:
    // An update check that shows the update overlay.
    void onCheckForUpdates();
    void onShowManual();
    void onShowContact();
    // The update overlay, once, while the updater has an update driver.
    void showUpdateGUI();

public:
    // Hands a page to the system's browser; only absolute web addresses go, others are logged.
    static bool openWebPage(const QUrl &url);
    // The message with the address when no browser could show it.
    static void showUnopenedAddress(const QUrl &url);
    // The About menu's first line: the version and the processor family of this build.
    static QString versionLineText();

private:
    void setupAboutMenu();
    void setupHelpMenu();
    void onShowQuantityDiscount();
    void onShowLicenses();
    QPointer<QAction> mCheckForUpdatesAction;
    QPointer<QActionGroup> mOpenGLModeGroup;

public:
    // The path a preview PDF is written to for the chosen path: any suffix but "pdf" (in any
    // case) is replaced by ".pdf" in the same folder.
    static QString previewPdfPath(const QString &chosen);

private Q_SLOTS:
    // The active scene's and project's notifications: the workspace and the menus follow them.
    void onSceneDisplayModeChanged();
    void onSceneEditingItemChanged();
    void onContentOfItemsChanged();

private Q_SLOTS:
    // A project leaves while its file is being compacted: it goes only after the compaction.
    void waitForOptimisationOf(Project *project);

private:
    void onOptimisationFinished(const DbFile::VacuumResult &result);
    QPointer<Project> mOptimisingProject;

protected:
    bool event(QEvent *event) override;

public Q_SLOTS:
    // File arguments of this start or, through the single-instance message, of a second one.
    void handleApplicationArguments(const QString &arguments);
    void handleFileOpenRequest(const QString &path);
    void startApplicationStage2();
    void startApplicationStage3();

private Q_SLOTS:
    // The loader chain between the two stages: each step waits for the previous loader, all
    // of them together no longer than the start's network budget.
    void onHolidayListReady();
    void onTessaravondVersionsReady();
    void onExternalLinksReady();
    void onProductUpdateFinished();
    void onNewsPageReady();
    void onCheckCartItemsFinished(bool changed, bool failed);
    void onFinishedOrdersChecked();

    // Opening documents: the Open command and the search for a container that has moved.
    void onOpenProject();
    // True when the document's container is (again) on disk: a moved file found by the user
    // is relinked; otherwise the user is told that the document could not be saved.
    bool checkDocumentFileExists(Document *document);
    // Whether the file at path holds the same document; the file is only read.
    bool checkForSameDocument(Document *document, const QString &path);

private:
    DocumentManager();
    void setupMainWindow();
    void setupFileMenu();
    void setupProjectMenu();
    void setupViewMenu();
    // Connects the entry to the manager's command slot of that signature; a command whose slot
    // is not there yet leaves the entry without effect.
    void connectCommand(QAction *action, const char *slotSignature,
                        Qt::ConnectionType type = Qt::AutoConnection);
    void openRecentProject(const QString &path);
    void postStartEvent();
    void startApplicationStage1();
    void updateFileMenu();
    // Names the current start step on the splash screen, shown or hidden.
    void setSplashStatus(const QString &text);
    // Writes the pending lines in order into the open log file and flushes it.
    void writePendingLogLines();

    // The window whose pixel ratio counts; null until the main window exists.
    QWidget *pixelRatioWindow() const;

    QPointer<SplashScreen> mSplashScreen;
    QPointer<ShutdownSplashScreen> mShutdownSplashScreen;
    QPointer<ChangePresetsWidget> mChangePresetsWidget;
    bool mStartCompleted = false;
    bool mShuttingDown = false;
    QStringList mFileOpenQueue;
    ThemePack *mThemePack = nullptr;
    QList<Project *> mProjects;
    // Guarded: the main window deletes the workspaces with itself while queued calls may still name them.
    QHash<Project *, QPointer<DrawingProjectWidget>> mProjectWidgets;
    QPointer<Project> mActiveProject;
    mutable Document *mLinkLoadDocument = nullptr;
    QHash<Document *, NavigationWidget *> mAlbumNavigators;
    QHash<Document *, NavigationWidget *> mDesignNavigators;
    QPointer<MainWindow> mMainWindow;
    ProjectSelector *mProjectSelector = nullptr;
    ActionHandler* mActionHandler = nullptr;
    QMenu *mFileMenu = nullptr;
    QMenu *mProjectMenu = nullptr;
    QMenu *mViewMenu = nullptr;
    QMenu *mSettingsMenu = nullptr;
    bool mSettingsMenuFilled = false;
    QMenu *mAboutMenu = nullptr;
    QMenu *mHelpMenu = nullptr;
    QPointer<QMenu> mRecentProjectsMenu;
    bool mSelectionChangeQueued = false;
    QPointer<ItemClipboardWidget> mItemClipboardWidget;
    PrestaHandler *mPrestaHandler = nullptr;
    QFile *mLogFile = nullptr;
    bool mLoggingEnabled = true;
    bool mRelaunching = false;
    bool mCleanupDone = false;
    QString mExportConfigsPath;
    ImageEnhancement* mImageEnhancement = nullptr;
    QStringList mPendingLogLines;
    QTimer mLogTimer;
    QTimer mFirstSaveHintTimer;
    QMenuBar *mMenuBar = nullptr;
    // The set of open documents: the active project was destroyed and its successor is due.
    bool mActiveProjectDestroyed = false;
    // Each stage runs once, whatever its triggers repeat.
    bool mStage2Started = false;
    bool mStage3Started = false;

    // The start's wait for its loaders: the one step that may go on next, and what gives up its
    // loader when the budget ends first. Only time spent waiting counts against the budget, so a
    // busy machine does not lose answers that came meanwhile. A loader that answers later keeps
    // what it brought.
    using StartStep = void (DocumentManager::*)();
    void startLoadersSideBySide();
    void awaitStartLoader(bool ready, StartStep next, std::function<void()> giveUp = {});
    void continueStart(StartStep step);
    void onStartNetworkBudgetOver();
    StartStep mAwaitedStartStep = nullptr;
    std::function<void()> mGiveUpAwaitedLoader;
    QTimer mStartBudgetTimer;
    QElapsedTimer mStartWaitClock;
    qint64 mStartBudgetLeft = 0;
    bool mStartNetworkBudgetOver = false;

    // Menu bar and the File, Project and View menus: the entries the update functions touch.
    // Theme-pack entries exist only in their editions.
    QAction *mNewProjectAction = nullptr;
    QAction *mOpenProjectAction = nullptr;
    QAction *mNewThemePackAction = nullptr;
    QAction *mOpenThemePackAction = nullptr;
    QAction *mAddThemePackProjectAction = nullptr;
    QAction *mRemoveThemePackProjectAction = nullptr;
    QAction *mCreateThemePackFromProjectsAction = nullptr;
    QAction *mChangeDocumentIdsAction = nullptr;
    QAction *mChangePresetsAction = nullptr;
    QAction *mCopyThemePackProjectAction = nullptr;
    QAction *mSaveAction = nullptr;
    QAction *mSaveAsAction = nullptr;
    QAction *mExportThemePackAction = nullptr;
    QAction *mExportThemePackToFolderAction = nullptr;
    QAction *mCloseAction = nullptr;
    QAction *mCloseAllAction = nullptr;
    QAction *mQuitAction = nullptr;
    QAction *mImportImagesAction = nullptr;
    QMenu *mChangeThemePackMenu = nullptr;
    QAction *mChangeDoubleTemplateAction = nullptr;
    QAction *mChangeLeftTemplateAction = nullptr;
    QAction *mChangeRightTemplateAction = nullptr;
    QAction *mChangePresetAction = nullptr;
    QAction *mExpertModeAction = nullptr;
    QAction *mOptimizeProjectAction = nullptr;
    QAction *mImagesAction = nullptr;
    QAction *mDetailsAction = nullptr;
    QAction *mBackgroundsAction = nullptr;
    // The Settings menu's switches that follow automatic layout; set by the Settings menu.
    QPointer<QAction> mRulerAction;
    QPointer<QAction> mItemClipboardAction;
    // Default texts of the two theme-pack project entries, translated once.
    QString mAddThemePackProjectText;
    QString mRemoveThemePackProjectText;
    QIcon mApplicationIcon;

    static DocumentManager *sInstance;
};
