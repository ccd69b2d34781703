/*
 * Runs the Project menu commands through DocumentManager and checks the boxes shown, the events
 * recorded, the log and the files on disk. A test usually opens a project with addSaved(), creates
 * a ModalAnswerer with its answers and only then calls the command, because boxes are answered by
 * the poller's timer while the command is still running. The compaction goes on after its command
 * has returned, so its report is waited for. The tests share the manager, the user defaults, the
 * ordering flag and the collected log lines, which cleanup() resets between them.
 */
#include "ProjectCommandsFixture.h"

#include "app/UserDefault.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/VersionCheckLoader.h"
#include "sources/AlbumKey.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "view/scene/GraphicsScene.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {

// Takes the second argument of each eventRecorded signal, the one the tests compare with action
// names such as "ExportImages". The order of the events is kept and repeats stay in the list, so
// comparing the whole list also checks how often a command recorded.
QStringList recordedActions(const QSignalSpy& spy)
{
    QStringList actions;
    for (const QList<QVariant>& event : spy)
        actions << event.at(1).toString();
    return actions;
}

// Start of a ModalAnswerer record, which has the form "title|text|informative". It is matched with
// startsWith(), so the rest of the question may be reworded without breaking the test.
const char* const kQuestion = "Optimize Project|Optimisation cleans up";

} // namespace

// The commands of the Project menu on the active project.
class TestProjectCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the private slots by name: this one once before the tests, cleanup() after
    // each test or data row, and a slot ending in _data() to fill the table of the test with the
    // same name. The other slots run in the order declared here.
    void initTestCase();
    void cleanup();
    void unsavedProjectIsNotOptimised();
    void noKeepsTheHistory();
    void failedSaveStopsBeforeAnything();
    void alreadyOptimisedStillClearsTheHistory();
    void compactionReportsTheMeasuredSizes();
    void failedCompactionIsNoSuccess();
    void tooLittleDiskSpace();
    void closingDuringTheCompactionWaitsForIt();
    void exportImagesWithoutImages();
    void manualModeExplanation_data();
    void manualModeExplanation();
    void orderingNotAllowed_data();
    void orderingNotAllowed();
    void previewPdfPath_data();
    void previewPdfPath();
    void previewPdfIsWritten();
    void importFolder_data();
    void importFolder();
    void projectProperties();

private:
    // Returns null on failure instead of checking by itself, because QVERIFY leaves with a plain
    // return and so fits only void functions. Callers wrap the result in QVERIFY.
    Project* addSaved(const QString& name, int unusedMiB = 0);
    // Holds PDFs and album folders and is deleted along with the test object. Saved projects go
    // under the home folder instead, since files in the temporary folder count as unsaved.
    QTemporaryDir mDir;
};

// A failed check here makes Qt Test skip all the tests, so what they rely on is verified once:
// products, the main window and the temporary folder.
void TestProjectCommands::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // New projects would bring the automatic-layout hint over what these tests click.
    UserDefault::setShowAutoLayoutHint(false);
    QVERIFY(mDir.isValid());
    ProductManager::instance()->loadProducts();
    // savedProject() takes products().first(), which must not be called on an empty list.
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    collectLogLines();
    QVERIFY(mainWindow());
    // The progress overlay is only visible in a shown window.
    mainWindow()->show();
}

// Also runs after a test that stopped at a failed check, so projects it left open or changed do
// not reach the next one.
void TestProjectCommands::cleanup()
{
    for (Project* project : manager()->openProjects()) {
        project->setIsDirty(false);
        manager()->destroyDocument(project, false);
    }
    mainWindow()->hideStartScreenWidget();
    mainWindow()->closeStartScreenOverlay();
    // orderingNotAllowed() and manualModeExplanation() change these two settings, and a failed
    // check could leave them changed.
    VersionCheckLoader::instance()->setOrderingAllowed(true);
    UserDefault::setShowManualModeHint(true);
    // Without this, logged() would find lines of earlier tests: the "vacuum finished" of one
    // compaction would satisfy the check in closingDuringTheCompactionWaitsForIt().
    logcapture::lines.clear();
}

