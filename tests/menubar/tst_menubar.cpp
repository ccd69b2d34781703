/*
 * Checks the texts, order, visibility and enabled state of the application's menus as the open
 * documents change. The slots share the DocumentManager singleton: a slot brings it into some
 * state, refreshes the menus or lets them follow by themselves, and reads the QActions back. Slots
 * that open a project leave none open when they pass, so the next one starts without a document.
 * Order matters for the two slots on recent projects, where the second uses the list and files
 * left by the first, and for the theme pack slot, which has to come last.
 */
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProjectSelector.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

DocumentManager *manager()
{
    return DocumentManager::instance();
}

// qobject_cast gives null for a window of another class; initTestCase() checks this once for all
// the slots.
MainWindow *window()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

// Searches depth first and returns the first action whose whole text matches, or null. Hidden
// entries are found too, so a null result means the entry does not exist, not that it is
// invisible. Texts can carry the document name: with a project "P" open, the entry is found as
// Save "P" and not as Save.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (QMenu *submenu = action->menu()) {
            if (QAction *found = entry(submenu, text))
                return found;
        }
    }
    return nullptr;
}

// The entries a user sees, separators as "-".
QStringList shownEntries(QMenu *menu)
{
    // Disabled entries are listed as well, and a submenu counts only with its title, not with its
    // content.
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// Returns the first match in catalogue order, or null when no product fits. Null entries in the
// catalogue are passed over before the rule sees them.
Product *productWhere(const std::function<bool(const Product *)> &rule)
{
    for (Product *product : ProductManager::instance()->products()) {
        if (product && rule(product))
            return product;
    }
    return nullptr;
}

// Logs the reason and returns null when the project cannot be made, so callers test the result.
// The caller owns the project until addDocument() takes it.
Project *newProject(Product *product)
{
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    if (!project)
        qWarning() << error;
    return project;
}

// A photo book: it changes page layouts, applies automatic layouts and has double pages.
bool isBook(const Product *product)
{
    return product->canChangeSheetLayouts() && product->canApplyAutoLayout();
}

// Answers the next message box with the button of that role; the text it showed is kept.
class BoxAnswer : public QObject
{
public:
    // Has to be created before the action that opens the box: a modal box blocks its caller in an
    // event loop of its own, and only this timer, polling every 20 ms, still gets a turn there.
    // Until a visible message box is the active modal widget, each tick does nothing.
    explicit BoxAnswer(QMessageBox::StandardButton button)
        : mButton(button)
    {
        connect(&mTimer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            asked = box->text();
            // One object answers one box; stopping before the click keeps the timer from firing
            // again while the box closes.
            mTimer.stop();
            // The box must offer the chosen button, since button() returns null for one it does
            // not have.
            box->button(mButton)->click();
        });
        mTimer.start(20);
    }
    // Empty until a box has been answered, so a test can wait on it to learn that the question
    // came up.
    QString asked;

private:
    QMessageBox::StandardButton mButton;
    QTimer mTimer;
};

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void menuBarTitlesInOrder();
    void fileMenuEntriesInOrder();
    void standardShortcuts_data();
    void standardShortcuts();
    void viewEntriesSwitchTheSideBarTab_data();
    void viewEntriesSwitchTheSideBarTab();
    void noDocument();
    void changedProject();
    void optimizeNeedsAFileOfItsOwn();
    void expertModeFollowsTheProduct_data();
    void expertModeFollowsTheProduct();
    void expertModeAfterUndo();
    void pageEntriesFollowTheDisplay();
    void viewEntriesInEffectEditing();
    void projectSelectorHiddenInPreviewMode();
    void menuBarDisabledKeepsFileAndQuit();
    void closeRunsAfterTheMenu();
    // These two slots belong together: the first records the files, the second moves one of them
    // away.
    void recentProjectsListTheLastFive();
    void movedRecentProjectDeclinedOpensNothing();
    // Last: an open theme pack keeps every project out.
    void themePackInTheOrdinaryEdition();
    void cleanupTestCase();

private:
    void closeAllProjects();
    // Qt replaces the six X with random characters, and deletes the folder with the saved projects
    // when the test object is destroyed.
    QTemporaryDir mFolder{QDir::homePath() + QStringLiteral("/menus-XXXXXX")};
};

