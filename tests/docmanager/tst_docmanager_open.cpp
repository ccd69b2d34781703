/*
 * Opens, saves and relinks real files through the process-wide DocumentManager, and checks the
 * open projects, the boxes and dialogs shown, the log and the bytes on disk. The tests build on
 * each other in the order of their declaration: requests are queued, the start opens them, and
 * later tests find those projects still open. initTestCase() writes the shared files into a
 * temporary folder. A DialogAnswerer is created before a call that may block in a modal dialog; it
 * answers and records what appears. init() empties the captured log, so logLinesWith() finds only
 * lines of the current run.
 */
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/themepacks/ThemePack.h"
#include "startscreen/StartScreenWidget.h"
#include "app/Cryptography.h"

#include "OpenFixture.h"
#include "TestDocument.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Serves to compare a file with itself before and after a call, so only equality matters.
QByteArray md5(const QString& path)
{
    return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Md5).toHex();
}

// Matches by substring and keeps the order of logging. The lock is held during the scan, and the
// caller gets its own list, which it can read without the lock.
QStringList logLinesWith(const QString& part)
{
    QMutexLocker locker(&sLogMutex);
    QStringList lines;
    for (const QString& line : std::as_const(sLog)) {
        if (line.contains(part))
            lines << line;
    }
    return lines;
}

// A container of the older layout: one table "files", the document as the entry of kind 0.
bool writeOlderLayout(const QString& path, const QString& documentId)
{
    const QString name = QStringLiteral("tst_docmanager_open_legacy");
    bool ok = false;
    {
        // The connection object and the query live in this inner block because both must be gone
        // before removeDatabase(); Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(QStringLiteral("create table files (id text, kind integer, name text, data blob)"));
            query.prepare(QStringLiteral("insert into files values (?, 0, 'document', ?)"));
            // The placeholders are filled in order: the id first, then the encrypted document. The
            // kind 0 is fixed in the statement.
            query.addBindValue(documentId);
            query.addBindValue(Cryptography::encrypt(QByteArray("<project/>")));
            // Skips the insert when the table could not be created, so a failure of either step
            // makes the function return false.
            ok = ok && query.exec();
        }
        db.close();
    }
    // The connection has a name of its own, so removing it leaves the default connection and
    // others alone.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A document whose id the test chooses.
class IdDocument : public TestDocument
{
public:
    // The id comes straight from the test, so no file is needed to get a document with a given
    // identity.
    explicit IdDocument(const QString& id) { setDocumentId(id); }
};

// Null when the manager has no window or one of another type, since qobject_cast checks the type
// and accepts null.
MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
}

} // namespace

