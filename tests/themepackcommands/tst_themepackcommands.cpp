/*
 * Runs the theme-pack slots of the document manager against a real main window and checks what the
 * user and the disk end up with: dialogs shown, lines logged, documents open, files written. A
 * test usually saves a pack or project under the home folder, opens or adds it through manager(),
 * sets up a ModalAnswerer for the dialogs to come, then calls the slot directly, by name or
 * through its File menu entry. The window, the manager, the edition flags and the captured log are
 * shared by all rows, so cleanup() must bring them back to a neutral state after each one. The
 * helpers at the top turn signals, folders and packs into plain string lists that can be compared
 * before and after a command.
 */
#include "projectcommands/ProjectCommandsFixture.h"
#include "layoutswitcher/SwitcherFixture.h"

#include "app/ApplicationDirectories.h"
#include "model/page/TextItem.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "startscreen/StartScreenWidget.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Flattens each recorded signal to the number of its category, a slash and its action text, so
// that a whole sequence of events can be checked with one QCOMPARE. It relies on the signal
// carrying the category first and the action second.
QStringList recordedEvents(const QSignalSpy& spy)
{
    QStringList events;
    for (const QList<QVariant>& event : spy)
        events << QString::number(event.at(0).value<GoogleAnalyticsManager::EventCategory>()) + QLatin1Char('/')
                  + event.at(1).toString();
    return events;
}

// The folder is given without a closing slash; the file extension comes from the application, so
// the tests do not depend on its value.
QString packPath(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name + QLatin1Char('.') + ApplicationDefault::themePackFileExtension();
}

// A template that cannot be loaded contributes an empty string instead of being skipped. The list
// therefore keeps one entry per template, and renewedIdsAreSaved() can catch the failure with its
// check for empty ids.
QStringList templateIds(ThemePack* pack)
{
    QStringList ids;
    for (Project* project : pack->ensureProjects())
        ids << (project ? project->documentId() : QString());
    return ids;
}

// Loads a pack from disk apart from the manager, so the caller sees what was really written and
// owns the result. Null means that no pack came out of the file; the error text is dropped.
std::unique_ptr<ThemePack> reopenedPack(const QString& path)
{
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(path, &error));
    // The cast is tried while the smart pointer still owns the document, so a document of another
    // type is deleted on the early return. Ownership is released only once the cast is known to
    // succeed.
    if (!Document::toThemePack(document.get()))
        return nullptr;
    return std::unique_ptr<ThemePack>(Document::toThemePack(document.release()));
}

// Names only, sorted and with hidden entries included, so two snapshots are equal exactly when
// nothing was added, removed or renamed between them. Changed contents do not show here; the tests
// compare fileBytes() for that. A folder that does not exist gives an empty list.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// The theme-pack commands of the File menu and the layout change of one page side.
class TestThemePackCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name: initTestCase() runs once at the start, cleanup() after
    // each data row, and a slot ending in _data fills the table for the slot of the same name
    // without that ending.
    void initTestCase();
    void cleanup();
    void fileMenuEntriesReachTheCommands_data();
    void fileMenuEntriesReachTheCommands();
    void secondPackRefused_data();
    void secondPackRefused();
    void newThemePackPerEdition_data();
    void newThemePackPerEdition();
    void withoutPackOnlyLogs_data();
    void withoutPackOnlyLogs();
    void createdProjectJoinsThePack_data();
    void createdProjectJoinsThePack();
    void removeTemplateProject();
    void removalRefusedByThePack();
    void packFromOpenProjects();
    void packFromOpenProjectsCancelled();
    void renewedIdsAreSaved();
    void exportReports_data();
    void exportReports();
    void changeLayoutOfOneSide_data();
    void changeLayoutOfOneSide();
    void changeThemePackAsksForTheDesignTab();

private:
    // A saved pack with two template projects of the first product and a thumbnail.
    QString savedPack(const QString& name, bool withThumbnail = true, int templates = 2);
    // Files under the temporary folder count as unsaved, so the documents live in the home.
    QString home(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }
    // Gives a pack that was never saved and is already registered with the manager, or null on
    // failure.
    ThemePack* openEmptyPack();
};

// Prepares what all tests share. The products must be loaded before their groups are made, and
// both before the first call of mainWindow(), which brings up the window and the manager.
void TestThemePackCommands::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    collectLogLines();
    // The menus are built with the manager: as in a build of both theme-pack editions.
    ApplicationDefault::overrideThemePackEditions(1, 1);
    QVERIFY(mainWindow());
    // Lifts the override again, as cleanup() does, so the first test starts from the same edition
    // state as the later ones. A test that depends on an edition sets its own flags.
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    mainWindow()->resize(1300, 800);
    mainWindow()->show();
}