// Once addDocument() accepts the project, the manager has it and cleanup() destroys it there; a
// refused project is deleted here. Rows of one test save to the same path again, which works
// because cleanup() has closed the project of the row before.
Project* TestProjectCommands::addSaved(const QString& name, int unusedMiB)
{
    Project* project = savedProject(QDir::homePath() + QStringLiteral("/saved"), name, unusedMiB);
    if (project && !manager()->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    return project;
}

void TestProjectCommands::unsavedProjectIsNotOptimised()
{
    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY(project);
    QVERIFY(manager()->addDocument(project, false));
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // With no answers prepared, an unexpected box is still recorded and closed, so the test fails
    // on the list below instead of hanging in the box.
    ModalAnswerer answerer({});
    manager()->onOptimizeProject();
    // Leaves time for about five polls of 20 ms, to catch a box that opens only after the command
    // has returned.
    QTest::qWait(100);
    QCOMPARE(answerer.seen, QStringList());
    QVERIFY(!recordedActions(events).contains(QStringLiteral("OptimizeProject")));
}

void TestProjectCommands::noKeepsTheHistory()
{
    Project* project = addSaved(QStringLiteral("answered-no"), 2);
    QVERIFY(project);
    project->setAutoLayoutActive(!project->autoLayoutActive());
    // An empty command that does nothing when undone; it guarantees a step in the history whether
    // or not the layout change adds one.
    project->undoStack()->push(new QUndoCommand(QStringLiteral("a step")));
    const int steps = project->undoStack()->count();
    QVERIFY(steps > 0);
    const QString path = project->dbFile()->filePath();
    // Read after the changes above, which exist only in memory. Equal bytes at the end thus show
    // that No neither saved the project nor compacted its file.
    const QByteArray before = fileBytes(path);

    ModalAnswerer answerer({QStringLiteral("No")});
    manager()->onOptimizeProject();
    QCOMPARE(answerer.seen.size(), 1);
    QVERIFY(answerer.seen.first().startsWith(QLatin1String(kQuestion)));
    QCOMPARE(project->undoStack()->count(), steps);
    QVERIFY(project->isDirty());
    QCOMPARE(fileBytes(path), before);
}

void TestProjectCommands::failedSaveStopsBeforeAnything()
{
    Project* project = addSaved(QStringLiteral("save-fails"), 2);
    QVERIFY(project);
    project->setAutoLayoutActive(!project->autoLayoutActive());
    project->undoStack()->push(new QUndoCommand(QStringLiteral("a step")));
    const int steps = project->undoStack()->count();
    DbFile* file = project->dbFile();
    const QString path = file->filePath();
    const int images = int(file->imageIds(DbFile::ImageTypeImage).size());
    // Two images were asked for, made from the seeds 1 and 2. With none in the file, the unchanged
    // count checked at the end would prove nothing.
    QVERIFY(images >= 2);
    const QByteArray before = fileBytes(path);

    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    {
        // Another program reading the file keeps the save from committing.
        ForeignReadLock reader(path);
        // Without the lock the save would succeed and the test would take another path.
        QVERIFY(reader.isLocked());
        // Two boxes are expected, the question and the save error; the third answer is a spare,
        // and a third box would fail the count.
        ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK"), QStringLiteral("OK")});
        manager()->onOptimizeProject();
        QCOMPARE(answerer.seen.size(), 2);
        QVERIFY2(answerer.seen.at(1).contains(QLatin1String("Your changes could not be written to")),
                 qPrintable(answerer.seen.at(1)));
    }
    QCOMPARE(project->undoStack()->count(), steps);
    QVERIFY(project->isDirty());
    QVERIFY(!mainWindow()->isProgressOverlayVisible());
    QVERIFY(!recordedActions(events).contains(QStringLiteral("OptimizeProject")));
    // The save comes before the removal of unused images, so a failed save must leave all of them
    // in the file.
    QCOMPARE(int(file->imageIds(DbFile::ImageTypeImage).size()), images);
    QCOMPARE(fileBytes(path), before);
}

void TestProjectCommands::alreadyOptimisedStillClearsTheHistory()
{
    Project* project = addSaved(QStringLiteral("optimised"));
    QVERIFY(project);
    // A changed project is saved first, then its history goes.
    project->setAutoLayoutActive(!project->autoLayoutActive());
    // Kept in a variable because the project is destroyed before the reopened file is compared
    // with it.
    const bool wanted = project->autoLayoutActive();
    project->undoStack()->push(new QUndoCommand(QStringLiteral("a step")));
    QVERIFY(project->isDirty());

    ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
    manager()->onOptimizeProject();
    QCOMPARE(answerer.seen.size(), 2);
    // The closing "|" is followed by the informative text, which is empty here.
    QCOMPARE(answerer.seen.at(1), QStringLiteral("Optimize Project|Your project is already optimized.|"));
    QCOMPARE(project->undoStack()->count(), 0);
    QVERIFY(!project->isDirty());
    QVERIFY(logged(QStringLiteral("skipped, already optimized, dbSize:")));

    // What was saved is what reopens.
    const QString path = project->dbFile()->filePath();
    manager()->destroyDocument(project, false);
    QString error;
    // This document is never given to the manager, so it is owned here. The first project had to
    // be destroyed beforehand so that the value comes from the file.
    std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
    QVERIFY2(reopened, qPrintable(error));
    QCOMPARE(Document::toProject(reopened.get())->autoLayoutActive(), wanted);
}

void TestProjectCommands::compactionReportsTheMeasuredSizes()
{
    Project* project = addSaved(QStringLiteral("compacted"), 6);
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    const qint64 before = QFileInfo(path).size();
    // A picture has 591 × 591 × 3 = 1,047,843 bytes of pixels, six have 6,287,058, just under 6
    // MiB (6,291,456). The overhead of PNG and database has to carry the file over that.
    QVERIFY(before > 6 * 1048576);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
    manager()->onOptimizeProject();
    // The question was answered inside the call, but the compaction is still running when it
    // returns, and the overlay covers the window meanwhile.
    QVERIFY(mainWindow()->isProgressOverlayVisible());
    QCOMPARE(mainWindow()->progressOverlayWidget()->title(), QStringLiteral("Optimize Project"));
    QVERIFY(recordedActions(events).contains(QStringLiteral("OptimizeProject")));
    // The report comes through the event loop, which this macro keeps running while it waits.
    QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 2, 60000);
    QVERIFY(!mainWindow()->isProgressOverlayVisible());

    const qint64 after = QFileInfo(path).size();
    QVERIFY(after < before - 5 * 1048576);
    // The freed size is divided once, not taken from two rounded sizes. With 7,400,000 bytes
    // before and 600,000 after, 6,800,000 / 1048576 gives 6 MB freed and a new size of 0 MB,
    // although the old size alone would round down to 7.
    QCOMPARE(answerer.seen.at(1), QStringLiteral("Optimize Project|Optimization complete.\n%1 MB freed.\nNew project size: %2 MB.|")
                                      .arg((before - after) / 1048576)
                                      .arg(after / 1048576));
    for (const char* step : {"starting, availableSpace:", "vacuum finished, elapsed:", "callback on main thread"})
        QVERIFY2(logged(QStringLiteral("[OPTIMIZE] ") + path + QLatin1Char(' ') + QLatin1String(step)), step);
    QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
    // The project still works on its compacted file.
    QVERIFY(project->save());
}

