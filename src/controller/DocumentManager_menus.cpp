/*
 * Fills the menus of the main window and keeps their entries in step with the active document and
 * project. The setup methods create the actions and wire them to the manager; the update methods
 * later recompute enabled states, texts and checks from activeDocument() and activeProject().
 * setupMainWindow copies the entries onto the window as they are at that moment, so the menus must
 * be filled before it runs. The updates use most actions unchecked and reach across menus
 * (updateFileMenu also sets the import entry of the project menu), so the setup methods have to
 * run before the first update.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "edit/ActionHandler.h"
#include "edit/DisplayInfo.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "platform/PhotosManager.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProjectSelector.h"

#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

namespace {

// A container on a temporary copy or in the temporary folder is not the user's own file.
bool hasFileOfItsOwn(const Document *document)
{
    // A null document, a missing container and an empty path all give false, so a caller that gets
    // true may use document->dbFile() without checking it again.
    const DbFile *file = document ? document->dbFile() : nullptr;
    return file && !file->filePath().isEmpty() && !file->isTempFile()
           && !DbFile::isTempFilePath(file->filePath());
}

QString applicationTitle()
{
    return QStringLiteral("Tessaravond").replace(QLatin1Char('_'), QLatin1Char(' '));
}

} // namespace

// Null menus are skipped, so a missing menu costs only its own place in the bar. The dirty-flag
// handler connected here runs updateFileMenu, which needs the actions from setupFileMenu and
// setupProjectMenu to exist by then.
void DocumentManager::setupMainWindow()
{
    mMainWindow = new MainWindow(this);
    mProjectSelector = new ProjectSelector(this, nullptr);

    mMenuBar = new QMenuBar(mMainWindow);
    QMenu *editMenu = actionHandler()->editMenu();
    const QList<QMenu *> menus{mFileMenu, mProjectMenu, editMenu, mViewMenu,
                               mSettingsMenu, mAboutMenu, mHelpMenu};
    for (QMenu *menu : menus) {
        if (!menu)
            continue;
        // actions() lists only the top level of a menu: a submenu contributes its own title entry,
        // not the entries inside it.
        mMenuBar->addMenu(menu);
        // The entries also live on the window, so their keys work wherever the window has focus.
        mMainWindow->addActions(menu->actions());
        if (menu == editMenu)
            PhotosManager::instance()->removeEditMenuItems();
    }
    // A desktop with a global menu would otherwise take the menus out of the window.
    mMenuBar->setNativeMenuBar(false);
    mMainWindow->setMenuBar(mMenuBar);

    // The title follows the active document and its unsaved state, a theme pack's included.
    connect(this, &DocumentManager::activeProjectChanged, this, &DocumentManager::updateMainWindowTitle);
    // Title and File menu describe the active document alone, so a change in a background document
    // is ignored. Without the menu update, Save would keep its old enabled state after the first
    // edit or after a save.
    connect(this, &DocumentManager::dirtyFlagChanged, this, [this](Document *document) {
        if (document != activeDocument())
            return;
        updateMainWindowTitle();
        updateFileMenu();
    });
    // No signal has arrived yet, so the first title is set by hand; with no document open it is
    // just the application name.
    updateMainWindowTitle();
}

// Connects by slot name at run time, so the compiler doesn't notice a renamed or removed slot. In
// that case the action stays in the menu, a debug line names the signature, and choosing the entry
// does nothing. Check the strings passed here whenever a slot is renamed.
void DocumentManager::connectCommand(QAction *action, const char *slotSignature, Qt::ConnectionType type)
{
    // Normalizing removes spare whitespace, so the text compares equal to the spelling the
    // meta-object stores.
    const QByteArray signature = QMetaObject::normalizedSignature(slotSignature);
    if (metaObject()->indexOfMethod(signature.constData()) < 0) {
        qDebug().noquote() << "DocumentManager: no command" << signature << "for" << action->text();
        return;
    }
    // Builds by hand what the SLOT() macro would: the slot code digit, then the signature, so
    // "onSave()" becomes "1onSave()". The named local keeps the bytes alive while connect() reads
    // them.
    const QByteArray slot = QByteArray::number(QSLOT_CODE) + signature;
    connect(action, SIGNAL(triggered()), this, slot.constData(), type);
}

// Actions created inside the edition blocks don't exist in other editions. Code that touches them
// later has to check for null, as the helpers in updateFileMenu do.
void DocumentManager::setupFileMenu()
{
    const bool themePackEdition = ApplicationDefault::isThemePackVersion();
    const bool masterEdition = ApplicationDefault::isMasterThemePackVersion();
    // Both neutral texts are kept because updateFileMenu replaces them with wording that names the
    // open pack and needs them to go back.
    mAddThemePackProjectText = tr("Add Project to ThemePack...");
    mRemoveThemePackProjectText = tr("Remove Project from ThemePack");

    mNewProjectAction = mFileMenu->addAction(tr("New Project..."));
    mNewProjectAction->setShortcuts(QKeySequence::New);
    // The lambda drops the checked flag that triggered() carries, so it can't end up as an
    // argument of onCreateNewProject.
    connect(mNewProjectAction, &QAction::triggered, this, [this] { onCreateNewProject(); });
    mOpenProjectAction = mFileMenu->addAction(tr("Open Project..."));
    mOpenProjectAction->setShortcuts(QKeySequence::Open);
    connectCommand(mOpenProjectAction, "onOpenProject()");

    // addMenu() doesn't take ownership of a menu passed to it, so the member has to keep this one.
    // It must be created before recreateRecentProjectsMenu fills it: the pointer is replaced here,
    // and only this menu gets the trigger handler below.
    mRecentProjectsMenu = new QMenu(tr("Recent Projects"));
    mFileMenu->addMenu(mRecentProjectsMenu);
    // One connection on the submenu serves all its entries, so rebuilding the list needs no
    // reconnecting. Each entry carries its path as action data.
    connect(mRecentProjectsMenu.data(), &QMenu::triggered, this, [this](QAction *entry) {
        // Later, with a copy of the path: checking it may rebuild the submenu and so delete the
        // entry while the menu still handles its trigger.
        const QString path = entry->data().toString();
        // With the manager as context object, a pending call is dropped if the manager is
        // destroyed first.
        QMetaObject::invokeMethod(this, [this, path] { openRecentProject(path); }, Qt::QueuedConnection);
    });

    if (themePackEdition) {
        mFileMenu->addSeparator();
        mNewThemePackAction = mFileMenu->addAction(tr("New ThemePack"));
        connectCommand(mNewThemePackAction, "onNewThemePack()");
        mOpenThemePackAction = mFileMenu->addAction(tr("Open ThemePack..."));
        connectCommand(mOpenThemePackAction, "onOpenThemePack()");
        mAddThemePackProjectAction = mFileMenu->addAction(mAddThemePackProjectText);
        connectCommand(mAddThemePackProjectAction, "onAddThemePackProject()");
        mRemoveThemePackProjectAction = mFileMenu->addAction(mRemoveThemePackProjectText);
        connectCommand(mRemoveThemePackProjectAction, "onRemoveThemePackProject()");
    }
    // The two edition flags are tested separately and in turn because the order of these blocks is
    // the order of the entries in the menu.
    if (masterEdition) {
        mCreateThemePackFromProjectsAction = mFileMenu->addAction(tr("Create ThemePack from Projects"));
        connectCommand(mCreateThemePackFromProjectsAction, "onCreateThemePackFromProjects()");
    }
    if (themePackEdition) {
        mChangeDocumentIdsAction = mFileMenu->addAction(tr("Change ThemePack Ids"));
        connectCommand(mChangeDocumentIdsAction, "onChangeDocumentIds()");
        mChangePresetsAction = mFileMenu->addAction(tr("Change Presets"));
        connect(mChangePresetsAction, &QAction::triggered, this, &DocumentManager::onChangePresets);
    }
    if (masterEdition) {
        mCopyThemePackProjectAction = mFileMenu->addAction(tr("Copy Current Thempack Projekt to new Format"));
        connectCommand(mCopyThemePackProjectAction, "onCopyThemePackProjectToNewFormat()");
    }

    mFileMenu->addSeparator();
    mSaveAction = mFileMenu->addAction(tr("Save"));
    mSaveAction->setShortcuts(QKeySequence::Save);
    connectCommand(mSaveAction, "onSave()");
    mSaveAsAction = mFileMenu->addAction(tr("Save As..."));
    mSaveAsAction->setShortcuts(QKeySequence::SaveAs);
    connectCommand(mSaveAsAction, "onSaveAs()");
    // Both export entries are created in any edition; updateFileMenu shows them only while a theme
    // pack is the active document.
    mExportThemePackAction = mFileMenu->addAction(tr("Export themepack"));
    connectCommand(mExportThemePackAction, "onExportThemePack()");
    mExportThemePackToFolderAction = mFileMenu->addAction(tr("Export themepack To Folder"));
    connectCommand(mExportThemePackToFolderAction, "onExportThemePackToFolder()");

    mFileMenu->addSeparator();
    // Queued: the close starts once the menu has closed, never inside its event handling.
    mCloseAction = mFileMenu->addAction(tr("Close"));
    mCloseAction->setShortcuts(QKeySequence::Close);
    connectCommand(mCloseAction, "onCloseCurrent()", Qt::QueuedConnection);
    mCloseAllAction = mFileMenu->addAction(tr("Close All"));
    connectCommand(mCloseAllAction, "onCloseAll()", Qt::QueuedConnection);
    mQuitAction = mFileMenu->addAction(tr("Quit"));
    mQuitAction->setShortcuts(QKeySequence::Quit);
    connect(mQuitAction, &QAction::triggered, this, &DocumentManager::quitApplication);
}

// Only entries whose state changes are kept in members. The others, such as the cart or the format
// change, are not touched by updateProjectMenu and follow just the enabled state of the whole
// menu.
void DocumentManager::setupProjectMenu()
{
    connectCommand(mProjectMenu->addAction(tr("Project properties")), "onShowProjectProperties()");
    mImportImagesAction = mProjectMenu->addAction(tr("Import images"));
    connectCommand(mImportImagesAction, "onImportImages()");
    connectCommand(mProjectMenu->addAction(tr("Add to Cart")), "onAddToCart()");
    connectCommand(mProjectMenu->addAction(tr("Cart")), "onOpenCart()");
    mProjectMenu->addSeparator();
    connectCommand(mProjectMenu->addAction(tr("Create Preview PDF")), "onCreatePreviewPdf()");
    mProjectMenu->addSeparator();

    mChangeThemePackMenu = mProjectMenu->addMenu(tr("Change this Themepack"));
    mChangeDoubleTemplateAction = mChangeThemePackMenu->addAction(tr("This Double page"));
    connectCommand(mChangeDoubleTemplateAction, "onChangeDoubleTemplate()");
    mChangeLeftTemplateAction = mChangeThemePackMenu->addAction(tr("This Left page"));
    connectCommand(mChangeLeftTemplateAction, "onChangeLeftTemplate()");
    mChangeRightTemplateAction = mChangeThemePackMenu->addAction(tr("This Right page"));
    connectCommand(mChangeRightTemplateAction, "onChangeRightTemplate()");
    mChangeThemePackMenu->addSeparator();
    mChangePresetAction = mChangeThemePackMenu->addAction(tr("Change Preset"));
    // Starts hidden. updateProjectMenu decides whether the entry is enabled, not whether it is
    // visible.
    mChangePresetAction->setVisible(false);
    connectCommand(mChangePresetAction, "onChangeThemePackPreset()");
    mProjectMenu->addSeparator();

    connectCommand(mProjectMenu->addAction(tr("Export Images")), "onExportImages()");
    mProjectMenu->addSeparator();
    QAction *changeFormat = mProjectMenu->addAction(tr("Change Format"));
    connect(changeFormat, &QAction::triggered, this, [this] { onFormatChange(); });
    mProjectMenu->addSeparator();
    mExpertModeAction = mProjectMenu->addAction(tr("Expert Mode"));
    mExpertModeAction->setCheckable(true);
    // The check is the inverse of automatic layout: checked means autoLayoutActive() is false. The
    // slot hangs on triggered(), which setChecked() doesn't emit, so the update methods can
    // correct the check without switching the layout.
    connectCommand(mExpertModeAction, "onAutoLayoutChange()");
    mProjectMenu->addSeparator();
    mOptimizeProjectAction = mProjectMenu->addAction(tr("Optimize Project"));
    connectCommand(mOptimizeProjectAction, "onOptimizeProject()");
}

// The shortcuts are bare digits without a modifier. A disabled action doesn't react to its key, so
// updateViewMenu also silences 1, 2 and 3 when it disables these entries. The second argument of
// tr() separates these texts from equal ones elsewhere for translators.
void DocumentManager::setupViewMenu()
{
    mImagesAction = mViewMenu->addAction(tr("My Photos", "action in view Menu"));
    mImagesAction->setShortcut(QKeySequence(Qt::Key_1));
    connect(mImagesAction, &QAction::triggered, this, &DocumentManager::onImagesClicked);
    mDetailsAction = mViewMenu->addAction(tr("Details", "action in view Menu"));
    mDetailsAction->setShortcut(QKeySequence(Qt::Key_2));
    // Never moved into an application menu by the platform.
    mDetailsAction->setMenuRole(QAction::NoRole);
    connect(mDetailsAction, &QAction::triggered, this, &DocumentManager::onDetailsClicked);
    mBackgroundsAction = mViewMenu->addAction(tr("Backgrounds", "action in view Menu"));
    mBackgroundsAction->setShortcut(QKeySequence(Qt::Key_3));
    connect(mBackgroundsAction, &QAction::triggered, this, &DocumentManager::onBackgroundsClicked);
}

// The three view slots change nothing themselves; they emit a request for a tab and leave the
// switch to whoever is connected.
void DocumentManager::onImagesClicked()
{
    Q_EMIT onSideBarTabChangeRequested(DataTypes::TabImages);
}

void DocumentManager::onDetailsClicked()
{
    Q_EMIT onSideBarTabChangeRequested(DataTypes::TabDetails);
}

// The entry called Backgrounds asks for the tab whose enum value is TabDesign.
void DocumentManager::onBackgroundsClicked()
{
    Q_EMIT onSideBarTabChangeRequested(DataTypes::TabDesign);
}

// Works from three cases: no document, a theme pack, or a project, which here means any document
// that isn't a theme pack. It has to run after each change of the active document or its dirty
// state, because the texts contain the document name.
void DocumentManager::updateFileMenu()
{
    Document *document = activeDocument();
    const bool isThemePack = document && document->documentType() == DbFile::DocumentTypeThemePack;
    const bool isProject = document && !isThemePack;
    auto set = [](QAction *action, bool enabled) {
        if (action)
            action->setEnabled(enabled);
    };
    auto setText = [](QAction *action, const QString &text) {
        if (action)
            action->setText(text);
    };

    // Project entries are off only while a theme pack is active, so they work with no document
    // too. Creating or opening a pack is stricter and needs that no document is active.
    mNewProjectAction->setEnabled(!isThemePack);
    mOpenProjectAction->setEnabled(!isThemePack);
    set(mNewThemePackAction, !document);
    set(mOpenThemePackAction, !document);
    set(mCreateThemePackFromProjectsAction, isProject);
    mExportThemePackAction->setVisible(isThemePack);
    mExportThemePackToFolderAction->setVisible(isThemePack);
    if (isThemePack) {
        const QString packName = document->documentName();
        set(mAddThemePackProjectAction, true);
        setText(mAddThemePackProjectAction, tr("Add Project to \"%1\"...").arg(packName));
        Project *project = activeProject();
        set(mRemoveThemePackProjectAction, project);
        // The two-argument arg() fills both places in one pass, so a "%2" inside a project name
        // isn't replaced by accident. Project "Trip" in pack "Summer" gives: Remove "Trip" from
        // "Summer". A pack without an active project gets the neutral text and a disabled entry.
        setText(mRemoveThemePackProjectAction,
                project ? tr("Remove \"%1\" from \"%2\"").arg(project->documentName(), packName)
                        : mRemoveThemePackProjectText);
        set(mChangeDocumentIdsAction, true);
    } else {
        set(mAddThemePackProjectAction, false);
        // The texts are reset along with the state; otherwise the entries would go on naming a
        // pack that is no longer active.
        setText(mAddThemePackProjectAction, mAddThemePackProjectText);
        set(mRemoveThemePackProjectAction, false);
        setText(mRemoveThemePackProjectAction, mRemoveThemePackProjectText);
    }

    // Save and Close lose the name of the last document here, and the return keeps the code below
    // from using a null document.
    if (!document) {
        mSaveAction->setEnabled(false);
        mSaveAction->setText(tr("Save"));
        mSaveAsAction->setEnabled(false);
        mCloseAction->setEnabled(false);
        mCloseAction->setText(tr("Close"));
        mCloseAllAction->setEnabled(false);
        mImportImagesAction->setEnabled(false);
        return;
    }
    // Closing all and importing images apply to projects; a theme pack is closed through the Close
    // entry alone.
    mCloseAllAction->setEnabled(isProject);
    mImportImagesAction->setEnabled(isProject);
    mSaveAction->setText(tr("Save \"%1\"").arg(document->documentName()));
    // Save is offered only for unsaved changes, while Save As below is available for any open
    // document.
    mSaveAction->setEnabled(document->isDirty());
    mSaveAsAction->setEnabled(true);
    mCloseAction->setText(tr("Close \"%1\"").arg(document->documentName()));
    mCloseAction->setEnabled(true);
}

// Passes two gates: first a project with a workspace, then a product whose sheet layouts may
// change. Failing either one disables the four page entries. If the first fails, the expert mode
// entry keeps its last check and visibility.
void DocumentManager::updateProjectMenu()
{
    Project *project = activeProject();
    DrawingProjectWidget *workspace = drawingProjectWidget(project);
    // Set before the first return because optimizing depends on the project's file, not on an open
    // workspace.
    mOptimizeProjectAction->setEnabled(project && hasFileOfItsOwn(project));
    auto disablePageEntries = [this] {
        mChangeDoubleTemplateAction->setEnabled(false);
        mChangeLeftTemplateAction->setEnabled(false);
        mChangeRightTemplateAction->setEnabled(false);
        mChangePresetAction->setEnabled(false);
    };
    if (!project || !workspace) {
        disablePageEntries();
        return;
    }

    DisplayInfo display;
    display.scene = workspace->graphicsScene();
    // The scene has to be assigned before refresh(), and the flags are read only afterwards.
    display.refresh();
    const bool overview = display.flags & DisplayInfo::OverviewDisplay;
    const bool singleSheet = display.flags & DisplayInfo::SheetDisplay;

    const Product *product = project->product();
    mExpertModeAction->setChecked(!project->autoLayoutActive());
    mExpertModeAction->setVisible(product && product->canApplyAutoLayout());

    if (!product || !product->canChangeSheetLayouts()) {
        disablePageEntries();
        return;
    }
    // Page entries need a single sheet on display. In the overview the sheet stays null, so all
    // three are disabled.
    const Sheet *sheet = singleSheet ? project->currentSheet() : nullptr;
    mChangeDoubleTemplateAction->setEnabled(sheet && sheet->canChangeThemePack(8));
    // Left and right share one answer, so they are enabled or disabled together.
    const bool sidePages = sheet && sheet->canChangeThemePack(2);
    mChangeLeftTemplateAction->setEnabled(sidePages);
    mChangeRightTemplateAction->setEnabled(sidePages);
    // The preset entry is the counterpart: it needs the overview. It also needs a choice, so a
    // pack with one preset leaves it disabled and a pack with two enables it.
    const ThemePack *pack = overview ? project->usedThemePack() : nullptr;
    mChangePresetAction->setEnabled(pack && pack->presets().size() >= 2);
}

void DocumentManager::onUndoRedoChanged()
{
    // Projects stay connected after they were active; only the active one's changes count.
    QObject *from = sender();
    // A direct call has no sender and goes on, as does a sender that isn't a Project. Only a
    // Project other than the active one is turned away; without this, an edit in a background
    // project would end the active one's progress display.
    if (from && from != static_cast<QObject *>(mActiveProject.data()) && qobject_cast<Project *>(from))
        return;
    Project *project = mActiveProject.data();
    // A long operation that closes its undo macro ends its progress display here.
    if (project)
        Q_EMIT project->longRunningProcessFinished();
    // Runs without an active project too, so the undo entries can be refreshed after the last one
    // has gone.
    actionHandler()->onUndoRedoChanged();
    // Switching automatic layout records no undo step, so the check only follows the project.
    if (project)
        mExpertModeAction->setChecked(!project->autoLayoutActive());
}

// Without a project or workspace everything is disabled and the selector's visibility stays as it
// was.
void DocumentManager::updateViewMenu()
{
    Project *project = activeProject();
    DrawingProjectWidget *workspace = drawingProjectWidget(project);
    // Both actions are checked because they are created outside the view menu and may not exist.
    auto setSettingsEntries = [this](bool enabled) {
        if (mRulerAction)
            mRulerAction->setEnabled(enabled);
        if (mItemClipboardAction)
            mItemClipboardAction->setEnabled(enabled);
    };
    if (!project || !workspace) {
        for (QAction *action : {mImagesAction, mDetailsAction, mBackgroundsAction})
            action->setEnabled(false);
        setSettingsEntries(false);
        return;
    }
    DisplayInfo display;
    display.scene = workspace->graphicsScene();
    display.refresh();
    const bool effectEditing = display.flags & DisplayInfo::EffectDisplay;
    // While effects are edited the side bar entries are off, and their digit keys with them.
    for (QAction *action : {mImagesAction, mDetailsAction, mBackgroundsAction})
        action->setEnabled(!effectEditing);
    if (mProjectSelector) {
        const bool preview = UserDefault::instance()->_previewDrawingMode();
        // Without a host the selector would become a window of its own.
        if (preview)
            mProjectSelector->hide();
        else if (mProjectSelector->parentWidget())
            mProjectSelector->show();
    }
    // Ruler and clipboard entries are available under the same condition that checks Expert Mode,
    // namely with automatic layout off.
    setSettingsEntries(!project->autoLayoutActive());
}

void DocumentManager::updateMainWindowTitle()
{
    if (!mMainWindow)
        return;
    // The icon is loaded on first use and then reused for later titles.
    if (mApplicationIcon.isNull())
        mApplicationIcon = QIcon(QStringLiteral(":/images/update_icon.png"));
    const QString application = applicationTitle();
    Document *document = activeDocument();
    if (!document) {
        mMainWindow->setWindowTitle(application);
        mMainWindow->setWindowFilePath(QString());
        mMainWindow->setWindowModified(false);
        mMainWindow->setWindowIcon(mApplicationIcon);
        return;
    }
    // The placeholder carries the modified mark where the window frame draws none.
    mMainWindow->setWindowTitle(document->documentName() + QStringLiteral("[*] - ") + application);
    // Comes after the title because Qt warns when a window is marked modified while its title
    // lacks the placeholder. A dirty "Trip" reads "Trip* - " plus the application name where the
    // platform draws the asterisk; a saved one shows no mark.
    mMainWindow->setWindowModified(document->isDirty());
    // A temporary path is never shown as the window's file. The empty path also clears what an
    // earlier document may have left.
    if (hasFileOfItsOwn(document)) {
        mMainWindow->setWindowFilePath(document->dbFile()->filePath());
    } else {
        mMainWindow->setWindowFilePath(QString());
        mMainWindow->setWindowIcon(mApplicationIcon);
    }
}

// Covers the project, view and edit menus; the File menu stays usable. Enabling twice is harmless,
// since adding an action the widget already has moves it instead of duplicating it.
void DocumentManager::setMenuBarEnabled(bool enabled)
{
    for (QMenu *menu : {mProjectMenu, mViewMenu, actionHandler()->editMenu()}) {
        if (!menu)
            continue;
        menu->setEnabled(enabled);
        // A disabled menu still lends its entries' keys to the window they also sit on.
        if (!mMainWindow)
            continue;
        const QList<QAction *> entries = menu->actions();
        for (QAction *action : entries) {
            if (enabled)
                mMainWindow->addAction(action);
            else
                mMainWindow->removeAction(action);
        }
    }
}

// ---- Recent projects ----

void DocumentManager::recreateRecentProjectsMenu()
{
    // The manager keeps the submenu; the File menu shows it.
    if (!mRecentProjectsMenu)
        mRecentProjectsMenu = new QMenu(tr("Recent Projects"));
    // Only the entries go. The submenu object stays, so its place in the File menu and its trigger
    // connection survive the rebuild.
    mRecentProjectsMenu->clear();
    RecentProjectsManager *recent = RecentProjectsManager::instance();
    // Entries recorded since the last rebuild can make the list longer; the menu keeps five.
    const QList<RecentProjectInfo> entries = recent->recentProjects().mid(0, 5);
    // mid() returns a shorter list whole: three projects give three entries, none gives an empty
    // submenu.
    for (const RecentProjectInfo &entry : entries) {
        QAction *action = mRecentProjectsMenu->addAction(recent->menuItemText(entry));
        // The trigger handler reads this path, so the visible text can be worded freely.
        action->setData(entry.path);
    }
}

// Null until the submenu has been created.
QMenu *DocumentManager::recentProjectsMenu() const
{
    return mRecentProjectsMenu.data();
}

// The check works on a local copy and that copy is opened. An empty path or a failed check ends
// here without opening anything.
void DocumentManager::openRecentProject(const QString &path)
{
    QString checked = path;
    if (checked.isEmpty() || !RecentProjectsManager::instance()->ensureProjectPathForOpening(checked))
        return;
    openDocument(checked);
}