// Qt Test calls this even when a check has failed and the test has returned early, so tests may
// leave documents open and flags overridden. Anything new that a test changes globally has to be
// undone here as well.
void TestThemePackCommands::cleanup()
{
    if (ThemePack* pack = manager()->themePack()) {
        // The dirty flag is cleared before closing, here and for the projects below, so that no
        // document counts as having unsaved changes when it is destroyed.
        pack->setIsDirty(false);
        manager()->destroyDocument(pack, false);
    }
    // The open projects are asked for only after the pack is gone, so the loop does not work from
    // a list taken while the pack's templates were still open.
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    mainWindow()->hideStartScreenWidget();
    mainWindow()->closeStartScreenOverlay();
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    // A master pack installed by a test lies in a QTemporaryDir that is already deleted when this
    // runs. The manager instance and the folder override must both go, or the next row would still
    // refer to it.
    ThemePackManager::resetInstanceForTesting();
    ApplicationDirectories::overrideThemePackDirectoryResource(QString());
    // Several rows expect a message exactly once, so lines from an earlier row must not remain.
    logcapture::lines.clear();
}

// Builds the pack in memory, saves it and lets it go, so the caller gets only a path and has to
// open the file itself. Any failing step gives an empty string, which callers must check before
// opening. With zero templates the loop is skipped and an empty pack is saved.
QString TestThemePackCommands::savedPack(const QString& name, bool withThumbnail, int templates)
{
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    if (!pack)
        return QString();
    for (int i = 0; i < templates; ++i) {
        // The source project is destroyed at the end of each pass, so the pack can hold only what
        // appendProject() took over from it, not the source itself.
        std::unique_ptr<Project> source(
            Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error));
        if (!source || !pack->appendProject(source.get()))
            return QString();
    }
    if (withThumbnail)
        pack->setThemePackThumbnail(QUrl::fromLocalFile(QStringLiteral(":/images/themepack_layouts_thumbnail.png")));
    QDir().mkpath(home(QStringLiteral("packs")));
    const QString path = packPath(home(QStringLiteral("packs")), name);
    return pack->saveAs(path, &error) ? path : QString();
}

ThemePack* TestThemePackCommands::openEmptyPack()
{
    QString error;
    ThemePack* pack = ThemePack::createEmptyThemePack(&error);
    // A refused pack still belongs to this function and is deleted here. Once accepted it belongs
    // to the manager, and the caller must not delete it. If no pack could be created, the
    // condition is false and the null pointer is returned below.
    if (pack && !manager()->addDocument(pack, false)) {
        delete pack;
        return nullptr;
    }
    return pack;
}

// The entry text is compared whole, letter for letter, after the ampersands are taken out of the
// menu text, so a renamed menu entry needs its row changed too.
void TestThemePackCommands::fileMenuEntriesReachTheCommands_data()
{
    QTest::addColumn<QString>("entry");
    // What is open first: nothing, a saved pack (without a thumbnail) or a saved project.
    QTest::addColumn<QString>("before");
    // "box:" a modal widget seen, "log:" a line, "pack" an empty pack open, "ids" new pack id,
    // "start screen" its flow begun, "removed" the active template gone.
    QTest::addColumn<QString>("effect");

    QTest::newRow("new") << QStringLiteral("New ThemePack") << QString() << QStringLiteral("pack");
    QTest::newRow("open") << QStringLiteral("Open ThemePack...") << QString()
                          << QStringLiteral("box:Open ThemePack");
    // The pack name in the text is derived from the row's tag: the tag "add" makes the test save a
    // pack called "menu-add". Renaming the row without changing the text breaks the lookup.
    QTest::newRow("add") << QStringLiteral("Add Project to \"menu-add\"...") << QStringLiteral("pack")
                         << QStringLiteral("start screen");
    // The %1 stands for the name of the active template, which is known only after the pack has
    // been opened.
    QTest::newRow("remove") << QStringLiteral("Remove \"%1\" from \"menu-remove\"") << QStringLiteral("pack")
                            << QStringLiteral("removed");
    QTest::newRow("copy") << QStringLiteral("Copy Current Thempack Projekt to new Format") << QString()
                          << QStringLiteral("log:onCopyThemePackProjectToNewFormat() No ThemePack is open!");
    QTest::newRow("from projects") << QStringLiteral("Create ThemePack from Projects") << QStringLiteral("project")
                                   << QStringLiteral("box:Save ThemePack");
    QTest::newRow("ids") << QStringLiteral("Change ThemePack Ids") << QStringLiteral("pack")
                         << QStringLiteral("ids");
    QTest::newRow("export") << QStringLiteral("Export themepack") << QStringLiteral("pack")
                            << QStringLiteral("box:get Export directory");
    // The export is bound to fail here because the test saves its packs without a thumbnail. The
    // failure box is enough to prove that the entry reached the command, and no files are left in
    // the user's folder.
    QTest::newRow("export to folder") << QStringLiteral("Export themepack To Folder") << QStringLiteral("pack")
                                      << QStringLiteral("box:The ThemePack could not be exported.");
}