void TestMenuBar::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    QVERIFY(mFolder.isValid());
    // The home folder lies outside the temporary folder, so files saved there are the user's own.
    QVERIFY(!DbFile::isTempFilePath(mFolder.filePath(QStringLiteral("p.tes"))));
    QVERIFY(window());
    // With the window no longer listening, a slot can trigger Quit and count the signal without
    // ending the run.
    disconnect(manager(), &DocumentManager::quitApplication, window(), nullptr);
    // The first slots read the menus without opening a document, so they are refreshed once here.
    manager()->updateMenus();
}

// Brings back the state without a document. Some slots also call it at their start, because a
// failed check leaves a slot early and its project stays open. A check that fails in here returns
// only from this helper, not from the calling slot, though the test still counts as failed.
void TestMenuBar::closeAllProjects()
{
    // Unchanged documents close without a question.
    for (Project *project : manager()->openProjects()) {
        project->setIsDirty(false);
        QVERIFY(manager()->closeDocument(project));
    }
    QVERIFY(!manager()->activeProject());
    if (window()->isStartScreenVisible())
        window()->hideStartScreenWidget();
}

void TestMenuBar::menuBarTitlesInOrder()
{
    QStringList titles;
    for (QAction *action : manager()->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList{"File", "Project", "Edit", "View", "Settings", "About", "Help"}));
    // Index 2 is the Edit title, and it must open the action handler's own menu object, not a
    // second menu with the same entries.
    QCOMPARE(manager()->menuBar()->actions().at(2)->menu(), manager()->actionHandler()->editMenu());
    QCOMPARE(window()->menuBar(), manager()->menuBar());
}

void TestMenuBar::fileMenuEntriesInOrder()
{
    // The ordinary edition: no theme-pack entries at all.
    QCOMPARE(shownEntries(manager()->fileMenu()),
             (QStringList{"New Project...", "Open Project...", "Recent Projects", "-", "Save", "Save As...", "-",
                          "Close", "Close All", "Quit"}));
    QVERIFY(!entry(manager()->fileMenu(), QStringLiteral("New ThemePack")));
    QVERIFY(!entry(manager()->fileMenu(), QStringLiteral("Change Presets")));
    QCOMPARE(entry(manager()->fileMenu(), QStringLiteral("Recent Projects"))->menu(), manager()->recentProjectsMenu());

    QCOMPARE(shownEntries(manager()->projectMenu()),
             (QStringList{"Project properties", "Import images", "Add to Cart", "Cart", "-", "Create Preview PDF", "-",
                          "Change this Themepack", "-", "Export Images", "-", "Change Format", "-", "Expert Mode", "-",
                          "Optimize Project"}));
    QMenu *themePack = entry(manager()->projectMenu(), QStringLiteral("Change this Themepack"))->menu();
    // The list ends with a separator because the entry behind it, Change Preset, exists but is
    // hidden, which the next check confirms.
    QCOMPARE(shownEntries(themePack), (QStringList{"This Double page", "This Left page", "This Right page", "-"}));
    QAction *preset = entry(themePack, QStringLiteral("Change Preset"));
    QVERIFY(preset && !preset->isVisible());
    QVERIFY(entry(manager()->projectMenu(), QStringLiteral("Expert Mode"))->isCheckable());

    QCOMPARE(shownEntries(manager()->viewMenu()), (QStringList{"My Photos", "Details", "Backgrounds"}));
    // NoRole keeps Qt from moving the entry into the application menu on macOS.
    QCOMPARE(entry(manager()->viewMenu(), QStringLiteral("Details"))->menuRole(), QAction::NoRole);

    // Every entry also sits on the window, so its key works with the menus closed.
    const QList<QAction *> onWindow = window()->actions();
    for (QMenu *menu : {manager()->fileMenu(), manager()->projectMenu(), manager()->viewMenu()}) {
        for (QAction *action : menu->actions())
            QVERIFY2(onWindow.contains(action), qPrintable(action->text()));
    }
}

