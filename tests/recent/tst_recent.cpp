/*
 * Runs the recent-projects list against real containers on disk and compares its three faces: the
 * manager's entries, the stored paths and the menu. The containers are written once, and a test
 * that reads the list first stores its own, because the managers and the stored paths are shared
 * by the whole process. Log messages are captured to show what was loaded, dropped or refused, and
 * a timer answers the modal dialogs that would otherwise block. Under root the program starts
 * itself again as an unprivileged user, and that child prints its result for the parent to
 * compare.
 */
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/persistence/DbFile.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "platform/PrivateTempDirectory.h"
#include "app/Utilities.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace {

struct LogLine
{
    QtMsgType type;
    QString text;
};
// Global because a Qt message handler is a plain function without a context pointer. It is emptied
// before each test, and again inside a test when messages of the preparation must not count.
QList<LogLine> sLogLines;

// While installed it takes the place of the normal output, so messages logged during a test are
// kept here and not printed.
void collectMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    sLogLines.append({type, text});
}

// Counts the messages of one severity that contain both texts. Without alsoContains the second
// condition holds for every line, as any text contains the empty one.
int logCount(const QString& part, QtMsgType type, const QString& alsoContains = QString())
{
    return int(std::count_if(sLogLines.cbegin(), sLogLines.cend(), [&](const LogLine& line) {
        return line.type == type && line.text.contains(part) && line.text.contains(alsoContains);
    }));
}

// Writes a project container at path; its name is the file's base name.
bool writeProject(const QString& path, const QSize& thumbnailSize = QSize())
{
    // Made for a product of the catalogue (loaded at the start): a document without one does
    // not open.
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), true, &error));
    // Without the catalogue entry there is no project to save, so products must be loaded before
    // this is called.
    if (!project)
        return false;
    // A default QSize is invalid (-1 by -1), so callers that leave the size out get a project
    // without a thumbnail. An empty result from setThumbnail() counts as failure.
    if (thumbnailSize.isValid()
        && project->dbFile()->setThumbnail(pngBytes(Qt::darkCyan, thumbnailSize), project->documentId()).isEmpty())
        return false;
    return project->saveAs(path, &error);
}

// A container that can be loaded but holds no project, for the test of stored paths of the wrong
// kind.
bool writeThemePack(const QString& path)
{
    ThemePack pack;
    QString error;
    return pack.createFile(&error) && pack.saveAs(path, &error);
}

QStringList entryPaths()
{
    QStringList paths;
    for (const RecentProjectInfo& info : RecentProjectsManager::instance()->recentProjects())
        paths << info.path;
    return paths;
}

// The menu's entries in order, or an empty list while there is no menu.
QStringList menuTexts()
{
    QStringList texts;
    if (QMenu* menu = DocumentManager::instance()->recentProjectsMenu()) {
        for (QAction* action : menu->actions())
            texts << action->text();
    }
    return texts;
}

// Answers the modal dialogs of the relocation in turn: "yes"/"no" for the question, "cancel" or a
// path for the file dialog. Polls, so it is armed before the dialog runs and never leaves one
// waiting.
class DialogAnswerer : public QObject
{
public:
    // The timer fires inside the event loop that a modal dialog runs, which is how answers arrive
    // while the calling test is blocked. The object has to outlive that call.
    explicit DialogAnswerer(const QStringList& answers)
        : mAnswers(answers)
    {
        // Connecting to a member function pointer works without Q_OBJECT in this class.
        connect(&mTimer, &QTimer::timeout, this, &DialogAnswerer::answer);
        mTimer.start(20);
    }