void TestThemePackCommands::fileMenuEntriesReachTheCommands()
{
    QFETCH(QString, entry);
    QFETCH(QString, before);
    QFETCH(QString, effect);
    // With these flags a new pack starts empty, which the "pack" effect below relies on when it
    // expects no project infos.
    ApplicationDefault::overrideThemePackEditions(0, 1);
    if (before == QLatin1String("pack")) {
        // Spaces are removed from the tag for the file name, so "export to folder" becomes
        // "menu-exporttofolder". The false leaves out the thumbnail.
        const QString path = savedPack(QStringLiteral("menu-") + QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')), false);
        QVERIFY(!path.isEmpty());
        QVERIFY(manager()->openDocument(path));
        // Only the remove row contains %1; arg() returns the other texts unchanged.
        if (manager()->activeProject())
            entry = entry.arg(manager()->activeProject()->documentName());
    } else if (before == QLatin1String("project")) {
        Project* project = savedProject(home(QStringLiteral("menu")), QStringLiteral("menu"));
        QVERIFY(project);
        QVERIFY(manager()->addDocument(project, false));
    }
    // Starts as null so that a missing entry is reported by the QVERIFY2 below, with the text that
    // was looked for, before the pointer is used.
    QAction* found = nullptr;
    for (QAction* action : manager()->fileMenu()->actions()) {
        if (action->text().remove(QLatin1Char('&')) == entry)
            found = action;
    }
    QVERIFY2(found, qPrintable(entry));
    QVERIFY(found->isEnabled() || effect.startsWith(QLatin1String("log:")));
    // Read before the trigger, since the "ids" effect compares it with the id found afterwards.
    const QString packId = manager()->themePack() ? manager()->themePack()->documentId() : QString();

    // Must exist before trigger(), because a modal dialog keeps that call from returning until it
    // is answered. The first dialog gets "cancel", which stops the open, save and folder dialogs
    // before they do any work.
    ModalAnswerer answerer({QStringLiteral("cancel"), QStringLiteral("OK")});
    found->trigger();
    QTest::qWait(50);
    if (effect == QLatin1String("pack")) {
        QVERIFY(manager()->themePack());
        QVERIFY(manager()->themePack()->projectInfos().isEmpty());
        // The entries follow the open pack although no project became active.
        QVERIFY(!found->isEnabled());
        const QList<QAction*> entries = manager()->fileMenu()->actions();
        QVERIFY(std::any_of(entries.begin(), entries.end(), [](QAction* action) {
            return action->isEnabled() && action->text().startsWith(QLatin1String("Add Project to \""));
        }));
        // Closing the pack here instead of leaving it to cleanup() shows that the entry for a new
        // pack becomes available again.
        manager()->destroyDocument(manager()->themePack(), false);
        QVERIFY(found->isEnabled());
    } else if (effect == QLatin1String("start screen")) {
        QTRY_VERIFY(mainWindow()->startScreenWidget()->currentPage());
        QVERIFY(mainWindow()->isStartScreenVisible());
    } else if (effect == QLatin1String("removed")) {
        // savedPack() wrote two templates, so removing the active one must leave one in the pack
        // and one in the manager's list.
        QCOMPARE(manager()->themePack()->projectInfos().size(), 1);
        QCOMPARE(manager()->openProjects().size(), 1);
    } else if (effect == QLatin1String("ids")) {
        QVERIFY(manager()->themePack());
        QVERIFY(manager()->themePack()->documentId() != packId);
    } else if (effect.startsWith(QLatin1String("log:"))) {
        // The prefixes "log:" and "box:" are both four characters long, so mid(4) leaves the
        // expected text in this branch and in the next.
        QCOMPARE(loggedWith(effect.mid(4)).size(), 1);
    } else {
        // The answerer records a box as its title followed by further parts separated by bars, so
        // the row gives only the beginning. The check for an empty list comes first because
        // first() must not be called on one.
        QVERIFY2(!answerer.seen.isEmpty() && answerer.seen.first().startsWith(effect.mid(4)),
                 qPrintable(answerer.seen.join(QLatin1Char('/'))));
    }
}

// The slots are given by name and invoked through the meta-object system; a name that does not
// exist makes invokeMethod() return false and fails the row.
void TestThemePackCommands::secondPackRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("new") << QStringLiteral("onNewThemePack");
    QTest::newRow("open") << QStringLiteral("onOpenThemePack");
}

void TestThemePackCommands::secondPackRefused()
{
    QFETCH(QString, command);
    ApplicationDefault::overrideThemePackEditions(1, 1);
    ThemePack* pack = openEmptyPack();
    QVERIFY(pack);
    ModalAnswerer answerer({QStringLiteral("OK")});
    QVERIFY(QMetaObject::invokeMethod(manager(), command.toLatin1().constData()));
    // The whole list is compared, so a second box or a file dialog opened after the refusal would
    // fail the test too.
    QCOMPARE(answerer.seen, QStringList{QStringLiteral(
                                "ThemePack is open|Only one ThemePack can be opened. Please close your opened "
                                "ThemePack first!|")});
    // The same pointer, not merely some pack: the open pack must not have been replaced by a new
    // one.
    QCOMPARE(manager()->themePack(), pack);
    QVERIFY(pack->projectInfos().isEmpty());
    QVERIFY(!manager()->activeProject());
}