void TestProjectCommands::failedCompactionIsNoSuccess()
{
    Project* project = addSaved(QStringLiteral("locked"), 3);
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    // The images are gone already: only their free pages are left to reclaim.
    DbFile* file = project->dbFile();
    // Has to happen before the lock is taken, as removing images writes to the file. needsVacuum()
    // then confirms that the command will not just answer "already optimized".
    file->imagesRemove(file->imageIds(DbFile::ImageTypeImage));
    QVERIFY(file->needsVacuum());
    // Declared outside the block because the answerer and its records end with it, while the lock
    // must be gone before the integrity check.
    QString report;
    {
        // Another program reading the file keeps the compaction from taking it over.
        ForeignReadLock reader(path);
        QVERIFY(reader.isLocked());
        ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
        manager()->onOptimizeProject();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.seen.size(), 2, 120000);
        report = answerer.seen.at(1);
    }
    QCOMPARE(report, QStringLiteral("Optimize Project|The optimization could not be completed.|"));
    QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
}

void TestProjectCommands::tooLittleDiskSpace()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    // Outside the temporary folder, where files count as unsaved.
    const QString mount = QDir::homePath() + QStringLiteral("/small");
    QVERIFY(QDir().mkpath(mount));
    // execute() also returns a value other than 0 when the program cannot be started, so a system
    // without mount skips the test too.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=20m"), QStringLiteral("tmpfs"), mount})
        != 0)
        QSKIP("no tmpfs mount here");
    // Whatever fails below, the projects go first and then the mount.
    struct Unmount {
        QString path;
        // Runs on every way out, including the early return of a failed check. The projects must
        // be closed first, because a file system with open files refuses to be unmounted.
        ~Unmount()
        {
            for (Project* open : manager()->openProjects())
                manager()->destroyDocument(open, false);
            QProcess::execute(QStringLiteral("umount"), {path});
        }
    } unmount{mount};

    // Made outside with its images already removed, so that only the compaction needs room.
    {
        std::unique_ptr<Project> made(savedProject(QDir::homePath() + QStringLiteral("/made"), QStringLiteral("big"), 12));
        QVERIFY(made);
        made->dbFile()->imagesRemove(made->dbFile()->imageIds(DbFile::ImageTypeImage));
        // Closed before copying, so that the copy is not taken from a database in use.
        made->closeDatabase(false);
        QVERIFY(QFile::copy(made->dbFile()->filePath(), mount + QStringLiteral("/big.tessaravond")));
    }
    const QString path = mount + QStringLiteral("/big.tessaravond");
    const QByteArray before = fileBytes(path);
    const qint64 size = before.size();
    // Removing images leaves their pages free inside the file, so it keeps its size. Of the 20 MiB
    // mount less than 8 MiB remain, too little for a compaction that asks for the size of the
    // file.
    QVERIFY(size >= 12 * 1048576);
    QString error;
    Project* project = Document::toProject(Document::createFromFile(path, &error));
    QVERIFY2(project, qPrintable(error));
    QVERIFY(manager()->addDocument(project, false));

    ModalAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("OK")});
    manager()->onOptimizeProject();
    // The refusal comes within the call, so nothing is waited for. value(1) gives an empty string
    // if there was no second box, which fails the comparison without an out-of-range access. A
    // file of 12.3 MiB is reported as 12 MB.
    QCOMPARE(answerer.seen.value(1), QStringLiteral("Optimize Project|Not enough disk space available. The optimization "
                                                    "requires at least %1 MB of free disk space.|")
                                         .arg(size / 1048576));
    QVERIFY(!logged(QStringLiteral("starting, availableSpace:")));
    manager()->destroyDocument(project, false);
    QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
}