    // What was seen, for the test to compare afterwards: a question is kept as title, text and
    // default button joined by "|", a file dialog by its title. Dialogs beyond the given answers
    // go to unexpected.
    QStringList questions;
    QStringList dialogTitles;
    QStringList unexpected;

private:
    // One tick of the timer. A dialog takes its answer from the list once, when it is first seen;
    // later ticks on the same file dialog repeat that answer and take no new one.
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal != mCurrent) {
            // Remembered before anything is clicked or closed, so another tick during that does
            // not take a second answer for the same dialog.
            mCurrent = modal;
            if (mAnswers.isEmpty()) {
                // Not expected: recorded and closed, so the test fails instead of hanging.
                auto* box = qobject_cast<QMessageBox*>(modal);
                unexpected << modal->windowTitle() + "|" + (box ? box->text() : QString());
                modal->close();
                return;
            }
            mCurrentAnswer = mAnswers.takeFirst();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                questions << box->windowTitle() + "|" + box->text() + "|"
                        + (static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes)
                               ? "default Yes" : "other default");
                // Every answer but "yes" presses No. The click finishes the box, so there is
                // nothing left to repeat and the tick ends here.
                box->button(mCurrentAnswer == "yes" ? QMessageBox::Yes : QMessageBox::No)->click();
                return;
            }
            if (auto* dialog = qobject_cast<QFileDialog*>(modal))
                dialogTitles << dialog->windowTitle();
        }
        // Repeated until the file dialog closes: one that is still setting itself up may drop it.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (mCurrentAnswer == "cancel") {
                dialog->reject();
            } else {
                // selectFile() leaves a focused name field alone, so the path is typed in.
                if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nameField->setText(mCurrentAnswer);
                else
                    dialog->selectFile(mCurrentAnswer);
                // Queued: a nested dialog of the file dialog must not run inside this timer.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        }
    }

    QStringList mAnswers;
    // A QPointer becomes null when the dialog is deleted, so a later dialog at the same address
    // still counts as a new one.
    QPointer<QWidget> mCurrent;
    QString mCurrentAnswer;
    QTimer mTimer;
};

// The recent list of one read-only project after a rebuild and two refreshes: its entry's path
// and the number of working copies made for it.
QStringList readOnlyRecentLines(const QString& file)
{
    // Set here as well as in initTestCase(), because the child process calls this function
    // straight from main() and runs no test.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    const QString temp = PrivateTempDirectory::path();
    auto copies = [&temp] { return QDir(temp).entryList(QDir::Files).size(); };
    // The folder may already hold files, so only the growth from here on is reported.
    const qsizetype before = copies();
    for (const QString& stored : UserDefault::recentOpenedProjects(-1, 0))
        UserDefault::removeRecentOpenedProject(stored);
    UserDefault::addRecentOpenedProject(file);
    // Called for its effect alone, so that the manager is there before the list is built.
    DocumentManager::instance();
    RecentProjectsManager::instance()->rebuild();
    // Two refreshes make repeated copying visible: if each one copied again, the count would be 3
    // with the rebuild's copy, not 1.
    RecentProjectsManager::instance()->refreshWithoutLoading();
    RecentProjectsManager::instance()->refreshWithoutLoading();
    QStringList lines;
    for (const RecentProjectInfo& info : RecentProjectsManager::instance()->recentProjects())
        lines << "entry=" + info.path;
    lines << QStringLiteral("copies=%1").arg(copies() - before);
    return lines;
}

} // namespace

// Qt Test runs the slots in the order they are declared. They share the files made in
// initTestCase(), so a test that moves, damages or locks a project makes one of its own for it.
class RecentProjectsTest : public QObject
{
    Q_OBJECT

private:
    // The user's files live outside the temporary folder, whose projects are named by product.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_recent-XXXXXX")};

    QString path(const QString& relative) const { return mDir.filePath(relative); }