// A template count of -1 means that no pack may be created at all, while 0 means a pack without
// templates. The boxes column lists every dialog expected, so an empty list demands that none
// appears.
void TestThemePackCommands::newThemePackPerEdition_data()
{
    QTest::addColumn<int>("themePackEdition");
    QTest::addColumn<int>("masterEdition");
    QTest::addColumn<int>("templates");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("master edition: empty pack") << 0 << 1 << 0 << QStringList();
    QTest::newRow("both flags: the master edition wins") << 1 << 1 << 0 << QStringList();
    QTest::newRow("theme-pack edition: from the master pack") << 1 << 0 << 1 << QStringList();
    QTest::newRow("ordinary edition: none")
        << 0 << 0 << -1 << QStringList{QStringLiteral("ThemePack error||")};
}

void TestThemePackCommands::newThemePackPerEdition()
{
    QFETCH(int, themePackEdition);
    QFETCH(int, masterEdition);
    QFETCH(int, templates);
    QFETCH(QStringList, boxes);

    QTemporaryDir packs(QDir::homePath() + QStringLiteral("/master-XXXXXX"));
    // The resource folder is named with its closing separator, as the shipped one is.
    QVERIFY(switcher::installMasterPack(packs.path() + QLatin1Char('/'), {QStringLiteral("LL"), QStringLiteral("LLL")}));
    // Set before the command is called, because the flags decide where the new pack comes from: an
    // empty one, a copy from the master pack, or none.
    ApplicationDefault::overrideThemePackEditions(themePackEdition, masterEdition);
    ModalAnswerer answerer({QStringLiteral("OK")});
    manager()->onNewThemePack();
    QCOMPARE(answerer.seen, boxes);

    ThemePack* pack = manager()->themePack();
    // Nothing may be left half open after the error box, neither a pack nor a project.
    if (templates < 0) {
        QVERIFY(!pack);
        QVERIFY(manager()->openProjects().isEmpty());
        return;
    }
    QVERIFY(pack);
    QVERIFY(!pack->isMasterThemePack());
    QCOMPARE(int(pack->projectInfos().size()), templates);
    QCOMPARE(int(manager()->openProjects().size()), templates);
    if (templates == 0) {
        QVERIFY(!manager()->activeProject());
        return;
    }
    Project* active = manager()->activeProject();
    QVERIFY(active);
    // The manager must show the very object that the pack holds. A second copy would take the
    // user's edits without the pack knowing of them.
    QCOMPARE(active, pack->ensureProjects().first());
    QCOMPARE(active->owningThemePack(), pack);
    // A copy: the template's sheets are those of the master pack's book template.
    QCOMPARE(int(active->sheets().size()), 2);
    QVERIFY(manager()->projectWidget(active));
}

// An empty line means that the command returns without logging; the other rows give the full
// message, including the function signature in front.
void TestThemePackCommands::withoutPackOnlyLogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line");
    QTest::newRow("add") << QStringLiteral("onAddThemePackProject")
                         << QStringLiteral("void DocumentManager::onAddThemePackProject() No ThemePack is open!");
    QTest::newRow("copy") << QStringLiteral("onCopyThemePackProjectToNewFormat")
                          << QStringLiteral(
                                 "void DocumentManager::onCopyThemePackProjectToNewFormat() No ThemePack is open!");
    QTest::newRow("remove") << QStringLiteral("onRemoveThemePackProject")
                            << QStringLiteral("void DocumentManager::onRemoveThemePackProject() No ThemePack is open!");
    QTest::newRow("export") << QStringLiteral("onExportThemePack") << QString();
    QTest::newRow("export to folder") << QStringLiteral("onExportThemePackToFolder") << QString();
    QTest::newRow("renew ids") << QStringLiteral("onChangeDocumentIds") << QString();
}