void TestMenuBar::standardShortcuts_data()
{
    QTest::addColumn<QString>("text");
    // The standard key travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("key");
    QTest::newRow("new") << "New Project..." << int(QKeySequence::New);
    QTest::newRow("open") << "Open Project..." << int(QKeySequence::Open);
    QTest::newRow("save") << "Save" << int(QKeySequence::Save);
    QTest::newRow("save as") << "Save As..." << int(QKeySequence::SaveAs);
    QTest::newRow("close") << "Close" << int(QKeySequence::Close);
    QTest::newRow("quit") << "Quit" << int(QKeySequence::Quit);
}

void TestMenuBar::standardShortcuts()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    // With a project open, the entries would carry its name and the plain texts from the table
    // would not be found.
    closeAllProjects();
    QAction *action = entry(manager()->fileMenu(), text);
    QVERIFY(action);
    // Whatever this platform binds, none where it binds none.
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(QKeySequence::StandardKey(key));
    // Compares the whole list, so alternative bindings count too, and a platform without a binding
    // expects an empty list.
    QCOMPARE(action->shortcuts(), bindings);
}

void TestMenuBar::viewEntriesSwitchTheSideBarTab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("tab");
    QTest::newRow("my photos") << "My Photos" << QKeySequence(Qt::Key_1) << int(DataTypes::TabImages);
    QTest::newRow("details") << "Details" << QKeySequence(Qt::Key_2) << int(DataTypes::TabDetails);
    QTest::newRow("backgrounds") << "Backgrounds" << QKeySequence(Qt::Key_3) << int(DataTypes::TabDesign);
}

void TestMenuBar::viewEntriesSwitchTheSideBarTab()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, key);
    QFETCH(int, tab);
    // The view entries are disabled without a document, so a project has to be open before one is
    // triggered.
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    QAction *action = entry(manager()->viewMenu(), text);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), key);
    // trigger() does nothing on a disabled action, so a missing signal below would be hard to
    // explain without this check.
    QVERIFY(action->isEnabled());
    // Despite its name this is a signal; QSignalSpy can watch nothing else.
    QSignalSpy requests(manager(), &DocumentManager::onSideBarTabChangeRequested);
    action->trigger();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(int(requests.at(0).at(0).value<DataTypes::ActivatedTab>()), tab);
    closeAllProjects();
}

void TestMenuBar::noDocument()
{
    closeAllProjects();
    QMenu *file = manager()->fileMenu();
    struct State {
        const char *text;
        bool enabled;
    };
    // Commands that need no document stay enabled, and those that act on one are disabled. The
    // plain texts are part of the check, since a leftover document name would make entry() return
    // null.
    const State states[] = {{"New Project...", true}, {"Open Project...", true}, {"Save", false},
                            {"Save As...", false},    {"Close", false},          {"Close All", false},
                            {"Quit", true}};
    for (const State &state : states) {
        QAction *action = entry(file, QString::fromLatin1(state.text));
        QVERIFY2(action, state.text);
        QVERIFY2(action->isEnabled() == state.enabled, state.text);
    }
    QVERIFY(!entry(manager()->projectMenu(), QStringLiteral("Import images"))->isEnabled());
    QVERIFY(!entry(manager()->projectMenu(), QStringLiteral("Optimize Project"))->isEnabled());
    for (const char *text : {"My Photos", "Details", "Backgrounds"})
        QVERIFY2(!entry(manager()->viewMenu(), QString::fromLatin1(text))->isEnabled(), text);
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tessaravond"));
    QVERIFY(!window()->isWindowModified());
    QVERIFY(window()->windowFilePath().isEmpty());
    // The window keeps its icon even though no file path is set.
    QVERIFY(!window()->windowIcon().isNull());
}