    // Stores the paths as the recent list, most recent first.
    static void storeRecent(const QStringList& paths)
    {
        // The old paths go first, so what earlier tests stored cannot show up in this list.
        for (const QString& stored : UserDefault::recentOpenedProjects(-1, 0))
            UserDefault::removeRecentOpenedProject(stored);
        // Each added path goes to the front, so they are added backwards: for {A, B} first B, then
        // A, which leaves A, B.
        for (auto it = paths.crbegin(); it != paths.crend(); ++it)
            UserDefault::addRecentOpenedProject(*it);
    }

private Q_SLOTS:
    // Runs once before the tests; if a check fails here, Qt Test runs none of them.
    void initTestCase()
    {
        // As the program's entry sets them: the containers record the version.
        QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
        // Has to come before the first writeProject(), which takes its product from the catalogue.
        ProductManager::instance()->loadProducts();
        QVERIFY(mDir.isValid());
        QVERIFY(QDir().mkpath(path("a")) && QDir().mkpath(path("b")));
        // Two projects with the same name in different folders, for the duplicate-name test. The
        // thumbnail sizes differ, so one cannot pass for the other.
        QVERIFY(writeProject(path("a/Holiday.tessaravond"), QSize(120, 80)));
        QVERIFY(writeProject(path("b/Holiday.tessaravond"), QSize(60, 90)));
        // Left without a thumbnail on purpose: rebuildMakesEntries() expects the warning for it.
        QVERIFY(writeProject(path("Garden.tessaravond")));
        QVERIFY(writeProject(path("Wedding.tessaravond"), QSize(20, 20)));
        QVERIFY(writeThemePack(path("Autumn.themepack")));
        // Has the extension of a project but not its content, so loading itself fails, unlike the
        // theme pack, which loads as the wrong kind.
        QFile garbage(path("Broken.tessaravond"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a container");
        garbage.close();
        DocumentManager::instance();
    }

    void init()
    {
        // Runs before each test and each data row, so the exact counts of messages below start
        // from nothing.
        sLogLines.clear();
        qInstallMessageHandler(collectMessages);
    }

    // A null handler brings back Qt's default one.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void rebuildMakesEntries()
    {
        storeRecent({path("a/Holiday.tessaravond"), path("Garden.tessaravond")});
        RecentProjectsManager::instance()->rebuild();

        const QList<RecentProjectInfo> entries = RecentProjectsManager::instance()->recentProjects();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).path, path("a/Holiday.tessaravond"));
        QCOMPARE(entries.at(0).documentName, QStringLiteral("Holiday"));
        QCOMPARE(entries.at(0).thumbnail.size(), QSize(120, 80));
        QCOMPARE(entries.at(0).lastModified, QFileInfo(path("a/Holiday.tessaravond")).lastModified());
        QCOMPARE(entries.at(0).documentId.size(), 32);
        // A project without a thumbnail keeps its entry, with one warning.
        QCOMPARE(entries.at(1).documentName, QStringLiteral("Garden"));
        QVERIFY(entries.at(1).thumbnail.isNull());
        // Exactly one, since the other project has its thumbnail.
        QCOMPARE(logCount("RecentProjectsManager: No thumbnail available for project:", QtWarningMsg), 1);
        // Both were made from the same product, yet each has an id of its own.
        QVERIFY(entries.at(0).documentId != entries.at(1).documentId);
    }