void TestThemePackCommands::withoutPackOnlyLogs()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    // A project is open, so the commands have something they could wrongly work on.
    Project* project = savedProject(home(QStringLiteral("plain")), QStringLiteral("plain"));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    // The start screen has to be gone before the command runs, otherwise the later check that the
    // command did not bring it up would prove nothing.
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());
    // Both snapshots are taken after the project is open and before the command, so any difference
    // found later comes from the command: a rewritten project file or an export into the user's
    // pack folder.
    const QByteArray before = fileBytes(project->dbFile()->filePath());
    const QStringList exported = entries(ApplicationDirectories::themePackDirectoryUser());

    ModalAnswerer answerer({});
    QVERIFY(QMetaObject::invokeMethod(manager(), command.toLatin1().constData()));
    // Gives work that was only queued by the command time to show itself before the checks that
    // nothing happened.
    QTest::qWait(100);
    QCOMPARE(answerer.seen, QStringList());
    QVERIFY(!mainWindow()->isStartScreenVisible());
    QCOMPARE(loggedWith(QStringLiteral("No ThemePack is open!")), line.isEmpty() ? QStringList() : QStringList{line});
    QCOMPARE(manager()->openProjects(), QList<Project*>{project});
    QCOMPARE(manager()->activeProject(), project);
    QVERIFY(!manager()->themePack());
    QCOMPARE(fileBytes(project->dbFile()->filePath()), before);
    QCOMPARE(entries(ApplicationDirectories::themePackDirectoryUser()), exported);
}

void TestThemePackCommands::createdProjectJoinsThePack_data()
{
    QTest::addColumn<QString>("command");
    // The copy changes the format of the pack's open project, so one is added first.
    QTest::addColumn<bool>("addFirst");
    QTest::newRow("add") << QStringLiteral("onAddThemePackProject") << false;
    QTest::newRow("copy to a new format") << QStringLiteral("onCopyThemePackProjectToNewFormat") << true;
}

// Plays the user's part in the start screen: the command opens it, the test waits for a page and
// hands over a finished project through finish(), then waits until the screen has closed. The
// waits are needed because the screen need not be ready when the command returns.
void TestThemePackCommands::createdProjectJoinsThePack()
{
    QFETCH(QString, command);
    QFETCH(bool, addFirst);
    ThemePack* pack = openEmptyPack();
    QVERIFY(pack);
    QString error;
    if (addFirst) {
        // A product of a marketing type: the format change offers the other formats of that type.
        Product* book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QVERIFY(book);
        Project* first = Project::projectFromProduct(book, false, &error);
        QVERIFY2(first, qPrintable(error));
        QVERIFY(QMetaObject::invokeMethod(manager(), "onAddThemePackProject"));
        QTRY_VERIFY(mainWindow()->startScreenWidget()->currentPage());
        mainWindow()->startScreenWidget()->finish(first);
        QTRY_VERIFY(!mainWindow()->isStartScreenVisible());
        QVERIFY(manager()->activeProject());
    }
    // A QPointer becomes null when its object is deleted, which is how the last check can see that
    // the project is gone. A plain pointer would dangle.
    QPointer<Project> created =
        Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(created, qPrintable(error));
    // Counted now, because the created project no longer exists when the pack's copy is compared
    // with it.
    const int sheets = int(created->sheets().size());

    QVERIFY(QMetaObject::invokeMethod(manager(), command.toLatin1().constData()));
    QTRY_VERIFY(mainWindow()->startScreenWidget()->currentPage());
    mainWindow()->startScreenWidget()->finish(created.data());
    QTRY_VERIFY(!mainWindow()->isStartScreenVisible());

    QCOMPARE(manager()->themePack(), pack);
    // The project added first stays in the pack beside the copy in the new format, so that row
    // ends with two templates, the other with one.
    const int expected = addFirst ? 2 : 1;
    QCOMPARE(int(pack->projectInfos().size()), expected);
    Project* active = manager()->activeProject();
    QVERIFY(active);
    QCOMPARE(active->owningThemePack(), pack);
    QCOMPARE(int(pack->ensureProjects().size()), expected);
    QVERIFY(pack->ensureProjects().contains(active));
    QCOMPARE(int(active->sheets().size()), sheets);
    QVERIFY(manager()->projectWidget(active));
    QVERIFY(manager()->openProjects().contains(active));
    QCOMPARE(int(manager()->openProjects().size()), expected);
    // The pack keeps a copy; the project the start screen made is gone.
    QVERIFY(!created);
}

// Removes the second of two templates and expects the first to become active, the removed project
// to be deleted and the pack to remain open.
void TestThemePackCommands::removeTemplateProject()
{
    const QString path = savedPack(QStringLiteral("remove"));
    QVERIFY(!path.isEmpty());
    QVERIFY(manager()->openDocument(path));
    ThemePack* pack = manager()->themePack();
    QVERIFY(pack);
    // A list of its own, so it still has two entries after the removal. By then only the first may
    // be used; the second points to a deleted project.
    const QList<Project*> templates = manager()->openProjects();
    QCOMPARE(templates.size(), 2);
    manager()->onActiveateProject(1);
    QPointer<Project> removed = templates.at(1);
    QCOMPARE(manager()->activeProject(), removed.data());

    manager()->onRemoveThemePackProject();
    QCOMPARE(manager()->themePack(), pack);
    QCOMPARE(manager()->activeProject(), templates.first());
    QCOMPARE(manager()->openProjects(), QList<Project*>{templates.first()});
    QVERIFY(!removed);
    QCOMPARE(int(pack->projectInfos().size()), 1);
    QVERIFY(manager()->projectWidget(templates.first()));
    // The removal has changed the open pack but not its file, so the pack must now count as
    // unsaved.
    QVERIFY(pack->isDirty());
}