void TestProjectCommands::closingDuringTheCompactionWaitsForIt()
{
    Project* project = addSaved(QStringLiteral("closed-meanwhile"), 8);
    QVERIFY(project);
    const QString path = project->dbFile()->filePath();
    // Only the question gets an answer; a report about the closed project would be recorded as a
    // second box and fail the count below.
    ModalAnswerer answerer({QStringLiteral("Yes")});
    manager()->onOptimizeProject();
    QVERIFY(mainWindow()->isProgressOverlayVisible());
    // Straight away, while the job has the file.
    QVERIFY(manager()->onCloseAll(false));
    QVERIFY(manager()->openProjects().isEmpty());
    // Already logged when onCloseAll() returns, which shows that closing waited for the job to
    // end.
    QVERIFY(logged(QStringLiteral("vacuum finished, elapsed:")));
    QVERIFY(!mainWindow()->isProgressOverlayVisible());
    // Gives a late result of the job the chance to arrive after its project has gone.
    QTest::qWait(200);
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(integrityCheck(path), QStringLiteral("ok"));
}

void TestProjectCommands::exportImagesWithoutImages()
{
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    {
        // Without a project the command records its event but shows nothing. The block ends this
        // poller before the next one starts, as two would answer the same box.
        ModalAnswerer answerer({});
        manager()->onExportImages();
        QTest::qWait(100);
        QCOMPARE(answerer.seen, QStringList());
        QCOMPARE(recordedActions(events), QStringList{QStringLiteral("ExportImages")});
    }
    QVERIFY(addSaved(QStringLiteral("no-images")));
    ModalAnswerer answerer({QStringLiteral("OK")});
    manager()->onExportImages();
    QCOMPARE(answerer.seen, QStringList{QStringLiteral("No Images|Your Project does not contain any images to export!|")});
}