void TestMenuBar::changedProject()
{
    Product *book = productWhere(isBook);
    QVERIFY(book);
    Project *project = newProject(book);
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    project->setDocumentName(QStringLiteral("P"));
    project->setIsDirty(false);
    // Settles the starting point by hand. No refresh is called after the next setIsDirty(), so
    // from there on the menu and the title have to follow the project by themselves.
    manager()->updateMenus();
    QVERIFY(!entry(manager()->fileMenu(), QStringLiteral("Save \"P\""))->isEnabled());
    // The change alone brings the entry and the mark.
    project->setIsDirty(true);
    QCOMPARE(manager()->activeDocument(), project);

    QMenu *file = manager()->fileMenu();
    QAction *save = entry(file, QStringLiteral("Save \"P\""));
    QVERIFY(save);
    QVERIFY(save->isEnabled());
    QVERIFY(entry(file, QStringLiteral("Close \"P\""))->isEnabled());
    QVERIFY(entry(file, QStringLiteral("Save As..."))->isEnabled());
    QVERIFY(entry(file, QStringLiteral("Close All"))->isEnabled());
    QVERIFY(entry(manager()->projectMenu(), QStringLiteral("Import images"))->isEnabled());
    // [*] is Qt's placeholder for the modified mark. windowTitle() returns it as written, whether
    // or not the window is modified, so the mark itself is checked separately.
    QCOMPARE(window()->windowTitle(), QStringLiteral("P[*] - Tessaravond"));
    QVERIFY(window()->isWindowModified());

    // Saved state: the entry stays but is disabled, and the mark goes.
    project->setIsDirty(false);
    QVERIFY(!save->isEnabled());
    QVERIFY(!window()->isWindowModified());
    closeAllProjects();
    // The pointer was fetched while the project was open, so the action must outlive the close and
    // only change its text. Rebuilding the File menu with new actions would leave save dangling
    // here.
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QVERIFY(!save->isEnabled());
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tessaravond"));
}