// Opening documents through the manager as the program does it: file-open requests before and
// after the start, the open road with its error box, the file dialogs, and the search for a
// project file that was moved.
class TestDocManagerOpen : public QObject
{
    Q_OBJECT

private:
    // The user's files live outside the temporary folder, whose projects count as unsaved.
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_docmanager_open-XXXXXX")};
    // Only joins the names and creates nothing, so it serves just as well for files that are
    // missing on purpose.
    QString path(const QString& relative) const { return mDir.filePath(relative); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    // Has to stay first. It needs a manager whose start is not complete, and the test after it
    // completes the start for the rest of the process.
    void requestsBeforeTheStartAreQueuedOnce();
    void theStartOpensTheQueueAndLaterRequestsOpenAtOnce();
    void openingRefusesAndExplains_data();
    void openingRefusesAndExplains();
    void dialogTitlesAndFilters_data();
    void dialogTitlesAndFilters();
    void saveDialogAddsTheExtension();
    void newProjectSlidesTheStartScreenIn();
    void movedContainerNotFound_data();
    void movedContainerNotFound();
    void movedContainerRelinked();
    void failedRelinkKeepsTheOldPath();
    void sameDocumentOnlyReadsTheFile_data();
    void sameDocumentOnlyReadsTheFile();
};

void TestDocManagerOpen::initTestCase()
{
    // Set before the managers are first used here, because Qt builds the default places for
    // settings and application data from these names.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // writeProject() asks this catalogue for the product "book_a4", so the products have to be
    // loaded before the first project is written.
    ProductManager::instance()->loadProducts();
    QVERIFY(mDir.isValid());
    QVERIFY(writeProject(path("Holiday.tessaravond")));
    QVERIFY(writeProject(path(QStringLiteral("\u00c4.tessaravond"))));
    QVERIFY(writeProject(path("Garden.tessaravond")));
    // 316 bytes that are no project. The name has two dots on purpose: the error box is expected
    // to call the document "my", the part before the first dot.
    QVERIFY(writeBytes(path("my.book.tessaravond"), QByteArray::fromHex("8f1c22d0e9a4b377015b6ce0aa3f9d12") + QByteArray(300, '\x5a')));
    ThemePack pack;
    QString error;
    QVERIFY2(pack.createFile(&error) && pack.saveAs(path("Autumn.themepack"), &error), qPrintable(error));
    // Makes sure the manager exists before init() installs the message capture, so whatever its
    // construction logs stays out of the log checks.
    DocumentManager::instance();
}

void TestDocManagerOpen::init()
{
    {
        // The inner block gives the lock back before the handler is installed. Emptying the log
        // for each data row keeps checks for exactly one line from counting the lines of earlier
        // rows.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    qInstallMessageHandler(captureMessage);
}

void TestDocManagerOpen::cleanup()
{
    // A null handler restores Qt's default one.
    qInstallMessageHandler(nullptr);
}

void TestDocManagerOpen::requestsBeforeTheStartAreQueuedOnce()
{
    DocumentManager* manager = DocumentManager::instance();
    QVERIFY(!manager->startCompleted());
    const QString holiday = path("Holiday.tessaravond");
    const QString umlaut = path(QStringLiteral("\u00c4.tessaravond"));
    // The same path three times must end up as one entry in the queue.
    for (int i = 0; i < 3; ++i)
        manager->handleFileOpenRequest(holiday);
    manager->handleFileOpenRequest(path("missing.tessaravond"));
    manager->handleFileOpenRequest(QString());
    manager->handleFileOpenRequest(umlaut);

    // The order of arrival is kept. The missing file and the empty path are left out and appear
    // only in the log.
    QCOMPARE(manager->fileOpenQueue(), (QStringList{holiday, umlaut}));
    QVERIFY(manager->openProjects().isEmpty());
    // The second line stops after the colon because the path of that request was empty.
    QCOMPARE(logLinesWith("file of the open request does not exist"),
             (QStringList{"DocumentManager: file of the open request does not exist: " + path("missing.tessaravond"),
                          "DocumentManager: file of the open request does not exist: "}));
    // Non-ASCII names go through as they are.
    QCOMPARE(logLinesWith(QStringLiteral("\u00c4.tessaravond")),
             QStringList{"DocumentManager: file open request from outside: " + umlaut});
}

void TestDocManagerOpen::theStartOpensTheQueueAndLaterRequestsOpenAtOnce()
{
    DocumentManager* manager = DocumentManager::instance();
    MainWindow* window = mainWindow();
    // With no answers prepared, an unexpected dialog would still be closed and recorded, so an
    // empty list in seen proves that none came up.
    DialogAnswerer answers({});
    manager->startApplicationStage3();
    QVERIFY(manager->startCompleted());
    QCOMPARE(answers.seen, QStringList());

    // Opened in the queue's order, each once; the last one is active.
    const QList<Project*> opened = manager->openProjects();
    // The queue filled by the previous test is what gets opened here.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0)->dbFile()->filePath(), path("Holiday.tessaravond"));
    QCOMPARE(opened.at(1)->dbFile()->filePath(), path(QStringLiteral("\u00c4.tessaravond")));
    QCOMPARE(manager->activeProject(), opened.at(1));

    // From now on a request opens at once; an open file only becomes active again.
    window->switchToNewProjectMode(false);
    // Waits until the start screen is really there, so that its disappearance after the request is
    // a change the test can observe.
    QTRY_VERIFY(window->isStartScreenVisible());
    manager->handleFileOpenRequest(path("Holiday.tessaravond"));
    // Same pointers in the same order: the file was not loaded a second time.
    QCOMPARE(manager->openProjects(), opened);
    QCOMPARE(manager->activeProject(), opened.at(0));
    QTRY_VERIFY(!window->isStartScreenVisible());

    manager->handleFileOpenRequest(path("Garden.tessaravond"));
    // This project and the two from the queue stay open, and later tests use them.
    QCOMPARE(manager->openProjects().size(), 3);
    QCOMPARE(manager->activeProject()->dbFile()->filePath(), path("Garden.tessaravond"));
    QCOMPARE(answers.seen, QStringList());
    // The queue stays as the start read it.
    QCOMPARE(manager->fileOpenQueue().size(), 2);
}

void TestDocManagerOpen::openingRefusesAndExplains_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("box");
    // True where the log must hold the line that no error was set. That fits only the theme pack,
    // which is refused although reading it reported nothing wrong.
    QTest::addColumn<bool>("noErrorLogged");

    QTest::newRow("random bytes") << "my.book.tessaravond"
                                  << QStringLiteral("The document \"my\" could not be read.|The File has not a valid format.")
                                  << false;
    // A theme pack reads without error but is refused while projects are open.
    QTest::newRow("theme pack beside projects")
        << "Autumn.themepack"
        << QStringLiteral("The document \"Autumn\" could not be read.|The document has not a valid format.") << true;
    QTest::newRow("missing file") << "gone.tessaravond"
                                  << QStringLiteral("The document \"gone\" could not be read.|File does not exists!")
                                  << false;
}

void TestDocManagerOpen::openingRefusesAndExplains()
{
    QFETCH(QString, file);
    QFETCH(QString, box);
    QFETCH(bool, noErrorLogged);
    DocumentManager* manager = DocumentManager::instance();
    // The projects left open by the start test are a precondition: the theme pack row depends on
    // them.
    QVERIFY(manager->activeProject());
    const QList<Project*> before = manager->openProjects();
    Project* active = manager->activeProject();
    const QByteArray bytes = fileBytes(path(file));

    DialogAnswerer answers({"ok"});
    // The box runs inside this call and blocks it until the answerer, already polling, has pressed
    // the button.
    QVERIFY(!manager->openDocument(path(file)));
    QCOMPARE(answers.seen, QStringList{box});
    QCOMPARE(answers.icons, QStringList{QString::number(int(QMessageBox::Critical))});
    // A refused file must change neither the list nor the active project.
    QCOMPARE(manager->openProjects(), before);
    QCOMPARE(manager->activeProject(), active);
    QCOMPARE(logLinesWith("No error was set during init of db").size(), noErrorLogged ? 1 : 0);
    // Opening never writes.
    QCOMPARE(fileBytes(path(file)), bytes);

    QVERIFY(!manager->openDocument(QString()));
}

void TestDocManagerOpen::dialogTitlesAndFilters_data()
{
    // The three flags are passed on in this order as the first three arguments of
    // requestDialogFileName().
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("projects");
    QTest::addColumn<bool>("themePacks");
    QTest::addColumn<QString>("seen");

    QTest::newRow("open project") << false << true << false
                                  << QStringLiteral("Open Project File|Project Files (*.tessaravond)");
    QTest::newRow("save theme pack") << true << false << true
                                     << QStringLiteral("Save ThemePack As|ThemePack Files (*.themepack)");
    // With both kinds allowed the title becomes neutral, and the theme pack filter comes first.
    QTest::newRow("open either") << false << true << true
                                 << QStringLiteral("Open Document File|ThemePack Files (*.themepack);;"
                                                   "Project Files (*.tessaravond)");
    QTest::newRow("save project") << true << true << false
                                  << QStringLiteral("Save Project As|Project Files (*.tessaravond)");
}

void TestDocManagerOpen::dialogTitlesAndFilters()
{
    QFETCH(bool, save);
    QFETCH(bool, projects);
    QFETCH(bool, themePacks);
    QFETCH(QString, seen);
    DialogAnswerer answers({"cancel"});
    // A cancelled dialog is reported as an empty name.
    QCOMPARE(DocumentManager::instance()->requestDialogFileName(save, projects, themePacks, mainWindow()), QString());
    QCOMPARE(answers.seen, QStringList{seen});
}

void TestDocManagerOpen::saveDialogAddsTheExtension()
{
    DocumentManager* manager = DocumentManager::instance();
    {
        // Each answerer dies with its block, so no earlier timer is left to act on the next
        // dialog. The extension follows the flags: "book" becomes "book.tessaravond" here, and
        // "pack" becomes "pack.themepack" below.
        DialogAnswerer answers({path("book")});
        QCOMPARE(manager->requestDialogFileName(true, true, false, mainWindow()), path("book.tessaravond"));
    }
    {
        DialogAnswerer answers({path("pack")});
        QCOMPARE(manager->requestDialogFileName(true, false, true, mainWindow()), path("pack.themepack"));
    }
    {
        // The extension is already there and must not be added twice.
        DialogAnswerer answers({path("kept.tessaravond")});
        QCOMPARE(manager->requestDialogFileName(true, true, false, mainWindow()), path("kept.tessaravond"));
    }
    // The open dialog hands back what was chosen.
    DialogAnswerer answers({path("Garden.tessaravond")});
    QCOMPARE(manager->requestDialogFileName(false, true, false, mainWindow()), path("Garden.tessaravond"));
}

void TestDocManagerOpen::newProjectSlidesTheStartScreenIn()
{
    MainWindow* window = mainWindow();
    // Starts from a hidden start screen, so that its appearance can only come from the call under
    // test.
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
    UserDefault::instance()->_setPreviewDrawingMode(true);
    DialogAnswerer answers({});
    DocumentManager::instance()->onCreateNewProject();
    // The preview was switched on just above; creating a project has to switch it off.
    QVERIFY(!UserDefault::instance()->_previewDrawingMode());
    QTRY_VERIFY(window->isStartScreenVisible());
    QCOMPARE(window->startScreenWidget()->currentMode(), StartScreenWidget::NewProjectMode);
    QCOMPARE(answers.seen, QStringList());
    // Leaves the start screen hidden for the tests that follow.
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
}

void TestDocManagerOpen::movedContainerNotFound_data()
{
    // The answers are consumed one per dialog, so each row has as many as it has entries in seen:
    // "no" answers the question, and the last "ok" closes the box saying that the project could
    // not be saved.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("warnings");

    const QString question = QStringLiteral("Search Source File|The Document is no longer available at disk! "
                                            "Would you like to search it?");
    // The part before the bar is the window title, which is empty for this box.
    const QString notSaved = QStringLiteral("|The Project could not be saved.");
    const QString dialog = QStringLiteral("Open Project File|Project Files (*.tessaravond)");
    // The log lines also carry a path after " docPath:", which the test cuts off, so the rows can
    // do without it.
    const QString missing = QStringLiteral("checkDocumentFileExists(): The Document is no longer available at disk!");
    const QString cancelled = QStringLiteral("checkDocumentFileExists(): Search for the Document was canceled!");
    const QString notOriginal = QStringLiteral("checkDocumentFileExists(): The Document is not the original Project File!");
    const QString couldNotSave = QStringLiteral("checkDocumentFileExists(): The Document could not be saved!");

    QTest::newRow("search declined") << QStringList{"no", "ok"} << QStringList{question, notSaved}
                                     << QStringList{missing, cancelled, couldNotSave};
    QTest::newRow("dialog cancelled") << QStringList{"yes", "cancel", "ok"} << QStringList{question, dialog, notSaved}
                                      << QStringList{missing, cancelled, couldNotSave};
    // The file names stand here without their folder; the test puts it in front.
    QTest::newRow("another project") << QStringList{"yes", "Garden.tessaravond", "ok", "ok"}
                                     << QStringList{question, dialog,
                                                    QStringLiteral("Fatal Error|That is not the original Project File !"),
                                                    notSaved}
                                     << QStringList{missing, notOriginal, couldNotSave};
    // A file that cannot be read is treated like a foreign project: same box, same warnings.
    QTest::newRow("random bytes") << QStringList{"yes", "my.book.tessaravond", "ok", "ok"}
                                  << QStringList{question, dialog,
                                                 QStringLiteral("Fatal Error|That is not the original Project File !"),
                                                 notSaved}
                                  << QStringList{missing, notOriginal, couldNotSave};
}

void TestDocManagerOpen::movedContainerNotFound()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, warnings);
    DocumentManager* manager = DocumentManager::instance();
    // Every row gets files of its own: "search declined" works on
    // "Moving-search-declined.tessaravond". A project still open from an earlier row is therefore
    // never met again.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString original = path("Moving-" + tag + ".tessaravond");
    const QString moved = path("Moved-" + tag + ".tessaravond");
    QVERIFY(writeProject(original));
    QVERIFY(manager->openDocument(original));
    Project* project = manager->activeProject();
    // Renamed while the project is open, so the path that the document remembers no longer exists.
    QVERIFY(QFile::rename(original, moved));
    const QByteArray gardenBytes = fileBytes(path("Garden.tessaravond"));

    for (QString& answer : answers) {
        if (answer.endsWith(QLatin1String(".tessaravond")))
            answer = path(answer);
    }
    DialogAnswerer answerer(answers);
    // Starts as the opposite of the expected value, so a result that was never written would fail
    // the check.
    bool result = true;
    // Called by name through the meta-object. The manager lives in this thread, so the call is
    // direct and the result is filled in on return. A name or argument type that does not match
    // makes invokeMethod() return false.
    QVERIFY(QMetaObject::invokeMethod(manager, "checkDocumentFileExists", Q_RETURN_ARG(bool, result),
                                      Q_ARG(Document*, project)));
    QVERIFY(!result);
    QCOMPARE(answerer.seen, seen);
    QStringList logged = logLinesWith("checkDocumentFileExists():");
    for (QString& line : logged)
        line = line.section(QLatin1String(" docPath:"), 0, 0);
    QCOMPARE(logged, warnings);
    // The document stays on its old path, and the file the user picked is untouched.
    QCOMPARE(project->dbFile()->filePath(), original);
    QCOMPARE(fileBytes(path("Garden.tessaravond")), gardenBytes);
    // Puts the file back, because the project stays open and later tests should find it on its
    // path.
    QVERIFY(QFile::rename(moved, original));
}