// The panel is expected only when leaving automatic mode with the hint still wanted, so the first
// two rows switch at once. In the last row Cancel keeps automatic mode, yet the tick stays stored.
void TestProjectCommands::manualModeExplanation_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("hintWanted");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<bool>("automaticAfter");

    QTest::newRow("switching on never explains") << false << true << false << QString() << false << true;
    QTest::newRow("explanation no longer wanted") << true << false << false << QString() << false << false;
    QTest::newRow("Cancel stays automatic") << true << true << false << "ManualModeCancelButton" << true << true;
    QTest::newRow("OK switches to manual") << true << true << false << "ManualModeOkButton" << true << false;
    QTest::newRow("ticked, then Cancel") << true << true << true << "ManualModeCancelButton" << true << true;
}

void TestProjectCommands::manualModeExplanation()
{
    QFETCH(bool, automatic);
    QFETCH(bool, hintWanted);
    QFETCH(bool, tick);
    QFETCH(QString, button);
    QFETCH(bool, panelShown);
    QFETCH(bool, automaticAfter);

    Project* project = addSaved(QStringLiteral("layout"));
    QVERIFY(project);
    project->setAutoLayoutActive(automatic);
    UserDefault::setShowManualModeHint(hintWanted);

    manager()->onAutoLayoutChange();
    // The explanation is overlay content of the main window and not a modal dialog, so the test
    // clicks its buttons itself, without a ModalAnswerer.
    QWidget* panel = mainWindow()->currentOverlayContent();
    QCOMPARE(panel != nullptr, panelShown);
    if (!panelShown) {
        QCOMPARE(project->autoLayoutActive(), automaticAfter);
        return;
    }
    // findChild() looks only at descendants, so the panel's own name is checked separately.
    QCOMPARE(panel->findChild<QWidget*>(QStringLiteral("DeactiveAutoLayoutWidget")) != nullptr
                 || panel->objectName() == QLatin1String("DeactiveAutoLayoutWidget"),
             true);
    QStringList texts;
    for (QLabel* label : panel->findChildren<QLabel*>())
        texts << label->text();
    for (const QString& wanted : {QStringLiteral("The manual mode"), QStringLiteral("- Freies Gestalten"),
                                  QStringLiteral("For automatic image assignment...")})
        QVERIFY2(texts.contains(wanted), qPrintable(texts.join(QLatin1Char('/'))));
    auto* pixmap = panel->findChild<QLabel*>(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    QVERIFY(pixmap && !pixmap->pixmap().isNull());

    auto* box = panel->findChild<QCheckBox*>();
    QVERIFY(box);
    if (tick) {
        box->setChecked(true);
        // The tick is stored at once, before either button is clicked.
        QCOMPARE(UserDefault::showManualModeHint(), false);
    }
    // Still automatic while the panel is up.
    QCOMPARE(project->autoLayoutActive(), true);
    auto* clicked = panel->findChild<QAbstractButton*>(button);
    QVERIFY(clicked);
    clicked->click();
    QTRY_VERIFY(!mainWindow()->currentOverlayContent());
    QTRY_COMPARE(project->autoLayoutActive(), automaticAfter);
    // In the Cancel rows the expected state is already there, so the wait above passes
    // immediately. This pause would reveal a switch that comes late.
    QTest::qWait(50);
    QCOMPARE(project->autoLayoutActive(), automaticAfter);
    // Rows that get this far started with the hint wanted, so only the tick can have turned it
    // off.
    QCOMPARE(UserDefault::showManualModeHint(), !tick);
}

void TestProjectCommands::orderingNotAllowed_data()
{
    QTest::addColumn<bool>("withProject");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("installed");

    QTest::newRow("add to cart, Install Update") << true << "Install Update" << true;
    QTest::newRow("open the cart, Cancel") << false << "Cancel" << false;
}

void TestProjectCommands::orderingNotAllowed()
{
    QFETCH(bool, withProject);
    QFETCH(QString, answer);
    QFETCH(bool, installed);

    if (withProject)
        QVERIFY(addSaved(QStringLiteral("order")));
    VersionCheckLoader::instance()->setOrderingAllowed(false);
    {
        ModalAnswerer answerer({answer});
        if (withProject)
            manager()->onAddToCart();
        else
            manager()->onOpenCart();
        QCOMPARE(answerer.seen.size(), 1);
        // The leading "|" ends the title, so any title is accepted while the text must begin with
        // "Please update".
        QVERIFY2(answerer.seen.first().contains(QLatin1String("|Please update|With your current Version")),
                 qPrintable(answerer.seen.first()));
        // Only the row that clicks "Install Update" may reach the updater; after Cancel its line
        // must be missing.
        QCOMPARE(logged(QStringLiteral("Updater: nothing to install")), installed);
    }

    // Allowed again: the order dialog comes instead.
    VersionCheckLoader::instance()->setOrderingAllowed(true);
    // With no answer prepared, the dialog is closed by the fallback "cancel". Being neither a
    // message box nor a file dialog, it is recorded by its class name.
    ModalAnswerer dialogs({});
    if (withProject)
        manager()->onAddToCart();
    else
        manager()->onOpenCart();
    QCOMPARE(dialogs.seen, QStringList{QStringLiteral("CartDialog")});
}

// The last suffix is replaced unless it is pdf in any case: "/d/my.book.final" loses ".final" and
// becomes "/d/my.book.pdf", while "/d/x.PDF" stays as it is.
void TestProjectCommands::previewPdfPath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");

    QTest::newRow("no suffix") << "/d/x" << "/d/x.pdf";
    QTest::newRow("other suffix") << "/d/x.txt" << "/d/x.pdf";
    QTest::newRow("last suffix only") << "/d/a.final" << "/d/a.pdf";
    QTest::newRow("inner dots kept") << "/d/my.book.final" << "/d/my.book.pdf";
    QTest::newRow("upper-case pdf kept") << "/d/x.PDF" << "/d/x.PDF";
    QTest::newRow("pdf kept") << "/d/x.pdf" << "/d/x.pdf";
}