// Takes the record out of the pack behind the manager's back, so that the pack refuses the command
// while the project is still open. The manager must then log the refusal and keep its list and its
// active project as they were.
void TestThemePackCommands::removalRefusedByThePack()
{
    const QString path = savedPack(QStringLiteral("refused"));
    QVERIFY(!path.isEmpty());
    QVERIFY(manager()->openDocument(path));
    ThemePack* pack = manager()->themePack();
    Project* active = manager()->activeProject();
    QVERIFY(active);
    // The record is gone already, so the pack has nothing to remove.
    std::unique_ptr<Project> orphan(pack->removeProject(active));
    QVERIFY(orphan);
    const QList<Project*> open = manager()->openProjects();

    manager()->onRemoveThemePackProject();
    QCOMPARE(loggedWith(QStringLiteral("onRemoveThemePackProject()")),
             QStringList{QStringLiteral(
                 "void DocumentManager::onRemoveThemePackProject() Project can't not be removed from ThemePack!")});
    QCOMPARE(manager()->openProjects(), open);
    QCOMPARE(manager()->activeProject(), active);
    // The local smart pointer deletes what it holds when the function returns, so the manager has
    // to let go of the project first. The other calls in this file pass false, as there no local
    // pointer owns the document.
    manager()->destroyDocument(active, true);
}

// Turns three open projects into one pack file and checks both sides: the projects stay open and
// untouched, and the file holds independent copies of them.
void TestThemePackCommands::packFromOpenProjects()
{
    const QString folder = home(QStringLiteral("from-projects"));
    QList<Project*> projects;
    QList<QByteArray> bytes;
    for (const QString& name : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        Project* project = savedProject(folder, name);
        QVERIFY(project);
        QVERIFY(manager()->addDocument(project, false));
        projects << project;
        bytes << fileBytes(project->dbFile()->filePath());
    }
    // One unsaved project among saved ones shows that the command neither saves it nor clears its
    // flag, and does not mark the others as changed.
    projects.at(1)->setIsDirty(true);
    // Compared again at the end, so that a working file left behind in the temporary folder is
    // noticed.
    const QStringList temporary = entries(QDir::tempPath());
    const QString target = packPath(home(QStringLiteral("from-projects")), QStringLiteral("made-from-projects"));

    ModalAnswerer answerer({target});
    manager()->onCreateThemePackFromProjects();
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY2(answerer.seen.first().contains(QStringLiteral("ThemePack Files")), qPrintable(answerer.seen.first()));
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(integrityCheck(target), QStringLiteral("ok"));

    // The command only writes the pack; it must not open it or change which project is active.
    QVERIFY(!manager()->themePack());
    QCOMPARE(manager()->openProjects(), projects);
    QCOMPARE(manager()->activeProject(), projects.last());
    for (int i = 0; i < projects.size(); ++i) {
        QCOMPARE(projects.at(i)->isDirty(), i == 1);
        QVERIFY(!projects.at(i)->owningThemePack());
        QCOMPARE(fileBytes(projects.at(i)->dbFile()->filePath()), bytes.at(i));
    }
    QCOMPARE(entries(QDir::tempPath()), temporary);

    std::unique_ptr<ThemePack> saved = reopenedPack(target);
    QVERIFY(saved);
    const QList<Project*> templates = saved->ensureProjects();
    QCOMPARE(templates.size(), 3);
    // Compared by position: the templates must come in the order of the open projects. The ids
    // must differ, since a template is a document of its own, while product and sheet count are
    // taken over.
    for (int i = 0; i < templates.size(); ++i) {
        QVERIFY(templates.at(i));
        QVERIFY(templates.at(i)->documentId() != projects.at(i)->documentId());
        QCOMPARE(templates.at(i)->product(), projects.at(i)->product());
        QCOMPARE(templates.at(i)->sheets().size(), projects.at(i)->sheets().size());
    }
}

// The file dialog is cancelled, and nothing may be left on disk or in the manager. The folder is
// listed after the project was saved there, so its own file is part of both snapshots.
void TestThemePackCommands::packFromOpenProjectsCancelled()
{
    const QString folder = home(QStringLiteral("cancelled"));
    Project* project = savedProject(folder, QStringLiteral("only"));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    const QStringList written = entries(folder);
    const QStringList temporary = entries(QDir::tempPath());

    ModalAnswerer answerer({QStringLiteral("cancel")});
    manager()->onCreateThemePackFromProjects();
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(entries(folder), written);
    QCOMPARE(entries(QDir::tempPath()), temporary);
    QVERIFY(!manager()->themePack());
    QCOMPARE(manager()->openProjects(), QList<Project*>{project});
    QVERIFY(!project->isDirty());
}

