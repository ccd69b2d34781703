/*
 * Carries out the ThemePack commands: creating, opening, filling, exporting and choosing
 * templates. At most one pack is open, held in mThemePack, and commands that work on it return
 * early when it is null. Adding a project runs through a start-screen flow of MainWindow, whose
 * callback later hands over the finished project to be copied into the pack. Packs and projects
 * travel as raw pointers, so ownership on the failure paths has to be followed by hand.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/actors/ControlActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QFileDialog>
#include <QMessageBox>

// Returns true when the caller has to stop, after telling the user why. Without an open pack it
// returns false and shows nothing.
bool DocumentManager::refuseSecondThemePack()
{
    if (!mThemePack)
        return false;
    QMessageBox::warning(mMainWindow, tr("ThemePack is open"),
                         tr("Only one ThemePack can be opened. Please close your opened ThemePack first!"));
    return true;
}

void DocumentManager::onNewThemePack()
{
    if (refuseSecondThemePack())
        return;
    QString error;
    ThemePack *pack = nullptr;
    // With neither version active pack stays null, and the command ends in the warning below.
    if (ApplicationDefault::isMasterThemePackVersion())
        pack = ThemePack::createEmptyThemePack(&error);
    else if (ApplicationDefault::isThemePackVersion())
        pack = ThemePackManager::instance()->createNewThemePack();
    if (!pack) {
        QMessageBox::warning(mMainWindow, tr("ThemePack error"), error);
        return;
    }
    // A false result means the manager did not take the pack over, so it is still owned here.
    if (!addDocument(pack, false))
        delete pack;
}

void DocumentManager::onOpenThemePack()
{
    if (refuseSecondThemePack())
        return;
    const QString path = requestDialogFileName(false, false, true, mMainWindow);
    if (!path.isEmpty())
        openDocument(path);
}

void DocumentManager::addCreatedThemePackProject(Project *created)
{
    // The pack may have been closed while the flow ran, and created may be null. Either case
    // leaves project null, and the delete below still runs, as deleting a null pointer does
    // nothing.
    QPointer<ThemePack> pack(mThemePack);
    Project *project = pack && created ? pack->appendProject(created) : nullptr;
    // The pack holds a template copy; the project the start screen made is not needed any more.
    delete created;
    if (!project)
        return;
    if (!addDocument(project, true)) {
        // The record goes; the project itself is ours again.
        if (pack->removeProject(project))
            delete project;
    }
}

// flow points to the MainWindow method that opens the wanted start-screen mode, so both commands
// share these checks and one callback. signature is used for the log line alone.
void DocumentManager::startThemePackProjectFlow(const char *signature,
                                                void (MainWindow::*flow)(std::function<void(Project *)>))
{
    if (!mThemePack) {
        qDebug().noquote() << signature << "No ThemePack is open!";
        return;
    }
    if (!mMainWindow)
        return;
    // The callback runs after this method has returned, so it holds the manager through a
    // QPointer. If the manager is gone by then, nobody else takes the project and the callback
    // deletes it.
    QPointer<DocumentManager> self(this);
    (mMainWindow.data()->*flow)([self](Project *project) {
        if (self)
            self->addCreatedThemePackProject(project);
        else
            delete project;
    });
}

void DocumentManager::onAddThemePackProject()
{
    startThemePackProjectFlow("void DocumentManager::onAddThemePackProject()", &MainWindow::startAddThemePackProject);
}

void DocumentManager::onCopyThemePackProjectToNewFormat()
{
    startThemePackProjectFlow("void DocumentManager::onCopyThemePackProjectToNewFormat()",
                              &MainWindow::startCopyThemePackProjectToNewFormat);
}

void DocumentManager::onRemoveThemePackProject()
{
    const char *signature = "void DocumentManager::onRemoveThemePackProject()";
    if (!mThemePack) {
        qDebug().noquote() << signature << "No ThemePack is open!";
        return;
    }
    Project *project = activeProject();
    if (!project) {
        qDebug().noquote() << signature << "No Active Project to remove!";
        return;
    }
    // The pack has to let go of the project before it is destroyed below. If it refuses, the
    // project stays open.
    if (!mThemePack->removeProject(project)) {
        qDebug().noquote() << signature << "Project can't not be removed from ThemePack!";
        return;
    }
    destroyDocument(project, true);
    // Template projects are left to their pack there, but this one has none any more.
    delete project;
}

void DocumentManager::onCreateThemePackFromProjects()
{
    // An open pack already holds the projects, and without an active project there is nothing to
    // collect.
    if (mThemePack || !activeProject())
        return;
    QString error;
    ThemePack *pack = ThemePack::createEmptyThemePack(&error);
    if (!pack) {
        qDebug().noquote() << "void DocumentManager::onCreateThemePackFromProjects()" << error;
        return;
    }
    for (Project *project : std::as_const(mProjects)) {
        // One refused project abandons the whole pack, so an incomplete pack never reaches the
        // save step.
        if (!pack->appendProject(project)) {
            qDebug().noquote() << "void DocumentManager::onCreateThemePackFromProjects()"
                               << "error appending project to themepack";
            delete pack;
            return;
        }
    }
    onSaveAs(pack);
    // Never opened: the open projects stay the documents; the temporary container goes with it.
    delete pack;
}

void DocumentManager::onChangeDocumentIds()
{
    if (mThemePack)
        mThemePack->changeDocumentIds();
}

// Both callers test mThemePack first, because it is dereferenced here directly.
void DocumentManager::exportThemePack(const QString &folder)
{
    QString error;
    if (mThemePack->exportToPath(folder, true, &error)) {
        QMessageBox::information(mMainWindow, tr("ThemePack export"), tr("ThemePack successfully exported."));
        return;
    }
    QMessageBox::critical(mMainWindow, tr("The ThemePack could not be exported."), error);
}

void DocumentManager::onExportThemePack()
{
    if (!mThemePack)
        return;
    const QString folder = QFileDialog::getExistingDirectory(nullptr, tr("get Export directory"),
                                                             ApplicationDirectories::desktopDirectory(),
                                                             QFileDialog::ShowDirsOnly);
    // The folder dialog runs its own event loop, so the pack may have been closed meanwhile and is
    // tested again. An empty path means the user cancelled.
    if (folder.isEmpty() || !mThemePack)
        return;
    exportThemePack(folder);
}

void DocumentManager::onExportThemePackToFolder()
{
    if (mThemePack)
        exportThemePack(ApplicationDirectories::themePackDirectoryUser());
}

void DocumentManager::onChangeThemePackSheet(DataTypes::Location side)
{
    Project *project = activeProject();
    DrawingProjectWidget *workspace = project ? drawingProjectWidget(project) : nullptr;
    GraphicsScene *scene = workspace ? workspace->graphicsScene() : nullptr;
    if (!scene)
        return;
    GoogleAnalyticsManager::instance()->sendEvent(
        GoogleAnalyticsManager::Detailview,
        side == DataTypes::LocationLeft ? QStringLiteral("OpenChangeThemePackLeft")
                                        : QStringLiteral("OpenChangeThemePackDouble"),
        QString(), -1);
    scene->unsetEditingItemGraphics();
    Sheet *sheet = project->currentSheet();
    SheetOrbit *orbit = sheet ? scene->orbit(sheet) : nullptr;
    // A project without a current sheet, or a sheet without an orbit or controls, ends here
    // without a popover, although the analytics event was sent and item editing has ended.
    if (ControlActor *controls = orbit ? orbit->controlActor() : nullptr)
        controls->showPopover(side);
}

void DocumentManager::onChangeLeftTemplate()
{
    onChangeThemePackSheet(DataTypes::LocationLeft);
}

void DocumentManager::onChangeRightTemplate()
{
    onChangeThemePackSheet(DataTypes::LocationRight);
}

void DocumentManager::onChangeDoubleTemplate()
{
    onChangeThemePackSheet(DataTypes::LocationSheet);
}

void DocumentManager::onChangeThemePack()
{
    Project *project = activeProject();
    // Without an active project that has a workspace, neither the analytics event nor the tab
    // change is sent.
    if (!project || !drawingProjectWidget(project))
        return;
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("OpenChangeThemePack"),
                                                  QString(), -1);
    emitTabChangeRequested(DataTypes::TabDesign);
}

void DocumentManager::onChangeThemePackPreset()
{
}