void TestDocManagerOpen::movedContainerRelinked()
{
    DocumentManager* manager = DocumentManager::instance();
    const QString original = path("Relinked.tessaravond");
    const QString moved = path("elsewhere/Relinked.tessaravond");
    // Written with sheets, because the image boxes below need one to sit on.
    QVERIFY(writeProject(original, true));
    QVERIFY(QDir().mkpath(path("elsewhere")));
    QVERIFY(manager->openDocument(original));
    Project* project = manager->activeProject();
    QVERIFY(project->dbFile()->filePath() == original);
    QVERIFY(!project->sheets().isEmpty());

    // Two filled boxes whose images failed to load on the old path.
    QList<ImageItem*> boxes;
    project->lockUndoStack();
    for (int i = 0; i < 2; ++i) {
        auto* box = new ImageItem();
        box->init(QPointF(10 + 50 * i, 10), QSizeF(40, 30));
        // Spreads the boxes over two sheets if there are that many. With a single sheet the second
        // index, 1, is cut to 0 and both share it, side by side at x 10 and 60.
        Sheet* sheet = project->sheets().at(qMin(i, int(project->sheets().size()) - 1));
        sheet->currentLayer()->appendItem(box);
        // The number is padded with zeros to 32 characters, so the first box gets 31 zeros and a
        // 1, and the second ends in 2.
        box->setImageHash(QStringLiteral("%1").arg(i + 1, 32, 10, QLatin1Char('0')));
        // Set by hand, so no load has to fail for it; the relink is expected to clear it.
        box->setLoadingError(true);
        boxes << box;
    }
    project->unlockUndoStack();
    QVERIFY(boxes.first()->hasLoadingError());
    QVERIFY(QFile::rename(original, moved));

    DialogAnswerer answers({"yes", moved});
    bool result = false;
    QVERIFY(QMetaObject::invokeMethod(manager, "checkDocumentFileExists", Q_RETURN_ARG(bool, result),
                                      Q_ARG(Document*, project)));
    QVERIFY(result);
    // The question and the file dialog, and no box after them: a successful relink is silent.
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(project->dbFile()->filePath(), moved);
    // Covers both boxes, so the mark has to be cleared on every sheet that holds one, not just on
    // the first.
    for (ImageItem* box : std::as_const(boxes))
        QVERIFY(!box->hasLoadingError());
    QCOMPARE(logLinesWith("was relinked"),
             QStringList{"checkDocumentFileExists(): The Document was relinked to new path: " + moved});
    // The window, its title and the list of recent projects have to follow the new path too, with
    // the relinked project in first place.
    QCOMPARE(mainWindow()->windowFilePath(), moved);
    QVERIFY(mainWindow()->windowTitle().startsWith(project->documentName()));
    QCOMPARE(RecentProjectsManager::instance()->recentProjects().value(0).path, moved);
    // The container works at its new place.
    QVERIFY(project->save());
    // Saving must write to the new place and not bring the old file back.
    QVERIFY(!QFile::exists(original));

    // Found where it is now: nothing to ask.
    DialogAnswerer none({});
    QVERIFY(QMetaObject::invokeMethod(manager, "checkDocumentFileExists", Q_RETURN_ARG(bool, result),
                                      Q_ARG(Document*, project)));
    QVERIFY(result);
    QCOMPARE(none.seen, QStringList());
}