    void rebuildShowsTheFirstFive()
    {
        for (const QString& name : {"One", "Two", "Three", "Four", "Five", "Six"})
            QVERIFY(writeProject(path(QString("%1.tessaravond").arg(name))));
        QStringList stored;
        for (const QString& name : {"One", "Two", "Three", "Four", "Five", "Six"})
            stored << path(QString("%1.tessaravond").arg(name));
        storeRecent(stored);
        RecentProjectsManager::instance()->rebuild();
        // The limit of five cuts only the entries. The sixth path stays in the stored list, as the
        // next check shows.
        QCOMPARE(entryPaths(), stored.mid(0, 5));
        QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), stored);
    }

    void invalidStoredPathIsDropped_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("warning");
        QTest::newRow("theme pack") << "Autumn.themepack" << "RecentProjectsManager: Loaded document is not a project:";
        QTest::newRow("not a container") << "Broken.tessaravond" << "RecentProjectsManager: Failed to load project from path:";
    }

    void invalidStoredPathIsDropped()
    {
        QFETCH(QString, file);
        QFETCH(QString, warning);
        // The bad path stands between two good ones, to show that both neighbours stay and keep
        // their order.
        storeRecent({path("Garden.tessaravond"), path(file), path("Wedding.tessaravond")});
        RecentProjectsManager::instance()->rebuild();

        QCOMPARE(entryPaths(), QStringList({path("Garden.tessaravond"), path("Wedding.tessaravond")}));
        // It also leaves the stored list, so the next rebuild does not try it again.
        QCOMPARE(UserDefault::recentOpenedProjects(-1, 0),
                 QStringList({path("Garden.tessaravond"), path("Wedding.tessaravond")}));
        QCOMPARE(logCount(warning, QtWarningMsg), 1);
        QCOMPARE(logCount("RecentProjectsManager: Removed invalid project path:", QtWarningMsg), 1);
        // Only the reference is dropped; the file on disk is not deleted.
        QVERIFY(QFile::exists(path(file)));
    }

    void duplicateNamesShowTheirPaths()
    {
        // Garden stands between the two, so the duplicates are not neighbours and must be found
        // across the whole list.
        storeRecent({path("a/Holiday.tessaravond"), path("Garden.tessaravond"), path("b/Holiday.tessaravond")});
        RecentProjectsManager* recent = RecentProjectsManager::instance();
        recent->rebuild();
        DocumentManager::instance()->recreateRecentProjectsMenu();

        // Only the names that occur twice carry their path; Garden stays bare.
        QCOMPARE(menuTexts(), QStringList({"Holiday (" + path("a/Holiday.tessaravond") + ")", "Garden",
                                           "Holiday (" + path("b/Holiday.tessaravond") + ")"}));
        const QList<RecentProjectInfo> entries = recent->recentProjects();
        QVERIFY(recent->hasDupplicateDocumentName(entries.at(0)));
        QVERIFY(!recent->hasDupplicateDocumentName(entries.at(1)));
        // The comparison is exact: another case is another name.
        RecentProjectInfo other = entries.at(0);
        other.documentName = "holiday";
        QVERIFY(!recent->hasDupplicateDocumentName(other));
        QCOMPARE(recent->menuItemText(other), QStringLiteral("holiday"));
    }

    void refreshWithoutChangesOpensNothing()
    {
        storeRecent({path("a/Holiday.tessaravond"), path("Garden.tessaravond")});
        RecentProjectsManager* recent = RecentProjectsManager::instance();
        recent->rebuild();
        DocumentManager::instance()->recreateRecentProjectsMenu();
        // Kept as pointers, not texts: a menu filled anew would hold other actions even if it read
        // the same.
        const QList<QAction*> actionsBefore = DocumentManager::instance()->recentProjectsMenu()->actions();
        const QList<RecentProjectInfo> before = recent->recentProjects();
        // The rebuild above has logged its own loading; from here on only the refresh counts.
        sLogLines.clear();

        recent->refreshWithoutLoading();

        QCOMPARE(logCount("RecentProjectsManager:", QtInfoMsg) + logCount("RecentProjectsManager:", QtWarningMsg), 0);
        QCOMPARE(entryPaths(), QStringList({path("a/Holiday.tessaravond"), path("Garden.tessaravond")}));
        QCOMPARE(recent->recentProjects().at(0).documentId, before.at(0).documentId);
        QCOMPARE(DocumentManager::instance()->recentProjectsMenu()->actions(), actionsBefore);
    }

    void refreshLoadsOnlyNewPaths()
    {
        storeRecent({path("a/Holiday.tessaravond"), path("Garden.tessaravond")});
        RecentProjectsManager* recent = RecentProjectsManager::instance();
        recent->rebuild();
        DocumentManager::instance()->recreateRecentProjectsMenu();
        // Changes only the stored list; the manager's entries learn of it in the refresh.
        UserDefault::addRecentOpenedProject(path("Wedding.tessaravond"));
        sLogLines.clear();

        recent->refreshWithoutLoading();

        // One loading message in all, and the next check ties it to Wedding, so the two known
        // projects were not opened again.
        QCOMPARE(logCount("RecentProjectsManager: Creating RecentProjectInfo for project:", QtInfoMsg), 1);
        QCOMPARE(logCount("RecentProjectsManager: Creating RecentProjectInfo for project:", QtInfoMsg,
                          path("Wedding.tessaravond")), 1);
        QCOMPARE(entryPaths(), QStringList({path("Wedding.tessaravond"), path("a/Holiday.tessaravond"),
                                            path("Garden.tessaravond")}));
        // The menu was not recreated here by hand, so the refresh itself brought it up to date.
        // Holiday shows without a path as just one of the two is in this list.
        QCOMPARE(menuTexts(), QStringList({"Wedding", "Holiday", "Garden"}));
    }

    void updateRecentProjectPutsItFirst()
    {
        storeRecent({path("a/Holiday.tessaravond"), path("Garden.tessaravond")});
        RecentProjectsManager* recent = RecentProjectsManager::instance();
        recent->rebuild();
        // The caller owns what loadProject() returns. It is lent to updateRecentProject() below
        // and deleted at the end of the test.
        std::unique_ptr<Project> garden(recent->loadProject(path("Garden.tessaravond")));
        QVERIFY(garden);

        recent->updateRecentProject(path("Garden.tessaravond"), garden.get());

        // The entry moves from second to first place and is not added a second time; the stored
        // list follows.
        QCOMPARE(entryPaths(), QStringList({path("Garden.tessaravond"), path("a/Holiday.tessaravond")}));
        QCOMPARE(UserDefault::recentOpenedProjects(-1, 0),
                 QStringList({path("Garden.tessaravond"), path("a/Holiday.tessaravond")}));
        // The folder of the updated project becomes the remembered one.
        QCOMPARE(UserDefault::lastSaveOpenFolder(), mDir.path());
    }

    void ensurePathOfExistingOrEmptyPath()
    {
        // The path is passed by reference because a relocation may replace it; for an existing
        // file it stays as it was. No answerer is armed, so a dialog in this test would block it.
        QString existing = path("Garden.tessaravond");
        QVERIFY(RecentProjectsManager::instance()->ensureProjectPathForOpening(existing));
        QCOMPARE(existing, path("Garden.tessaravond"));
        QString empty;
        QVERIFY(!RecentProjectsManager::instance()->ensureProjectPathForOpening(empty));
        QCOMPARE(logCount("RecentProjectsManager: Path is empty.", QtWarningMsg), 1);
    }

    void relocation_data()
    {
        // The answers are used in turn, first for the question and then for the file dialog.
        // "CHOSEN" stands for the path of the moved file, which relocation() puts in.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("dialogShown");
        QTest::addColumn<QString>("message");
        QTest::newRow("answered No") << QStringList{"no"} << false << false
                                     << "RecentProjectsManager: User chose not to locate the file.";
        QTest::newRow("dialog cancelled") << QStringList{"yes", "cancel"} << false << true
                                          << "RecentProjectsManager: User did not select a valid file.";
        QTest::newRow("file chosen") << QStringList{"yes", "CHOSEN"} << true << true
                                     << "RecentProjectsManager: User selected new file path:";
    }

    void relocation()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, result);
        QFETCH(bool, dialogShown);
        QFETCH(QString, message);

        // A recent project that has been moved away since the list was made.
        const QString stale = path("Moving.tessaravond");
        const QString moved = path("b/Moving.tessaravond");
        // QFile::rename() does not overwrite, so a file left by a row that stopped early would
        // make the move below fail.
        QFile::remove(moved);
        QVERIFY(writeProject(stale));
        storeRecent({stale, path("Garden.tessaravond")});
        RecentProjectsManager* recent = RecentProjectsManager::instance();
        recent->rebuild();
        DocumentManager::instance()->recreateRecentProjectsMenu();
        QCOMPARE(menuTexts(), QStringList({"Moving", "Garden"}));
        // Moved only after the entries and the menu were made, which is what leaves a stale path
        // in both.
        QVERIFY(QFile::rename(stale, moved));
        sLogLines.clear();

        answers.replaceInStrings("CHOSEN", moved);
        // Must exist before the next call, which does not return until its dialogs are closed.
        DialogAnswerer answerer(answers);
        QString opened = stale;
        QCOMPARE(recent->ensureProjectPathForOpening(opened), result);
        QCOMPARE(answerer.unexpected, QStringList());

        // The path changes only when a file was chosen; after No or a cancelled dialog the caller
        // still has the old one.
        QCOMPARE(opened, result ? moved : stale);
        QCOMPARE(answerer.questions,
                 QStringList({"Search Source File|The project is no longer available on disk! Would you like to "
                              "search for it?|default Yes"}));
        QCOMPARE(answerer.dialogTitles, dialogShown ? QStringList({"Open Project File"}) : QStringList());
        // The severity depends on the row: a chosen file and the single answer "no" are
        // information, while the cancelled dialog (two answers, no result) is a warning.
        QCOMPARE(logCount(message, result ? QtInfoMsg : (answers.size() == 1 ? QtInfoMsg : QtWarningMsg)), 1);
        QCOMPARE(logCount("RecentProjectsManager: File does not exist at path:", QtWarningMsg), 1);
        // The stale path left the list, the stored list and the menu before the question.
        QCOMPARE(logCount("RecentProjectsManager: Removed non-existing project path:", QtInfoMsg), 1);
        // Holds for the chosen file too: the new path is handed back to the caller and not put
        // into the list here.
        QCOMPARE(entryPaths(), QStringList({path("Garden.tessaravond")}));
        QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList({path("Garden.tessaravond")}));
        QCOMPARE(menuTexts(), QStringList({"Garden"}));
        QFile::remove(moved);
    }

    // Opening the recent files at every start changes none of them, not even a damaged one.
    void rebuildChangesNoFile()
    {
        const QString damaged = path("Damaged.tessaravond");
        QVERIFY(writeProject(damaged));
        {
            // Three saves, so three backups behind the row that is damaged below.
            QString error;
            // The block ends the document's life before the database is opened directly below.
            std::unique_ptr<Document> document(Document::createFromFile(damaged, &error));
            QVERIFY2(document, qPrintable(error));
            QVERIFY(document->save());
            QVERIFY(document->save());
        }
        {
            const QString name = QStringLiteral("damage");
            // A named connection of its own leaves the default connection alone.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(damaged);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // There is no where clause, so the content of every row in the table is replaced by
            // 200 random bytes.
            QVERIFY(query.exec(QStringLiteral("update document set doc_data = randomblob(200)")));
            query.finish();
            db.close();
        }
        // Comes after the block because the database and query objects must be gone first;
        // otherwise Qt warns that the connection is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        const QStringList files = {damaged, path("Garden.tessaravond"), path("Wedding.tessaravond")};
        QStringList before;
        // Hashes of the whole files, taken after the damage, so any write by the rebuilds would
        // show, even one that repaired the damaged project.
        for (const QString& file : files)
            before << md5hashForFile(file);

        storeRecent(files);
        RecentProjectsManager::instance()->rebuild();
        RecentProjectsManager::instance()->rebuild();
        // The damaged project keeps its place as well; it is not treated like the invalid paths
        // that are dropped.
        QCOMPARE(entryPaths(), files);
        QStringList after;
        for (const QString& file : files)
            after << md5hashForFile(file);
        QCOMPARE(after, before);
    }

    // A read-only project is opened through a working copy; its entry keeps the user's path and
    // refreshing an unchanged list copies nothing again.
    void readOnlyProjectKeepsItsPath()
    {
        const QString folder = path("locked");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + "/Archive.tessaravond";
        QVERIFY(writeProject(file, QSize(30, 20)));
        // Done after writing, since the project could not be saved once the file is read-only.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        QStringList lines;
        if (::geteuid() != 0) {
            lines = readOnlyRecentLines(file);
        } else {
            // Root ignores file modes: the recent list is built by an unprivileged user.
            QTemporaryDir home;
            QVERIFY(home.isValid());
            // In Qt's flags 0x7777 is read, write and execute for owner, user, group and others,
            // so the child can use folders that root created.
            QFile::setPermissions(home.path(), QFile::Permissions(0x7777));
            QFile::setPermissions(mDir.path(), QFile::Permissions(0x7777));
            makeReachable(home.path());
            makeReachable(folder);
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // Points the child's home, temporary and settings folders at one it can write to, and
            // keeps its recent list apart from the parent's.
            for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
                environment.insert(QLatin1String(variable), home.path());
            // The inherited folder belongs to the parent's user.
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            child.setProcessEnvironment(environment);
            // The same program with the argument that main() looks for, so the child runs
            // readOnlyRecentLines() and no tests.
            startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), {"--read-only-recent", file});
            // False as well when the child could not be started or needs more than a minute.
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
            lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QCOMPARE(lines, (QStringList{"entry=" + file, "copies=1"}));
    }

    // A missing path that is in no entry leaves the list and the menu as they are.
    void relocationOfUnknownPath()
    {
        storeRecent({path("Garden.tessaravond")});
        RecentProjectsManager::instance()->rebuild();
        DocumentManager::instance()->recreateRecentProjectsMenu();
        const QList<QAction*> actionsBefore = DocumentManager::instance()->recentProjectsMenu()->actions();
        DialogAnswerer answerer({"no"});
        QString missing = path("Nowhere.tessaravond");
        QVERIFY(!RecentProjectsManager::instance()->ensureProjectPathForOpening(missing));
        QCOMPARE(answerer.questions.size(), 1);
        // With no entry to remove nothing is logged, and the comparison of the action pointers
        // below shows that the menu was not filled anew.
        QCOMPARE(logCount("RecentProjectsManager: Removed non-existing project path:", QtInfoMsg), 0);
        QCOMPARE(entryPaths(), QStringList({path("Garden.tessaravond")}));
        QCOMPARE(DocumentManager::instance()->recentProjectsMenu()->actions(), actionsBefore);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Decided before Qt Test sees the arguments, as it would not know this one.
    if (argc == 3 && qstrcmp(argv[1], "--read-only-recent") == 0) {
        // initTestCase() does not run in this mode, so the catalogue is loaded here.
        ProductManager::instance()->loadProducts();
        // One line per item on standard output, which the parent splits and compares; the two
        // sides must keep the same form.
        for (const QString& line : readOnlyRecentLines(QString::fromLocal8Bit(argv[2])))
            printf("%s\n", qPrintable(line));
        return 0;
    }
    RecentProjectsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recent.moc"