void TestProjectCommands::previewPdfPath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(DocumentManager::previewPdfPath(chosen), written);
}

void TestProjectCommands::previewPdfIsWritten()
{
    Project* project = addSaved(QStringLiteral("preview"));
    QVERIFY(project);
    // Ends in another suffix on purpose, so the command itself has to apply previewPdfPath(): the
    // file must appear as preview.pdf and not under the chosen name.
    const QString chosen = mDir.filePath(QStringLiteral("preview.final"));
    const QString written = mDir.filePath(QStringLiteral("preview.pdf"));
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    {
        // Cancel in the explanation asks nothing more.
        ModalAnswerer answerer({QStringLiteral("Cancel")});
        manager()->onCreatePreviewPdf();
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(!recordedActions(events).contains(QStringLiteral("CreatePreviewPDF")));
    }
    // The preview dialog is left with its Close button once the file is written.
    ModalAnswerer answerer({QStringLiteral("Create Preview PDF"), chosen, QStringLiteral("Close")});
    manager()->onCreatePreviewPdf();
    // The answers serve the explanation, the file dialog and the preview dialog in that order.
    // Only the first two records are checked; the third answer clicks Close once that button is
    // visible and enabled.
    QVERIFY(answerer.seen.size() >= 2);
    QVERIFY2(answerer.seen.at(0).startsWith(QLatin1String("|Create Preview PDF|Please note")), qPrintable(answerer.seen.at(0)));
    QCOMPARE(answerer.seen.at(1), QStringLiteral("Save PDF|Pdf (*.pdf)"));
    QVERIFY(recordedActions(events).contains(QStringLiteral("CreatePreviewPDF")));
    QVERIFY(QFile::exists(written));
    QVERIFY(!QFile::exists(chosen));
    QVERIFY(fileBytes(written).startsWith("%PDF-"));
}