void TestDocManagerOpen::failedRelinkKeepsTheOldPath()
{
    DocumentManager* manager = DocumentManager::instance();
    const QString original = path("Newer.tessaravond");
    const QString moved = path("NewerMoved.tessaravond");
    QVERIFY(writeProject(original));
    QVERIFY(manager->openDocument(original));
    Project* project = manager->activeProject();
    QVERIFY(QFile::rename(original, moved));
    // Found again, but meanwhile saved by a newer version: the same document that this one
    // must not open.
    const QString name = QStringLiteral("tst_docmanager_open_newer");
    {
        // As in writeOlderLayout(), the block ends the life of the connection object and the query
        // before the connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(moved);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Only the version changes. The document's id stays, so the file passes as the original
        // and is refused later, when it is opened as a version too new.
        QVERIFY(query.exec(QStringLiteral("update info set version = '99.0.0'")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    // Read after the version was changed, so a difference at the end can only come from the relink
    // attempt.
    const QByteArray bytes = fileBytes(moved);

    DialogAnswerer answers({"yes", moved, "ok"});
    bool result = true;
    QVERIFY(QMetaObject::invokeMethod(manager, "checkDocumentFileExists", Q_RETURN_ARG(bool, result),
                                      Q_ARG(Document*, project)));
    QVERIFY(!result);
    // The third entry, after the question and the file dialog. value() gives an empty string if
    // fewer were recorded, so the check then fails instead of reading past the end.
    QCOMPARE(answers.seen.value(2), QStringLiteral("|The Project could not be saved."));
    QCOMPARE(logLinesWith("could not be relinked"),
             QStringList{"checkDocumentFileExists(): The Document could not be relinked: "
                         "This project was created with a newer version. Please update your Application!"});
    // The attempt must leave no trace: the document keeps its old path, although no file is there
    // now, and the file that was picked keeps its bytes.
    QCOMPARE(project->dbFile()->filePath(), original);
    QCOMPARE(fileBytes(moved), bytes);
}

void TestDocManagerOpen::sameDocumentOnlyReadsTheFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("documentId");
    QTest::addColumn<bool>("same");

    // The empty id makes the test use "some-id"; for a damaged file the answer has to be no
    // whatever the id.
    QTest::newRow("damaged") << "my.book.tessaravond" << QString() << false;
    // This row and the next read the same file and differ only in the id of the document, so the
    // answer must come from the id stored inside.
    QTest::newRow("older layout, same id") << "older.tessaravond" << "older-document-id" << true;
    QTest::newRow("older layout, other id") << "older.tessaravond" << "another-id" << false;
    QTest::newRow("no such file") << "nothing-here.tessaravond" << "older-document-id" << false;
}

void TestDocManagerOpen::sameDocumentOnlyReadsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QString, documentId);
    QFETCH(bool, same);
    const QString older = path("older.tessaravond");
    // Written by whichever row runs first and reused by the others. It has to exist before the
    // folder is listed, or it would count as a file added by the call.
    if (!QFile::exists(older))
        QVERIFY(writeOlderLayout(older, QStringLiteral("older-document-id")));
    const QByteArray before = md5(path(file));
    const QStringList filesBefore = QDir(mDir.path()).entryList(QDir::Files);

    IdDocument document(documentId.isEmpty() ? QStringLiteral("some-id") : documentId);
    // Preset to the wrong answer, so it passes only if the call really writes its result.
    bool result = !same;
    QVERIFY(QMetaObject::invokeMethod(DocumentManager::instance(), "checkForSameDocument", Q_RETURN_ARG(bool, result),
                                      Q_ARG(Document*, &document), Q_ARG(QString, path(file))));
    QCOMPARE(result, same);
    // For the row without a file both values come from the same missing path, so they agree as
    // long as the call does not create it.
    QCOMPARE(md5(path(file)), before);
    // No journal, no converted copy, nothing restored beside it.
    QCOMPARE(QDir(mDir.path()).entryList(QDir::Files), filesBefore);
    // Connections opened to look into a file must be removed again; one left behind would stay
    // registered under its name.
    QCOMPARE(QSqlDatabase::connectionNames().filter(QStringLiteral("peek")), QStringList());
}

// Written out by hand: the QApplication has to exist before the test creates any widget, and since
// it is declared first it is destroyed after the test object. The number of failures becomes the
// exit code, so 0 means that the run passed.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestDocManagerOpen test;
    // Records the source location for Qt Test's lookup of test data.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_docmanager_open.moc"