void TestThemePackCommands::renewedIdsAreSaved()
{
    const QString path = savedPack(QStringLiteral("ids"));
    QVERIFY(!path.isEmpty());
    QVERIFY(manager()->openDocument(path));
    ThemePack* pack = manager()->themePack();
    QVERIFY(pack);
    const QString packId = pack->documentId();
    // Kept as strings, because the pack they come from is destroyed before the comparison.
    const QStringList ids = templateIds(pack);
    QCOMPARE(ids.size(), 2);

    ModalAnswerer answerer({});
    manager()->onChangeDocumentIds();
    QVERIFY(manager()->onSave(pack));
    QTest::qWait(50);
    QCOMPARE(answerer.seen, QStringList());
    // The pack is closed before the file is read again, so the new ids can only come from what
    // onSave() wrote.
    manager()->destroyDocument(pack, false);

    std::unique_ptr<ThemePack> saved = reopenedPack(path);
    QVERIFY(saved);
    QVERIFY(saved->documentId() != packId);
    const QStringList renewed = templateIds(saved.get());
    QCOMPARE(renewed.size(), 2);
    for (const QString& id : renewed) {
        QVERIFY(!id.isEmpty());
        // Checked against all old ids, not only the one at the same position: two templates that
        // merely swapped their ids would fail here.
        QVERIFY2(!ids.contains(id), qPrintable(id));
    }
}

// The box column holds only the beginning of the report, which lets the last row leave open what
// follows "Existing export File".
void TestThemePackCommands::exportReports_data()
{
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<bool>("withThumbnail");
    QTest::addColumn<int>("templates");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("box");

    const QString success = QStringLiteral("ThemePack export|ThemePack successfully exported.|");
    QTest::newRow("chosen folder") << true << true << 2 << false << success;
    QTest::newRow("the user's theme-pack folder") << false << true << 2 << false << success;
    // Saved and reopened empty: no phantom template record may come back from the file.
    QTest::newRow("pack without templates")
        << true << true << 0 << false
        << QStringLiteral("The ThemePack could not be exported.|No ThemePack Projects in Themepack.|");
    QTest::newRow("pack without a thumbnail")
        << true << false << 2 << false
        << QStringLiteral("The ThemePack could not be exported.|You have to set a thumbnail before you can perform "
                          "the export.|");
    QTest::newRow("pack file name taken by a folder")
        << true << true << 2 << true << QStringLiteral("The ThemePack could not be exported.|Existing export File");
}

void TestThemePackCommands::exportReports()
{
    QFETCH(bool, chooseFolder);
    QFETCH(bool, withThumbnail);
    QFETCH(int, templates);
    QFETCH(bool, blocked);
    QFETCH(QString, box);

    // Static, so that it counts on from row to row: the first pack is "export-1", the next
    // "export-2". No row then saves over the pack of an earlier one or meets its exported files.
    static int exports = 0;
    const QString path = savedPack(QStringLiteral("export-%1").arg(++exports), withThumbnail, templates);
    QVERIFY(!path.isEmpty());
    QVERIFY(manager()->openDocument(path));
    QVERIFY(manager()->themePack());
    // The exported files are looked up in lower case. For "export-1" the test expects a copy of
    // the pack, "export-1.xml" and "export-1.jpg", all in the same folder.
    const QString baseName = QFileInfo(path).baseName().toLower();

    QTemporaryDir chosen(QDir::homePath() + QStringLiteral("/export-XXXXXX"));
    const QString folder = chooseFolder ? chosen.path() : ApplicationDirectories::themePackDirectoryUser();
    const QString packCopy = folder + QLatin1Char('/') + QFileInfo(path).fileName().toLower();
    // A folder that bears the name of the pack copy blocks the export. It is made before the
    // snapshot below, so it counts as part of the folder's earlier state.
    if (blocked)
        QVERIFY(QDir().mkpath(packCopy));
    const QStringList before = entries(folder);

    ModalAnswerer answerer({folder, QStringLiteral("OK")});
    if (chooseFolder)
        manager()->onExportThemePack();
    else
        manager()->onExportThemePackToFolder();

    // With a chosen folder there are two dialogs, the folder selection and the report; the fixed
    // user folder needs only the report. The report is last in either case.
    QCOMPARE(answerer.seen.size(), chooseFolder ? 2 : 1);
    if (chooseFolder)
        QVERIFY2(answerer.seen.first().startsWith(QStringLiteral("get Export directory")), qPrintable(answerer.seen.first()));
    QVERIFY2(answerer.seen.last().startsWith(box), qPrintable(answerer.seen.last()));
    if (box.startsWith(QStringLiteral("ThemePack export"))) {
        QVERIFY(QFileInfo(packCopy).isFile());
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + baseName + QStringLiteral(".xml")));
        QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + baseName + QStringLiteral(".jpg")));
        QCOMPARE(integrityCheck(packCopy), QStringLiteral("ok"));
        // The user's theme-pack folder outlives the row, unlike the temporary one, so the exported
        // files are removed by hand.
        for (const QString& file : {packCopy, folder + QLatin1Char('/') + baseName + QStringLiteral(".xml"),
                                    folder + QLatin1Char('/') + baseName + QStringLiteral(".jpg")})
            QFile::remove(file);
    } else {
        // A failed export leaves the folder as it was.
        QCOMPARE(entries(folder), before);
    }
    // The pack stays open and its own file unchanged by the export.
    QVERIFY(manager()->themePack());
}