void TestProjectCommands::importFolder_data()
{
    QTest::addColumn<int>("photos");
    QTest::addColumn<bool>("added");

    QTest::newRow("two photos") << 2 << true;
    QTest::newRow("empty folder") << 0 << false;
}

void TestProjectCommands::importFolder()
{
    QFETCH(int, photos);
    QFETCH(bool, added);

    Project* project = addSaved(QStringLiteral("albums"));
    QVERIFY(project);
    // The number of photos is part of the name, so each row has its own folder and the empty one
    // stays empty.
    const QString folder = mDir.filePath(QStringLiteral("album-%1").arg(photos));
    QVERIFY(QDir().mkpath(folder));
    for (int i = 0; i < photos; ++i) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(40 * i, 90, 200));
        QVERIFY(image.save(folder + QStringLiteral("/photo%1.jpg").arg(i)));
    }
    const int before = int(project->albums().size());
    // The second answer is used only in the empty row, where a box follows the choice of folder.
    ModalAnswerer answerer({folder, QStringLiteral("OK")});
    manager()->onImportImages();
    QVERIFY(!answerer.seen.isEmpty());
    QVERIFY(answerer.seen.first().startsWith(QLatin1String("Choose album|")));
    // Compared as canonical paths, because the temporary folder may be reached through a symbolic
    // link. The folder is remembered even when it holds no images.
    QCOMPARE(QDir(UserDefault::lastLocalImageFolder()).canonicalPath(), QDir(folder).canonicalPath());
    // A folder becomes one album however many photos it has, so two photos still add 1.
    QCOMPARE(int(project->albums().size()), before + (added ? 1 : 0));
    if (added)
        QCOMPARE(answerer.seen.size(), 1);
    else
        QCOMPARE(answerer.seen.value(1), QStringLiteral("Invalid Folder|The selected folder doesnt contain any images|"));
}

void TestProjectCommands::projectProperties()
{
    QSignalSpy tabs(manager(), &DocumentManager::onSideBarTabChangeRequested);
    // No project is open yet, and the tab change is requested all the same.
    manager()->onShowProjectProperties();
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().first().value<DataTypes::ActivatedTab>(), DataTypes::TabDetails);

    Project* project = addSaved(QStringLiteral("properties"));
    QVERIFY(project);
    GraphicsScene* scene = manager()->projectWidget(project)->graphicsScene();
    QVERIFY(scene);
    auto* marker = scene->addRect(QRectF(0, 0, 10, 10));
    // Qt ignores setSelected() on an item without this flag, and the selection to be cleared would
    // be missing.
    marker->setFlag(QGraphicsItem::ItemIsSelectable);
    marker->setSelected(true);
    QVERIFY(!scene->selectedItems().isEmpty());
    manager()->onShowProjectProperties();
    QVERIFY(scene->selectedItems().isEmpty());
    QCOMPARE(tabs.count(), 2);
    // Deleting the item also takes it out of the scene; after a failed check above, the scene
    // would delete it instead.
    delete marker;
}

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProjectCommands)
#include "tst_projectcommands.moc"
