/*
 * Keeps the set of open documents and decides which project is active. addDocument() checks a
 * document, enters its projects in mProjects and mProjectWidgets, creates navigators and ends in
 * setActiveProject(), which moves the workspace, signals and menus over to the new project.
 * closeDocument() asks about saving and then calls destroyDocument(), which takes the same entries
 * out again and activates a neighbouring project or none. An open theme pack shuts out other
 * documents, and the lookups for the active document and its navigators prefer it to the active
 * project. Most steps depend on their order, because listeners and widgets still use a project
 * while it is being switched or removed.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/PlatformFunctions.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/browser/AlbumOverviewNavigator.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DesignNavigator.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ItemClipboardWidget.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/TitleBar.h"

#include <QDebug>
#include <QMessageBox>
#include <QMetaMethod>

namespace {

const char *const kAddDocumentPrefix = "bool DocumentManager::addDocument(Document *, bool)";

// Empty for a null document and for one without a database file, so callers can pass either
// without a check of their own.
QString containerPath(const Document *document)
{
    const DbFile *file = document ? document->dbFile() : nullptr;
    return file ? file->filePath() : QString();
}

// Created new in this run, or living in the system's temporary folder.
bool isUnsaved(const Document *document)
{
    // A document without any file counts as unsaved. With a file, either its own flag or a path in
    // the temporary folder is enough.
    const DbFile *file = document ? document->dbFile() : nullptr;
    if (!file)
        return true;
    return file->isTempFile() || DbFile::isTempFilePath(file->filePath());
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Connects by signature, once, and only when both ends exist: some handlers come with later
// parts of the manager.
void connectUniquely(QObject *sender, const char *signal, QObject *receiver, const char *slotName)
{
    if (!sender || !receiver)
        return;
    const QMetaObject *senderMeta = sender->metaObject();
    // The lookup needs the normalized form of the signature, without extra spaces. A signal the
    // sender does not have gives a negative index, and the call ends without a connection or a
    // message.
    const int signalIndex = senderMeta->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    if (signalIndex < 0)
        return;
    const QMetaMethod signalMethod = senderMeta->method(signalIndex);
    const QMetaObject *receiverMeta = receiver->metaObject();
    for (int i = 0; i < receiverMeta->methodCount(); ++i) {
        const QMetaMethod slot = receiverMeta->method(i);
        if (slot.methodType() != QMetaMethod::Slot || slot.name() != slotName)
            continue;
        // Slots are found by name alone, so an overload with unsuitable parameters is passed over
        // and the search goes on. A slot may take fewer arguments than the signal sends.
        if (!QMetaObject::checkConnectArgs(signalMethod, slot))
            continue;
        // setActiveProject() comes here each time a project becomes active again. Without
        // UniqueConnection every return to a project would add one more call of the same slot per
        // signal.
        QObject::connect(sender, signalMethod, receiver, slot, Qt::UniqueConnection);
        return;
    }
}

} // namespace

// Returns true only when the document was taken in. False also covers a file that is already open,
// whose project is then made active instead. On false the given document is neither stored nor
// deleted here, so it remains the caller's concern. With addToThemePack the project must already
// belong to the open pack.
bool DocumentManager::addDocument(Document *document, bool addToThemePack)
{
    if (!document)
        return false;
    const DbFile::DocumentType type = document->documentType();
    if (type != DbFile::DocumentTypeProject && type != DbFile::DocumentTypeThemePack) {
        qInfo().noquote() << kAddDocumentPrefix << "Can not handle document, discard!!";
        return false;
    }
    if (type == DbFile::DocumentTypeThemePack && activeProject()) {
        qInfo().noquote() << kAddDocumentPrefix << "ThemePack want's to be opened and projects are open, discard!!";
        return false;
    }

    Project *asProject = Document::toProject(document);
    QList<Project *> projects;
    if (addToThemePack) {
        if (!asProject || !mThemePack) {
            qInfo().noquote() << kAddDocumentPrefix
                              << "Project want's to be added to ThemePack but no ThemePack is open, discard!!";
            return false;
        }
        if (asProject->owningThemePack() != mThemePack) {
            qInfo().noquote() << kAddDocumentPrefix << "Project is not assigned to ThemePack, discard!!";
            return false;
        }
        projects << asProject;
    } else {
        // Comes before anything is registered, so that one file is not open twice. A new document
        // without a path is never matched.
        if (findActiveDocumentAndMakeActive(containerPath(document)))
            return false;
        // The user may close the open pack at this point. True means that it is still there, and
        // then the new document cannot come in.
        if (checkThemePackOpen(true))
            return false;
        updateRecentDocuments(document);
        if (asProject) {
            projects << asProject;
        } else if (ThemePack *pack = Document::toThemePack(document)) {
            mThemePack = pack;
            projects = pack->ensureProjects();
        }
        // The navigators are kept under the document itself: a pack gets one set and its projects
        // get none of their own. activeAlbumNavigator() and activeBackgroundNavigator() look them
        // up in the same way.
        createNavigators(document);
    }

    Project *first = projects.isEmpty() ? nullptr : projects.first();
    for (Project *project : std::as_const(projects)) {
        // A project already in the set is not registered or announced a second time, though the
        // first of the list is still made active below.
        if (!project || mProjects.contains(project))
            continue;
        // The name is settled before projectAdded is sent, so listeners get the final one.
        calculateDocumentName(project);
        mProjects << project;
        // Has to be entered before setActiveProject() below, which finds the workspace through
        // this map.
        mProjectWidgets.insert(project, ProductManager::instance()->projectWidgetForProject(project));
        Q_EMIT projectAdded(project);

        QString action = QStringLiteral("Open");
        QString label;
        // A saved project is reported as "Open". An unsaved one with 3 entries in its autofill
        // list is reported as "StartedWithAutofill" with the label "3", and one with an empty list
        // as "StartedWithAutoLayout" without a label.
        if (isUnsaved(project)) {
            const int links = int(project->autoFillList().size());
            if (links > 0) {
                action = QStringLiteral("StartedWithAutofill");
                label = QString::number(links);
            } else {
                action = QStringLiteral("StartedWithAutoLayout");
            }
        }
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project, action, label, -1);
    }

    if (first) {
        qInfo().noquote() << QStringLiteral("opening project ") + containerPath(first);
        Product *product = first->product();
        qInfo().noquote() << QStringLiteral("opening product ") + (product ? product->title() : QString());
        setActiveProject(first);
    } else {
        // An empty theme pack changes no active project, yet the menus must follow it.
        updateMenus();
    }
    if (mMainWindow)
        mMainWindow->closeStartScreenOverlay();
    // Reading the document peaked at several times its size; that memory is free again.
    releaseFreedMemorySoon(this);
    return true;
}

// Retires the old workspace, stores the new project, prepares its workspace and only then tells
// the listeners and menus. Null is allowed and means that no project is active; the window then
// goes to its new-project mode, unless this is a theme pack version or the program is shutting
// down.
void DocumentManager::setActiveProject(Project *project)
{
    // A destroyed active project leaves the pointer null while its successor still has to be
    // announced, so null is compared only against a project that is still there.
    if (mActiveProject.data() == project && !mActiveProjectDestroyed)
        return;
    mActiveProjectDestroyed = false;

    if (Project *previous = mActiveProject.data()) {
        if (DrawingProjectWidget *old = drawingProjectWidget(previous))
            old->setInActive();
    }

    // Stored before the signal and the menu update, so that whoever reads mActiveProject from
    // there finds the new project.
    mActiveProject = project;
    DrawingProjectWidget *workspace = drawingProjectWidget(project);
    if (workspace) {
        updateRecentDocuments(project);
        // One selector serves all projects and moves into the title bar of whichever workspace is
        // active. destroyDocument() has to move it out again before it deletes that workspace.
        if (mProjectSelector)
            mProjectSelector->setParentWidget(workspace->titleBar());
        UserDefault::instance()->_setPreviewDrawingMode(false);
    }
    // Set up before the window shows it: shown first, it painted a frame of its widgets as they
    // were before, then again once they had settled.
    if (workspace) {
        workspace->setActive(mItemClipboardWidget.data());
        GraphicsScene *scene = workspace->graphicsScene();
        connectUniquely(scene, "displayModeChanged(DisplayMode)", this, "onSceneDisplayModeChanged");
        connectUniquely(scene, "selectionChanged()", this, "invokeOnSceneSelectionChanged");
        connectUniquely(scene, "editItemGraphicsChanged()", this, "onSceneEditingItemChanged");
        connectUniquely(project, "contentOfItemsChanged()", this, "onContentOfItemsChanged");
    }
    // Also for no project, so that nobody keeps a project that is gone.
    Q_EMIT activeProjectChanged(project);

    updateMenus();
    updateFirstSaveHintTimer();

    if (mProjectSelector)
        mProjectSelector->setVisible(workspace != nullptr);
    // The undo buttons follow any active project, with a workspace or not.
    connectUniquely(project, "undoRedoChanged()", this, "onUndoRedoChanged");
    connectUniquely(project, "textUndoRedoChanged()", this, "onUndoRedoChanged");
    if (workspace)
        return;
    if (!ApplicationDefault::isThemePackVersion() && !mShuttingDown && mMainWindow)
        mMainWindow->switchToNewProjectMode(false);
}

// True means that the file is already open. For a project this also makes it active; for the theme
// pack the active project stays as it is.
bool DocumentManager::findActiveDocumentAndMakeActive(const QString &path)
{
    // New documents have no path. Without this test two of them could be taken for the same file.
    if (path.isEmpty())
        return false;
    if (mThemePack && isSameFilePath(containerPath(mThemePack), path))
        return true;
    for (Project *project : std::as_const(mProjects)) {
        if (isSameFilePath(containerPath(project), path)) {
            setActiveProject(project);
            return true;
        }
    }
    return false;
}

// Tells whether a theme pack is in the way. With ask set, the user may have it closed, and the
// answer describes the state after that: false once the pack is gone, true if the user keeps it or
// the save question does not let it go.
bool DocumentManager::checkThemePackOpen(bool ask)
{
    if (!mThemePack)
        return false;
    if (!ask)
        return true;
    QMessageBox box(mMainWindow.data());
    box.setObjectName(QStringLiteral("DocumentOpenRequestBox"));
    box.setText(tr("Document Open Request"));
    box.setInformativeText(tr("Do you want to close the opened ThemePack?"));
    box.setDetailedText(tr("No other Document can be opened while a ThemePack is open."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::Discard);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() == QMessageBox::Yes) {
        ThemePack *pack = mThemePack;
        if (askDocumentSave(pack, false)) {
            destroyDocument(pack, false);
        } else {
            // The pack stays open after all, so the selector and the window are made visible again
            // in case they were hidden.
            if (mProjectSelector)
                mProjectSelector->setVisible(true);
            if (mMainWindow)
                mMainWindow->setVisible(true);
        }
    }
    return mThemePack != nullptr;
}

// Creates what is missing for the document, so a second call for the same one adds nothing. The
// stacks are made without a parent and stay in the maps until destroyNavigators() deletes them.
void DocumentManager::createNavigators(Document *document)
{
    if (!document)
        return;
    if (!mAlbumNavigators.contains(document)) {
        auto *stack = new NavigationWidget(nullptr);
        auto *root = new AlbumOverviewNavigator(document, stack, nullptr, false);
        connect(root, &AlbumOverviewNavigator::indexDoubleClicked, this, &DocumentManager::indexDoubleClicked);
        stack->push(root, true);
        mAlbumNavigators.insert(document, stack);
    }
    if (!mDesignNavigators.contains(document)) {
        auto *stack = new NavigationWidget(nullptr);
        stack->push(new DesignNavigator(Document::toProject(document), stack), true);
        mDesignNavigators.insert(document, stack);
    }
}

void DocumentManager::destroyNavigators(Document *document)
{
    // take() removes the entry and gives null for an unknown document, and deleting null does
    // nothing. Projects of a pack, which have no navigators of their own, can therefore be passed
    // too.
    delete mAlbumNavigators.take(document);
    delete mDesignNavigators.take(document);
}

// Gives the project a name that no other open project with a product title name uses. If "Album"
// and "Album 1" are open, a third "Album" first becomes "Album 1", is found taken again and ends
// as "Album 2".
void DocumentManager::calculateDocumentName(Project *project)
{
    if (!project || !project->hasProductTitleName())
        return;
    const QString base = project->documentName();
    QString candidate = base;
    int counter = 0;
    bool taken = true;
    // Each new candidate is compared with all projects from the start, since it may clash with one
    // that was already passed.
    while (taken) {
        taken = false;
        for (Project *open : std::as_const(mProjects)) {
            if (open != project && open->hasProductTitleName() && open->documentName() == candidate) {
                ++counter;
                candidate = QStringLiteral("%1 %2").arg(base).arg(counter);
                taken = true;
                break;
            }
        }
    }
    if (candidate != base)
        project->setDocumentName(candidate);
}

// Lists saved projects only. Theme packs are left out, as is everything while a pack is open and
// in both theme pack versions.
void DocumentManager::updateRecentDocuments(Document *document)
{
    if (ApplicationDefault::isThemePackVersion() || ApplicationDefault::isMasterThemePackVersion())
        return;
    if (!document || mThemePack)
        return;
    const DbFile *file = document->dbFile();
    if (!file)
        return;
    QString path;
    // A read-only file is listed by its source path. An unsaved document leaves the path empty and
    // is dropped below, so no temporary file gets into the menu.
    if (file->isReadOnly())
        path = file->sourceFilePath();
    else if (!isUnsaved(document))
        path = file->filePath();
    Project *project = Document::toProject(document);
    if (path.isEmpty() || !project)
        return;
    RecentProjectsManager::instance()->updateRecentProject(path, project);
    recreateRecentProjectsMenu();
}

void DocumentManager::onDirtyFlagChanged(Document *document)
{
    if (!document)
        return;
    if (Project *project = Document::toProject(document); project && mProjects.contains(project)) {
        updateMenus();
        // The modified mark belongs to the window as a whole, so a change in a background project
        // must not touch it.
        if (project == activeProject() && mMainWindow)
            mMainWindow->setWindowModified(project->isDirty());
        // Sent for each change of the dirty flag, so listeners must not conclude that the name
        // itself is different.
        Q_EMIT projectNameChanged(project);
    } else {
        // A document outside the set (a workspace made without the manager) still keeps the
        // edit entries current.
        actionHandler()->updateEditMenu();
    }
    Q_EMIT dirtyFlagChanged(document);
    updateFirstSaveHintTimer();
}

// Removes a document without asking, so unsaved changes have to be dealt with first, as
// closeDocument() and checkThemePackOpen() do through askDocumentSave(). The document is deleted
// here and the caller's pointer is invalid afterwards.
void DocumentManager::destroyDocument(Document *document, bool removeFromThemePack)
{
    if (!document)
        return;
    ThemePack *pack = Document::toThemePack(document);
    Project *asProject = Document::toProject(document);
    if (removeFromThemePack && !mThemePack && asProject) {
        qDebug().noquote() << "void DocumentManager::destroyDocument(Document *, bool)"
                           << "Project want's to be removed from ThemePack, but no Project is given, or no "
                              "ThemePack is open, discard!!";
        return;
    }
    qInfo().noquote() << "[DESTROY] begin destroyDocument, isThemePack:" << boolText(pack != nullptr);

    QList<Project *> removed;
    Project *successor = nullptr;
    if (pack) {
        removed = pack->ensureProjects();
    } else if (asProject) {
        removed << asProject;
        // The left neighbour takes over, or the right one for the first project. With A, B and C
        // open, closing B activates A and closing A activates B. A project closed alone, or one
        // outside the set, has no successor.
        const int index = int(mProjects.indexOf(asProject));
        if (index > 0)
            successor = mProjects.at(index - 1);
        else if (index == 0 && mProjects.size() > 1)
            successor = mProjects.at(1);
    }

    if (!successor && mProjectSelector)
        mProjectSelector->setVisible(false);
    // The selector may sit in the title bar of a workspace deleted below, and Qt deletes child
    // widgets with their parent. It goes to the main window first.
    if (mProjectSelector)
        mProjectSelector->setParentWidget(mMainWindow.data());

    for (Project *project : std::as_const(removed)) {
        if (!project)
            continue;
        const QString path = containerPath(project);
        const bool templateProject = pack || project->owningThemePack();
        qInfo().noquote() << "[DESTROY]" << path << "willRemoveProject, isTempFile:" << boolText(isUnsaved(project))
                          << "isThemePack:" << boolText(templateProject);
        // Sent while the project is still in the set and its workspace exists, so listeners can
        // let go of both in good order.
        Q_EMIT willRemoveProject(project);
        project->cancelBackgroundWork();
        DrawingProjectWidget *workspace = mProjectWidgets.take(project).data();
        mProjects.removeAll(project);
        // If no successor follows, setActiveProject() below would compare null with null and
        // return early. The flag makes it go through, so that listeners learn that the project is
        // gone.
        if (project == mActiveProject.data()) {
            mActiveProject.clear();
            mActiveProjectDestroyed = true;
        }
        qInfo().noquote() << "[DESTROY]" << path << "delete ProjectWidget + destroyNavigators";
        // The workspace and the navigators work on the project, so they are deleted before it.
        delete workspace;
        destroyNavigators(project);
        // Template projects belong to their pack and leave with it.
        if (templateProject) {
            qInfo().noquote() << "[DESTROY]" << path << "themepack project, skip delete";
            continue;
        }
        if (!isUnsaved(project)) {
            qInfo().noquote() << "[DESTROY]" << path << "closeDatabase";
            project->closeDatabase(false);
        }
        qInfo().noquote() << "[DESTROY]" << path << "delete Project";
        delete project;
    }

    if (pack) {
        // Cleared before the pack is deleted, so that the menu update and setActiveProject() below
        // do not meet a pack that no longer exists.
        if (mThemePack == pack)
            mThemePack = nullptr;
        qInfo().noquote() << "[DESTROY] destroyNavigators for ThemePack";
        destroyNavigators(pack);
        qInfo().noquote() << "[DESTROY] delete ThemePack";
        delete pack;
        // Also when no project went with it: the theme-pack entries are due for an update.
        updateMenus();
    }

    qInfo().noquote() << "[DESTROY] setActiveProject";
    setActiveProject(successor);
    qInfo().noquote() << "[DESTROY] destroyDocument finished";
}

// Null stands for the current document, which is the pack before the active project. Having
// nothing to close counts as success; false means that the document is still open because the save
// question did not let it go.
bool DocumentManager::closeDocument(Document *document)
{
    if (!document)
        document = mThemePack ? static_cast<Document *>(mThemePack) : activeProject();
    if (!document)
        return true;
    if (askDocumentSave(document, false)) {
        destroyDocument(document, false);
        return true;
    }
    if (mProjectSelector)
        mProjectSelector->setVisible(true);
    if (mMainWindow)
        mMainWindow->setVisible(true);
    return false;
}

void DocumentManager::onActiveateProject(int index)
{
    // The index counts in the order of mProjects. An index of -1 or one past the end is ignored
    // and the active project stays.
    if (index < 0 || index >= mProjects.size())
        return;
    setActiveProject(mProjects.at(index));
}

NavigationWidget *DocumentManager::activeAlbumNavigator() const
{
    // With a pack open its own navigator is returned, whichever of its projects is active. Null
    // when the document has none.
    return mAlbumNavigators.value(mThemePack ? static_cast<Document *>(mThemePack) : activeProject());
}

NavigationWidget *DocumentManager::activeBackgroundNavigator() const
{
    return mDesignNavigators.value(mThemePack ? static_cast<Document *>(mThemePack) : activeProject());
}

Document *DocumentManager::activeDocument() const
{
    if (mThemePack)
        return mThemePack;
    return activeProject();
}

// Looks only at the registered workspaces and gives null for others, unlike
// drawingProjectWidget(), which goes on to search the window.
DrawingProjectWidget *DocumentManager::projectWidget(Project *project) const
{
    return mProjectWidgets.value(project).data();
}

DrawingProjectWidget *DocumentManager::drawingProjectWidget(Project *project) const
{
    if (!project)
        return nullptr;
    if (DrawingProjectWidget *widget = mProjectWidgets.value(project).data())
        return widget;
    // A workspace made outside the document set (the editing tests' own) is found in the window.
    if (!mMainWindow)
        return nullptr;
    // Searches all levels below the window and compares the project of each workspace, so this
    // slower way is taken only when the map has no living entry.
    const QList<DrawingProjectWidget *> widgets = mMainWindow->findChildren<DrawingProjectWidget *>();
    for (DrawingProjectWidget *widget : widgets) {
        if (widget->project() == project)
            return widget;
    }
    return nullptr;
}