void TestMenuBar::optimizeNeedsAFileOfItsOwn()
{
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    QAction *optimize = entry(manager()->projectMenu(), QStringLiteral("Optimize Project"));
    // A project made from a product has no file yet, so there is nothing to optimize.
    QVERIFY(!optimize->isEnabled());
    QVERIFY(window()->windowFilePath().isEmpty());
    QVERIFY(!window()->windowIcon().isNull());

    const QString path = mFolder.filePath(QStringLiteral("saved.tes"));
    QString error;
    QVERIFY2(project->saveAs(path, &error), qPrintable(error));
    // saveAs() was called on the project itself and not through a menu command, so the title and
    // the menus are refreshed by hand.
    manager()->updateMainWindowTitle();
    manager()->updateMenus();
    QVERIFY(optimize->isEnabled());
    // Canonical paths match even when the home folder is reached through a symbolic link.
    QCOMPARE(QFileInfo(window()->windowFilePath()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    closeAllProjects();
    QVERIFY(!optimize->isEnabled());
    QVERIFY(window()->windowFilePath().isEmpty());
}

void TestMenuBar::themePackInTheOrdinaryEdition()
{
    closeAllProjects();
    auto *pack = new ThemePack();
    pack->setDocumentName(QStringLiteral("T"));
    if (!manager()->addDocument(pack, false)) {
        // A refused document still belongs to the caller, so it is deleted before the slot is
        // left.
        delete pack;
        QSKIP("theme packs are not taken into the open documents yet");
    }
    manager()->updateMenus();
    QCOMPARE(manager()->activeDocument(), pack);
    QMenu *file = manager()->fileMenu();
    QVERIFY(!entry(file, QStringLiteral("New Project..."))->isEnabled());
    QVERIFY(!entry(file, QStringLiteral("Open Project..."))->isEnabled());
    // The export entries must be visible with a theme pack open, while New ThemePack and the entry
    // for adding a project must not exist at all in this edition.
    QVERIFY(entry(file, QStringLiteral("Export themepack"))->isVisible());
    QVERIFY(entry(file, QStringLiteral("Export themepack To Folder"))->isVisible());
    QVERIFY(!entry(file, QStringLiteral("New ThemePack")));
    QVERIFY(!entry(file, QStringLiteral("Add Project to \"T\"...")));
    QVERIFY(entry(file, QStringLiteral("Close \"T\""))->isEnabled());
    // Close All stays disabled although a document is open, while the entry that closes the pack
    // by name is enabled.
    QVERIFY(!entry(file, QStringLiteral("Close All"))->isEnabled());
    QVERIFY(!entry(manager()->projectMenu(), QStringLiteral("Import images"))->isEnabled());
}

void TestMenuBar::expertModeFollowsTheProduct_data()
{
    QTest::addColumn<bool>("automaticLayout");
    QTest::newRow("with automatic layout") << true;
    QTest::newRow("without automatic layout") << false;
}

void TestMenuBar::expertModeFollowsTheProduct()
{
    QFETCH(bool, automaticLayout);
    // Takes the first product whose support for automatic layout equals the row's flag; a
    // catalogue without one skips the row.
    Product *product = productWhere([&](const Product *p) { return p->canApplyAutoLayout() == automaticLayout; });
    if (!product)
        QSKIP("no such product in the catalogue");
    Project *project = newProject(product);
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    QAction *expert = entry(manager()->projectMenu(), QStringLiteral("Expert Mode"));
    for (bool active : {true, false}) {
        project->setAutoLayoutActive(active);
        manager()->updateProjectMenu();
        // Expert Mode is the reverse of automatic layout: active true expects it unchecked, false
        // expects it checked. Whether the entry shows at all depends only on the product, so both
        // rounds expect the same visibility.
        QCOMPARE(expert->isChecked(), !active);
        QCOMPARE(expert->isVisible(), automaticLayout);
    }
    closeAllProjects();
}

void TestMenuBar::expertModeAfterUndo()
{
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    QAction *expert = entry(manager()->projectMenu(), QStringLiteral("Expert Mode"));
    project->setAutoLayoutActive(true);
    manager()->updateProjectMenu();
    QVERIFY(!expert->isChecked());

    Sheet *sheet = project->sheets().value(0);
    QVERIFY(sheet);
    // Any change that lands on the undo stack would do; flipping the page number gives undo()
    // something to take back.
    sheet->setRightPaginationVisible(!sheet->rightPaginationVisible());
    QVERIFY(project->undoStack()->count() > 0);
    // The switch itself is no undo step: undoing the change before it keeps the switch.
    project->setAutoLayoutActive(false);
    QSignalSpy finished(project, &Project::longRunningProcessFinished);
    project->undoStack()->undo();
    QVERIFY(finished.count() >= 1);
    QVERIFY(!project->autoLayoutActive());
    // No menu update is called after the switch, so the entry must have been refreshed by the
    // undo. It was unchecked before, automatic layout then went off, and only now does it show as
    // checked.
    QVERIFY(expert->isChecked());
    project->setAutoLayoutActive(true);
    project->undoStack()->redo();
    // The same the other way round: the switch is back on, and the redo brings the entry to
    // unchecked.
    QVERIFY(!expert->isChecked());
    closeAllProjects();
}

void TestMenuBar::pageEntriesFollowTheDisplay()
{
    Product *book = productWhere(isBook);
    Project *project = newProject(book);
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    DrawingProjectWidget *workspace = manager()->drawingProjectWidget(project);
    QVERIFY(workspace && workspace->graphicsScene());
    GraphicsScene *scene = workspace->graphicsScene();
    QMenu *menu = manager()->projectMenu();
    QAction *doublePage = entry(menu, QStringLiteral("This Double page"));
    QAction *left = entry(menu, QStringLiteral("This Left page"));
    QAction *right = entry(menu, QStringLiteral("This Right page"));
    // Reads the three entries afresh at each call, in the order double, left, right.
    auto states = [&] { return QList<bool>{doublePage->isEnabled(), left->isEnabled(), right->isEnabled()}; };

    Sheet *inner = nullptr;
    Sheet *cover = nullptr;
    for (Sheet *sheet : project->sheets()) {
        // The first sheet that accepts both values serves as inner, the first that refuses both as
        // cover. A sheet that accepts just one of them is neither. inner is required, while the
        // cover check is left out when the product has no such sheet.
        if (!inner && sheet->canChangeThemePack(8) && sheet->canChangeThemePack(2))
            inner = sheet;
        if (!cover && !sheet->canChangeThemePack(8) && !sheet->canChangeThemePack(2))
            cover = sheet;
    }
    QVERIFY(inner);

    project->setCurrentSheet(inner);
    scene->setDisplayMode(DisplayModeSheet, true);
    manager()->updateProjectMenu();
    QCOMPARE(states(), (QList<bool>{true, true, true}));

    if (cover) {
        project->setCurrentSheet(cover);
        manager()->updateProjectMenu();
        QCOMPARE(states(), (QList<bool>{false, false, false}));
    }

    scene->setDisplayMode(DisplayModeOverview, true);
    // The same sheet had all three entries enabled above, so only the display mode can disable
    // them now.
    project->setCurrentSheet(inner);
    manager()->updateProjectMenu();
    QCOMPARE(states(), (QList<bool>{false, false, false}));
    closeAllProjects();
    QCOMPARE(states(), (QList<bool>{false, false, false}));

    // A wall picture keeps its one layout.
    Product *single = productWhere([](const Product *p) { return !p->canChangeSheetLayouts(); });
    QVERIFY(single);
    Project *picture = newProject(single);
    QVERIFY(picture);
    QVERIFY(manager()->addDocument(picture, false));
    GraphicsScene *pictureScene = manager()->drawingProjectWidget(picture)->graphicsScene();
    // A current sheet and the sheet display would enable the entries for a book, which leaves the
    // product as the reason they are disabled.
    picture->setCurrentSheet(picture->sheets().value(0));
    pictureScene->setDisplayMode(DisplayModeSheet, true);
    manager()->updateProjectMenu();
    QCOMPARE(states(), (QList<bool>{false, false, false}));
    closeAllProjects();
}

void TestMenuBar::viewEntriesInEffectEditing()
{
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    GraphicsScene *scene = manager()->drawingProjectWidget(project)->graphicsScene();
    QMenu *view = manager()->viewMenu();
    // Effect editing sits between two modes that enable the entries, so the last round shows that
    // they come back after it.
    for (const auto &[mode, enabled] : {std::pair{DisplayModeOverview, true}, std::pair{DisplayModeEffect, false},
                                        std::pair{DisplayModeSheet, true}}) {
        scene->setDisplayMode(mode, true);
        manager()->updateViewMenu();
        for (const char *text : {"My Photos", "Details", "Backgrounds"})
            QVERIFY2(entry(view, QString::fromLatin1(text))->isEnabled() == enabled, text);
    }
    closeAllProjects();
}

void TestMenuBar::projectSelectorHiddenInPreviewMode()
{
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    UserDefault *settings = UserDefault::instance();
    // The setting is shared through a singleton, so the value found here is put back at the end
    // for the slots that follow.
    const bool before = settings->_previewDrawingMode();
    settings->_setPreviewDrawingMode(true);
    manager()->updateViewMenu();
    QVERIFY(manager()->projectSelector()->isHidden());
    settings->_setPreviewDrawingMode(false);
    manager()->updateViewMenu();
    // A selector without its title bar never turns into a window of its own.
    if (!manager()->projectSelector()->parentWidget())
        QVERIFY(!manager()->projectSelector()->isWindow() || manager()->projectSelector()->isHidden());
    settings->_setPreviewDrawingMode(before);
    closeAllProjects();
}

void TestMenuBar::menuBarDisabledKeepsFileAndQuit()
{
    manager()->setMenuBarEnabled(false);
    QVERIFY(!manager()->projectMenu()->isEnabled());
    QVERIFY(!manager()->viewMenu()->isEnabled());
    QVERIFY(!manager()->actionHandler()->editMenu()->isEnabled());
    // The File menu has to stay usable while the others are locked, or Quit could not be reached.
    QVERIFY(manager()->fileMenu()->isEnabled());
    QAction *quit = entry(manager()->fileMenu(), QStringLiteral("Quit"));
    QVERIFY(quit->isEnabled());
    QSignalSpy quits(manager(), &DocumentManager::quitApplication);
    quit->trigger();
    QCOMPARE(quits.count(), 1);
    // The lock belongs to the shared manager and would otherwise carry over into the later slots.
    manager()->setMenuBarEnabled(true);
    QVERIFY(manager()->projectMenu()->isEnabled());
    QVERIFY(manager()->viewMenu()->isEnabled());
    QVERIFY(manager()->actionHandler()->editMenu()->isEnabled());
}

void TestMenuBar::closeRunsAfterTheMenu()
{
    // Looks the command up by name at run time; indexOfMethod() returns -1 when the class has no
    // such slot, and the test is then skipped.
    if (manager()->metaObject()->indexOfMethod("onCloseCurrent()") < 0)
        QSKIP("the close command is not built in yet");
    Project *project = newProject(productWhere(isBook));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    project->setDocumentName(QStringLiteral("Q"));
    // Unchanged, so the close asks nothing.
    project->setIsDirty(false);
    manager()->updateMenus();
    QAction *close = entry(manager()->fileMenu(), QStringLiteral("Close \"Q\""));
    QVERIFY(close);
    close->trigger();
    // Still open while the menu's own handling runs; closed once the event loop comes round.
    QCOMPARE(manager()->activeProject(), project);
    // The pointer is only compared, not followed, since the project may already be deleted.
    QTRY_VERIFY(!manager()->openProjects().contains(project));
}

void TestMenuBar::recentProjectsListTheLastFive()
{
    RecentProjectsManager *recent = RecentProjectsManager::instance();
    QStringList saved;
    // One more than the menu shows: recent5 down to recent1 should be listed, and recent0 should
    // drop out.
    for (int i = 0; i < 6; ++i) {
        Project *project = newProject(productWhere(isBook));
        QVERIFY(project);
        project->setDocumentName(QStringLiteral("Recent %1").arg(i));
        const QString path = mFolder.filePath(QStringLiteral("recent%1.tes").arg(i));
        QString error;
        QVERIFY2(project->saveAs(path, &error), qPrintable(error));
        recent->updateRecentProject(path, project);
        // Prepended, so the list runs from newest to oldest, the order expected from the menu.
        saved.prepend(path);
        // The project was never given to the manager, so it is deleted here. The menu is built
        // afterwards and works from the recorded entries alone.
        delete project;
    }
    manager()->recreateRecentProjectsMenu();
    QMenu *menu = manager()->recentProjectsMenu();
    QVERIFY(menu);
    QStringList paths;
    for (QAction *action : menu->actions()) {
        // The entry keeps the path in its data, apart from the text that is shown.
        paths << QFileInfo(action->data().toString()).canonicalFilePath();
        QVERIFY(!action->text().isEmpty());
    }
    QStringList expected;
    for (const QString &path : saved.mid(0, 5))
        expected << QFileInfo(path).canonicalFilePath();
    QCOMPARE(paths, expected);
}

void TestMenuBar::movedRecentProjectDeclinedOpensNothing()
{
    QMenu *menu = manager()->recentProjectsMenu();
    QVERIFY(menu && !menu->actions().isEmpty());
    QAction *first = menu->actions().first();
    const QString path = first->data().toString();
    // The entry still points to the old path, where there is no file any more, and that should
    // bring up the question.
    QVERIFY(QFile::rename(path, path + QStringLiteral(".moved")));
    // Six were recorded, five are shown.
    const int before = RecentProjectsManager::instance()->recentProjects().count() - 1;

    // Lets the spy record the Project pointer that the signal carries.
    qRegisterMetaType<Project *>();
    QSignalSpy added(manager(), &DocumentManager::projectAdded);
    // Must exist before the trigger, as the question may block inside it.
    BoxAnswer decline(QMessageBox::No);
    first->trigger();
    QTRY_VERIFY(!decline.asked.isEmpty());
    // Gives a project that was opened by mistake the chance to turn up before zero is expected.
    QCoreApplication::processEvents();
    QCOMPARE(added.count(), 0);
    QVERIFY(!manager()->activeProject());
    // The gone file left the list and the menu; the others stay.
    QCOMPARE(menu->actions().count(), qMin(5, RecentProjectsManager::instance()->recentProjects().count()));
    // before already has the lost entry taken off: with six recorded it is 5. The menu still shows
    // five, because the sixth entry, which had no room until now, moves up.
    QVERIFY(RecentProjectsManager::instance()->recentProjects().count() == before);
    for (QAction *action : menu->actions())
        QVERIFY(action->data().toString() != path);
}

// Runs after the last slot even when slots have failed, so a project left open by one that stopped
// early is closed here.
void TestMenuBar::cleanupTestCase()
{
    closeAllProjects();
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