void TestThemePackCommands::changeLayoutOfOneSide_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("layoutKind");

    QTest::newRow("left") << int(DataTypes::LocationLeft) << QStringLiteral("onChangeLeftTemplate")
                          << QStringLiteral("OpenChangeThemePackLeft") << int(ThemePack::LeftPageLayout);
    QTest::newRow("right") << int(DataTypes::LocationRight) << QStringLiteral("onChangeRightTemplate")
                           << QStringLiteral("OpenChangeThemePackDouble") << int(ThemePack::RightPageLayout);
    QTest::newRow("double") << int(DataTypes::LocationSheet) << QStringLiteral("onChangeDoubleTemplate")
                            << QStringLiteral("OpenChangeThemePackDouble") << int(ThemePack::FullSheetLayout);
}

// Puts a text into editing, calls the slot for one side and expects three things: one recorded
// event, editing ended, and exactly one new request for the layout switcher of the right kind.
void TestThemePackCommands::changeLayoutOfOneSide()
{
    QFETCH(int, side);
    QFETCH(QString, slot);
    QFETCH(QString, action);
    QFETCH(int, layoutKind);
    Q_UNUSED(side);

    std::unique_ptr<Project> made = switcher::book(QStringLiteral("LLT"));
    made->lockUndoStack();
    made->setAutoLayoutActive(false);
    made->unlockUndoStack();
    // Taken before release(), after which the smart pointer is null and the manager owns the
    // project.
    Project* project = made.get();
    QVERIFY(manager()->addDocument(made.release(), false));
    DrawingProjectWidget* workspace = manager()->projectWidget(project);
    QVERIFY(workspace);
    GraphicsScene* scene = workspace->graphicsScene();
    QVERIFY(scene);
    Sheet* page = project->currentSheet();
    QVERIFY(page);
    const QList<TextItem*> texts = page->itemsOfType<TextItem>(QStringLiteral("TextItem"));
    QCOMPARE(texts.size(), 1);
    QGraphicsItem* graphics = texts.first()->graphicsItem(scene);
    // Both the missing item and an item that is no graphics object end up as null here, so the
    // single check below covers them.
    auto* textView = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(textView);
    scene->setEditingItemGraphics(textView, QPointF(), false);
    QCOMPARE(scene->editingItemGraphics(), textView);
    // Opening the project may already have asked for a switcher, so the test counts from this
    // number instead of from zero.
    const int requests = int(workspace->layoutSwitcherRequests().size());

    // Created after the setup, so that it records only what the slot itself sends.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QVERIFY(QMetaObject::invokeMethod(manager(), slot.toLatin1().constData()));
    QCOMPARE(recordedEvents(events),
             QStringList{QString::number(int(GoogleAnalyticsManager::Detailview)) + QLatin1Char('/') + action});
    QVERIFY(!scene->editingItemGraphics());
    const auto asked = workspace->layoutSwitcherRequests();
    QCOMPARE(int(asked.size()), requests + 1);
    QCOMPARE(asked.last().layoutKind, layoutKind);
    QVERIFY(workspace->layoutSwitcherPopover(layoutKind));
    // Removes the popover that the slot has opened while its workspace still exists.
    workspace->cleanupAllLayoutSwitcher();
}

void TestThemePackCommands::changeThemePackAsksForTheDesignTab()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QSignalSpy tabs(manager(), &DocumentManager::onSideBarTabChangeRequested);
    // Without a project nothing happens.
    manager()->onChangeThemePack();
    QCOMPARE(events.count(), 0);
    QCOMPARE(tabs.count(), 0);

    Project* project = savedProject(home(QStringLiteral("design")), QStringLiteral("design"));
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    // Adding the project may have recorded events of its own; only those of the command are to be
    // compared.
    events.clear();
    manager()->onChangeThemePack();
    QCOMPARE(recordedEvents(events),
             QStringList{QString::number(int(GoogleAnalyticsManager::App)) + QStringLiteral("/OpenChangeThemePack")});
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<DataTypes::ActivatedTab>(), DataTypes::TabDesign);

    manager()->onChangeThemePackPreset();
    // The one event is still that of the call before: choosing a preset must not record another.
    QCOMPARE(events.count(), 1);
}

// Supplies main() with an application object and runs the slots of the class. The moc file has to
// be included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestThemePackCommands)
#include "tst_themepackcommands.moc"
