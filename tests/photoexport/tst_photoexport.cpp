/*
 * Drives the export dialog through its own widgets and then looks at the disk: a test fills a
 * project, opens the dialog with a prepared answer to its folder chooser, sets a path, clicks the
 * option page's next button and checks the progress page and the folder. The active project in the
 * document manager is shared state, set by the fixture's constructor and cleared by its
 * destructor. Answers to choosers and message boxes have to exist before the step that opens them,
 * because a modal window holds that step until it is closed. Two tests start this same executable
 * again for a single child function, hand it a folder in an environment variable and read the
 * result from its printed output.
 */
#include "PhotoExportFixtures.h"
#include "TestSupport.h"

#include "model/catalogue/ProductManager.h"
#include "model/page/BackgroundImageItem.h"
#include "sources/AlbumKey.h"
#include "widgets/toolkit/CheckBox.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QLayout>
#include <QWindow>

#include <sys/mount.h>

// The photo export dialog over a real project container: the folder choice and its checks, the
// files written, and the folder added as a photo source.
class TestPhotoExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls these three by name and not as tests: initTestCase once before the first test,
    // init and cleanup around each test function and around each row of its data.
    void initTestCase();
    void init();
    void cleanup();

    void wizardPageShowsOnlyItsNextButton();
    void dialogIsFixedInSize();

    // A slot ending in _data fills a table for the slot named without the ending, which then runs
    // once per row and reads the row with QFETCH.
    void pathStatus_data();
    void pathStatus();
    void cancelledChooserKeepsThePath();

    void exportsEveryUsedPhotoOnce_data();
    void exportsEveryUsedPhotoOnce();
    void existingFileIsKept();
    void closeAcceptsTheDialog();
    void missingFolder_data();
    void missingFolder();
    void folderThatCannotBeCreated();
    void readOnlyParentAsUnprivilegedUser();
    // The child slots are ordinary slots to Qt Test, so a full run calls them too; without their
    // environment variable they skip.
    void childCreateFolder();
    void folderBecomesAPhotoSource_data();
    void folderBecomesAPhotoSource();
    void cutOffWriteLeavesNoPartialFile();
    void photoNameIsOnlyEverComplete();
    void childExport();
    void catalogueTexts_data();
    void catalogueTexts();

private:
    // A shown dialog whose first folder chooser got folder (empty: cancelled).
    std::unique_ptr<SaveImagesDialog> openDialog(const QString& folder);
    // Chooses folder, goes on, and waits until the progress page is finished.
    SaveImagesProgressNavigationPage* exportTo(SaveImagesDialog* dialog, const QString& folder);

    // Made anew by init and deleted with its contents by cleanup, so no row sees files of another.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestPhotoExport::initTestCase()
{
    // Installed before the start-up below, so that its messages pass through the handler as well.
    qInstallMessageHandler(captureMessage);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The toolkit's own dialogs, which a timer can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(DocumentManager::instance());
    // The export runs under the image registry of the manager's hidden project, there once the
    // start has completed.
    ProductManager::instance()->loadProducts();
    DocumentManager::instance()->startApplicationStage3();
    // A failed check in initTestCase keeps Qt Test from running the test functions, so a missing
    // load manager shows once here and not as a string of failed exports.
    QVERIFY(DocumentManager::instance()->linkLoadImageManager());
}

void TestPhotoExport::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    // Qt calls a message handler on whichever thread logs, hence the lock. Clearing for each row
    // means that a line found later was logged during that row.
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

void TestPhotoExport::cleanup()
{
    // Runs after a failed test as well, when the test's local objects are already destroyed.
    DocumentManager::instance()->setActiveProject(nullptr);
    mDir.reset();
}

std::unique_ptr<SaveImagesDialog> TestPhotoExport::openDialog(const QString& folder)
{
    // The dialog asks for a folder without any click, so the answer has to be waiting before
    // show().
    auto chooser = answerChooser(folder);
    auto dialog = std::make_unique<SaveImagesDialog>();
    dialog->show();
    // The macro leaves its function with a plain return on a timeout, which a function returning a
    // pointer does not allow. Inside the lambda it compiles; a timeout is recorded as a failure
    // and the dialog is still returned.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(chooser->answered(), 10000); }();
    // Gives the event loop time after the chooser has closed, so that what the dialog does with
    // the answer is done before a caller reads its widgets.
    QTest::qWait(50);
    return dialog;
}

// Returns null if the path leaves the next button disabled, if the click does not lead to the
// progress page, or if the export is not finished after 20 seconds. Callers therefore check the
// pointer before they use the page.
SaveImagesProgressNavigationPage* TestPhotoExport::exportTo(SaveImagesDialog* dialog, const QString& folder)
{
    DialogParts parts(dialog);
    // The edit is read-only for typing, but setText still changes it, and pathStatus checks that
    // the button follows such a change at once.
    parts.pathEdit->setText(folder);
    if (!parts.next->isEnabled())
        return nullptr;
    // The folder has to exist already: for a missing one this click would open the question about
    // creating it, which nothing here answers.
    parts.next->click();
    SaveImagesProgressNavigationPage* page = progressPage(dialog);
    if (!page)
        return nullptr;
    QElapsedTimer timer;
    timer.start();
    // qWait processes events between the checks; a plain sleep would hold up whatever the page
    // does on this thread.
    while (!page->isFinished() && timer.elapsed() < 20000)
        QTest::qWait(10);
    return page->isFinished() ? page : nullptr;
}

void TestPhotoExport::wizardPageShowsOnlyItsNextButton()
{
    NavigationWidget stack;
    auto* page = new WizardNavigationPage(&stack);
    stack.push(page, false);
    stack.resize(400, 300);
    // isVisible() is true only if the ancestors are shown too, so the stack must be shown before
    // the buttons are checked.
    stack.show();
    WizardNavigationToolBar* bar = page->toolBar;
    QVERIFY(bar->nextButton->isVisible());
    QCOMPARE(bar->nextButton->text(), QStringLiteral("Next"));
    QVERIFY(!bar->leftButton->isVisible());
    QVERIFY(!bar->middleButton->isVisible());
    // Bar and button are of different classes; the casts give the braced list one element type.
    for (QWidget* widget : {static_cast<QWidget*>(bar), static_cast<QWidget*>(bar->nextButton)})
        QCOMPARE(widget->height(), 36);
    // The bar is the page's last row; derived pages put their content above it.
    QCOMPARE(page->layout()->itemAt(page->layout()->count() - 1)->widget(), bar);
    // The base page ignores its next button.
    bar->nextButton->click();
    // A next button that did something would have pushed a page and made the count 2.
    QCOMPARE(stack.count(), 1);
}

void TestPhotoExport::dialogIsFixedInSize()
{
    // The chooser comes up by itself here too and would stay open over the dialog if nothing
    // cancelled it.
    auto chooser = answerChooser(QString());
    SaveImagesDialog dialog;
    QCOMPARE(dialog.size(), QSize(800, 600));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(DialogParts(&dialog).optionPage);
    // Fixing the native window must not hide the dialog, which would end its exec().
    Qt::WindowFlags flags;
    bool visible = false;
    // Fires inside exec(), the only time at which visibility and the native window can be read. 42
    // is neither Accepted (1) nor Rejected (0), so getting it back from exec() proves that this
    // call ended the loop and not an earlier hide.
    QTimer::singleShot(300, &dialog, [&] {
        visible = dialog.isVisible();
        if (dialog.windowHandle())
            flags = dialog.windowHandle()->flags();
        dialog.done(42);
    });
    QCOMPARE(dialog.exec(), 42);
    QVERIFY(chooser->answered());
    QVERIFY(visible);
    QCOMPARE(dialog.minimumSize(), QSize(800, 600));
    QCOMPARE(dialog.maximumSize(), QSize(800, 600));
    // These are the flags of the native window, not of the widget. Had there been no native
    // window, flags would still be empty and this check would fail.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

// An empty status stands for an accepted path. FILE and DIR are placeholders, because the rows are
// made before init has created the temporary folder they refer to.
void TestPhotoExport::pathStatus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("status");
    QTest::newRow("empty") << QString() << "Please select a folder using the '...' button.";
    QTest::newRow("only spaces") << "   " << "Please select a folder using the '...' button.";
    QTest::newRow("relative") << "photos/out" << "Please enter a valid folder path.";
    QTest::newRow("existing file") << "FILE" << "The selected path is not a folder.";
    QTest::newRow("folder") << "DIR" << QString();
    QTest::newRow("folder with spaces around") << " DIR " << QString();
    // A folder that does not exist yet is accepted here; the question about creating it comes with
    // the next button.
    QTest::newRow("missing folder") << "DIR/not/yet" << QString();
}

void TestPhotoExport::pathStatus()
{
    QFETCH(QString, path);
    QFETCH(QString, status);
    QVERIFY(writeBytes(mDir->filePath(QStringLiteral("file.jpg")), "x"));
    // With a temporary folder /tmp/t, "DIR/not/yet" becomes "/tmp/t/not/yet", while "photos/out"
    // holds neither placeholder and stays relative.
    path.replace(QStringLiteral("FILE"), mDir->filePath(QStringLiteral("file.jpg")));
    path.replace(QStringLiteral("DIR"), mDir->path());

    // Starts from an accepted folder, so a row that expects a message has to see the status
    // change.
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(mDir->path());
    DialogParts parts(dialog.get());
    QVERIFY(parts.pathEdit->isReadOnly());
    QVERIFY(parts.status->text().isEmpty());
    parts.pathEdit->setText(path);
    QCOMPARE(parts.status->text(), status);
    QCOMPARE(parts.next->isEnabled(), status.isEmpty());
}

void TestPhotoExport::cancelledChooserKeepsThePath()
{
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(QString());
    DialogParts parts(dialog.get());
    QCOMPARE(parts.status->text(), QStringLiteral("Please select a folder using the '...' button."));
    QVERIFY(!parts.next->isEnabled());

    // The second of three steps: cancelled without a path, chosen, then cancelled with a path in
    // place.
    auto chosen = answerChooser(mDir->path());
    QTest::mouseClick(parts.chooseButton, Qt::LeftButton);
    QTRY_VERIFY(chosen->answered());
    QTRY_COMPARE(parts.pathEdit->text(), mDir->path());
    QVERIFY(parts.status->text().isEmpty());
    QVERIFY(parts.next->isEnabled());

    // Read while the chooser is open and compared after it has closed. AnyFile differs from the
    // expected mode, so the comparison cannot pass on the start value.
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalAnswer<QFileDialog> cancelled([&](QFileDialog* chooser) {
        title = chooser->windowTitle();
        mode = chooser->fileMode();
        chooser->reject();
    });
    QTest::mouseClick(parts.chooseButton, Qt::LeftButton);
    QTRY_VERIFY(cancelled.answered());
    QCOMPARE(title, QStringLiteral("Choose album"));
    QCOMPARE(mode, QFileDialog::Directory);
    // Leaves time for a late change; compared at once, a path overwritten after the cancel could
    // go unnoticed.
    QTest::qWait(50);
    QCOMPARE(parts.pathEdit->text(), mDir->path());
    QVERIFY(parts.status->text().isEmpty());
    QVERIFY(parts.next->isEnabled());
}

// The value picks the branch that fills the project. "empty" matches none of them, so that project
// keeps no photo and no file is expected.
void TestPhotoExport::exportsEveryUsedPhotoOnce_data()
{
    QTest::addColumn<QString>("project");
    QTest::newRow("one photo in five boxes, one more in a group") << "boxes and group";
    QTest::newRow("the background of a material cover") << "material cover";
    QTest::newRow("no photos") << "empty";
    QTest::newRow("an id naming a path") << "path id";
}

void TestPhotoExport::exportsEveryUsedPhotoOnce()
{
    QFETCH(QString, project);
    const bool material = project == QLatin1String("material cover");
    ExportProject fixture(material ? QStringLiteral("materialcoverbook") : QStringLiteral("book"));
    const QByteArray red = jpegPhoto(Qt::red);
    const QByteArray blue = jpegPhoto(Qt::blue);
    QStringList expected;
    if (project == QLatin1String("boxes and group")) {
        const QString redId = fixture.store(red);
        const QString blueId = fixture.store(blue);
        // The file name checks below rest on this rule, so it is checked first.
        QCOMPARE(redId, md5(red));
        for (int i = 0; i < 5; ++i)
            fixture.addPhoto(redId);
        ImageItem* grouped = fixture.addPhoto(blueId);
        // A box without a photo inside the group must add nothing: five boxes with red, one with
        // blue and this one give two files and a progress maximum of 2.
        ImageItem* empty = fixture.addPhoto(QString());
        QVERIFY(fixture.group({grouped, empty}));
        expected << redId << blueId;
    } else if (material) {
        const QString redId = fixture.store(red);
        // For this product type the fixture appends the cover before the double page, so the first
        // sheet is the cover.
        fixture.setBackgroundPhoto(fixture.project->sheets().first(), redId);
        expected << redId;
    } else if (project == QLatin1String("path id")) {
        const QString redId = fixture.store(red);
        // Nothing is stored under this id. Taken as a path from the folder "out" it would lead to
        // a place beside it, which the listing of the temporary folder at the end would show.
        fixture.addPhoto(QStringLiteral("../x"));
        fixture.addPhoto(redId);
        expected << redId;
    }

    const QString folder = mDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(folder);
    SaveImagesProgressNavigationPage* page = exportTo(dialog.get(), folder);
    QVERIFY(page);

    auto* bar = page->findChild<QProgressBar*>();
    // Progress counts ids and not files written: the "path id" project has one expected file but a
    // maximum of 2, and the value must reach it all the same.
    QCOMPARE(bar->maximum(), int(expected.size()) + (project == QLatin1String("path id") ? 1 : 0));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(page->toolBar->nextButton->isEnabled());
    QCOMPARE(page->toolBar->nextButton->text(), QStringLiteral("Close"));
    QCOMPARE(page->findChild<QStackedWidget*>()->currentIndex(), 1);

    // Each file is named by the MD5 of its bytes.
    const QMap<QString, QString> files = folderContents(folder);
    QStringList names;
    for (const QString& id : expected)
        names << id + QStringLiteral(".jpg");
    // The files come from a QMap, whose keys are sorted, so the expected names have to be sorted
    // as well.
    std::sort(names.begin(), names.end());
    QCOMPARE(files.keys(), names);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QCOMPARE(it.value() + QStringLiteral(".jpg"), it.key());
        // Readable by others as any new file, not private as the temporary file was.
        const QFileDevice::Permissions rights = QFileInfo(QDir(folder).filePath(it.key())).permissions();
        QVERIFY(rights.testFlag(QFileDevice::ReadOther));
        QVERIFY(rights.testFlag(QFileDevice::WriteOwner));
    }
    // Nothing beside the folder.
    QCOMPARE(QDir(mDir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("out")});

    QMutexLocker locker(&sLogMutex);
    QVERIFY(sLog.contains(
        QStringLiteral("push from  SaveImagesOptionNavigationPage to  SaveImagesProgressNavigationPage")));
}

void TestPhotoExport::existingFileIsKept()
{
    ExportProject fixture;
    const QByteArray red = jpegPhoto(Qt::red);
    const QString id = fixture.store(red);
    fixture.addPhoto(id);
    const QString folder = mDir->path();
    const QString path = QDir(folder).filePath(id + QStringLiteral(".jpg"));
    // The content does not match the MD5 in the name, so a file that was replaced would be
    // recognised.
    QVERIFY(writeBytes(path, "the user's own file"));

    std::unique_ptr<SaveImagesDialog> dialog = openDialog(folder);
    SaveImagesProgressNavigationPage* page = exportTo(dialog.get(), folder);
    QVERIFY(page);
    QCOMPARE(fileBytes(path), QByteArray("the user's own file"));
    // Also rules out a second copy under another name and a temporary file left behind.
    QCOMPARE(folderContents(folder).keys(), QStringList{id + QStringLiteral(".jpg")});
    auto* bar = page->findChild<QProgressBar*>();
    // A photo that was skipped still counts as done.
    QCOMPARE(bar->value(), 1);
    QCOMPARE(bar->maximum(), 1);
}

void TestPhotoExport::closeAcceptsTheDialog()
{
    ExportProject fixture;
    fixture.addPhoto(fixture.store(jpegPhoto(Qt::green)));
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(mDir->path());
    SaveImagesProgressNavigationPage* page = exportTo(dialog.get(), mDir->path());
    QVERIFY(page);
    // Set up after the export and before the click, so it counts just what the click causes.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QVERIFY(!dialog->isVisible());
}

void TestPhotoExport::missingFolder_data()
{
    QTest::addColumn<bool>("create");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestPhotoExport::missingFolder()
{
    QFETCH(bool, create);
    ExportProject fixture;
    const QString id = fixture.store(jpegPhoto(Qt::red));
    fixture.addPhoto(id);
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(mDir->path());
    DialogParts parts(dialog.get());
    // None of the three levels exists, so a Yes has to create the parents as well.
    const QString folder = mDir->filePath(QStringLiteral("a/b/c"));
    parts.pathEdit->setText(folder);
    QVERIFY(parts.next->isEnabled());

    // Given exactly one button: once its list is empty, MessageAnswers leaves further boxes open,
    // and an unexpected second question would hold up the click below.
    MessageAnswers answers({create ? QMessageBox::Yes : QMessageBox::No});
    parts.next->click();
    // The question is modal, so click() returns after it has been answered and the record can be
    // read without waiting.
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Export project photos"));
    QCOMPARE(answers.asked.first().text,
             QStringLiteral("The folder \"%1\" does not exist. Would you like to create it?").arg(folder));
    if (!create) {
        // Checks the topmost missing level, so not even a parent was created. The page count of 1
        // then shows that the dialog stayed on the option page.
        QVERIFY(!QFileInfo::exists(mDir->filePath(QStringLiteral("a"))));
        QCOMPARE(dialog->navigationWidget()->count(), 1);
        return;
    }
    SaveImagesProgressNavigationPage* page = progressPage(dialog.get());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isFinished(), 20000);
    QCOMPARE(folderContents(folder).keys(), QStringList{id + QStringLiteral(".jpg")});
}

void TestPhotoExport::folderThatCannotBeCreated()
{
    ExportProject fixture;
    fixture.addPhoto(fixture.store(jpegPhoto(Qt::red)));
    // A file where a parent folder would have to be: even root cannot create the folder.
    QVERIFY(writeBytes(mDir->filePath(QStringLiteral("plain")), "x"));
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(mDir->path());
    DialogParts parts(dialog.get());
    parts.pathEdit->setText(mDir->filePath(QStringLiteral("plain/photos")));
    // The path itself does not exist and passes as a missing folder; the obstacle in its parent
    // shows up only when the folder is created.
    QVERIFY(parts.next->isEnabled());

    // Yes goes to the question about creating the folder, Ok to the error message that follows.
    MessageAnswers answers({QMessageBox::Yes, QMessageBox::Ok});
    parts.next->click();
    QCOMPARE(answers.asked.size(), 2);
    const AskedQuestion error = answers.asked.last();
    QCOMPARE(error.title, QStringLiteral("Error"));
    QCOMPARE(error.text, QStringLiteral("The folder could not be created. Please choose a different location."));
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(dialog->navigationWidget()->count(), 1);
    QCOMPARE(fileBytes(mDir->filePath(QStringLiteral("plain"))), QByteArray("x"));
}

// The refused step runs as an unprivileged user, so root's rights do not hide the failure.
void TestPhotoExport::readOnlyParentAsUnprivilegedUser()
{
    const QString parent = mDir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(parent));
    // Mode 0505: another user may enter and list the folder but not create anything in it.
    QVERIFY(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther));
    // QTemporaryDir makes its folder accessible to its owner alone, so the way down to this one
    // has to be opened for the other user.
    makeReachable(parent);
    const QString home = mDir->filePath(QStringLiteral("childhome"));
    QVERIFY(QDir().mkpath(home));
    // In Qt's hexadecimal permission flags each 7 is read, write and execute for one of owner,
    // user, group and other, so the child can write here whoever it runs as.
    QFile::setPermissions(home, QFileDevice::Permissions(0x7777));
    makeReachable(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PHOTOEXPORT_CHILD_FOLDER"), parent + QStringLiteral("/photos/new"));
    // The inherited values name places of the current user, which the child may not be able to
    // write to.
    for (const char* name : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), home);
    QProcess child;
    child.setProcessEnvironment(environment);
    // With a function name as its argument, Qt Test runs that test alone, along with initTestCase,
    // init and cleanup.
    startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("childCreateFolder")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    // "Error" is the title of the second message box, and one page means the dialog did not go on
    // to the export. A child that skipped or crashed early prints no such line and fails here too.
    QVERIFY2(output.contains("error=Error pages=1"), output.constData());
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Child side of readOnlyParentAsUnprivilegedUser.
void TestPhotoExport::childCreateFolder()
{
    const QString folder = qEnvironmentVariable("PHOTOEXPORT_CHILD_FOLDER");
    if (folder.isEmpty())
        QSKIP("runs only as the child of readOnlyParentAsUnprivilegedUser");
    ExportProject fixture;
    fixture.addPhoto(fixture.store(jpegPhoto(Qt::red)));
    // The chooser is cancelled and the path set directly, since the folder does not exist and is
    // to be created by the dialog.
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(QString());
    DialogParts parts(dialog.get());
    parts.pathEdit->setText(folder);
    MessageAnswers answers({QMessageBox::Yes, QMessageBox::Ok});
    parts.next->click();
    // Any number of boxes other than two gives an empty title, which the parent's search does not
    // match.
    const QString error = answers.asked.size() == 2 ? answers.asked.last().title : QString();
    printf("error=%s pages=%d\n", qPrintable(error), dialog->navigationWidget()->count());
    // Output to a pipe is buffered in blocks; flushing gets the line to the parent even if the
    // process ends badly afterwards.
    fflush(stdout);
}

void TestPhotoExport::folderBecomesAPhotoSource_data()
{
    QTest::addColumn<bool>("addAsSource");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

void TestPhotoExport::folderBecomesAPhotoSource()
{
    QFETCH(bool, addAsSource);
    ExportProject fixture;
    fixture.addPhoto(fixture.store(jpegPhoto(Qt::red)));
    fixture.addPhoto(fixture.store(jpegPhoto(Qt::blue)));
    const QString folder = mDir->filePath(QStringLiteral("source"));
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(folder);
    auto* box = DialogParts(dialog.get()).optionPage->findChild<CheckBox*>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Add images as source after export"));
    QVERIFY(!box->isChecked());
    box->setChecked(addAsSource);
    // The box is set before the export starts, and exportTo returns after it has finished, so the
    // project's albums can be read straight away.
    QVERIFY(exportTo(dialog.get(), folder));

    const QList<AlbumKey> albums = fixture.project->albums();
    if (!addAsSource) {
        QVERIFY(albums.isEmpty());
        return;
    }
    QCOMPARE(albums.size(), 1);
    QCOMPARE(albums.first().key, folder);
    QCOMPARE(albums.first().type, AlbumDataTypes::Local);
    QCOMPARE(albums.first().lastUsedName, QStringLiteral("source"));
    QVERIFY(albums.first().lastKnownSize >= 1);
    // The stored key equals one built directly from the path, so both stand for the same album.
    QVERIFY(albums.first() == AlbumKey::albumKeyFromLocalPath(folder));
}

// A full disk: the write of a photo fails half-way.
void TestPhotoExport::cutOffWriteLeavesNoPartialFile()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    const QString folder = mDir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(folder));
    // Mounted over the empty folder, so the export writes into 64 KiB while the project and the
    // rest of the test stay on the normal disk.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("no tmpfs can be mounted here");
    // Unmounts on every way out, including a failed check. Declared before the project and the
    // dialog, it is destroyed after them, and still before cleanup deletes the temporary folder.
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount(path.constData()); }
    } unmount{QFile::encodeName(folder)};

    ExportProject fixture;
    // Noise does not compress: the file is far larger than the file system.
    QImage noise(400, 400, QImage::Format_RGB32);
    // Computed from the coordinates and not random, so each run gets the same bytes.
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y * 31) % 253, (x * 13 + y * 17) % 255));
    }
    const QByteArray large = encodedPhoto(noise, "PNG");
    // 400 x 400 pixels at three bytes are 480,000 bytes before encoding, and the encoder is set
    // not to compress. The check asks for at least twice the 64 KiB that fit.
    QVERIFY(large.size() > 128 * 1024);
    const QString largeId = fixture.store(large);
    QVERIFY(!largeId.isEmpty());
    fixture.addPhoto(largeId);

    std::unique_ptr<SaveImagesDialog> dialog = openDialog(folder);
    // A failed write must not stall the page: it still has to report that it is finished.
    SaveImagesProgressNavigationPage* page = exportTo(dialog.get(), folder);
    QVERIFY(page);
    // Neither a partial photo nor the temporary file it was written to.
    QCOMPARE(folderContents(folder), (QMap<QString, QString>()));
}

// A process ended during a write must not leave a partial photo that later exports keep as
// done: the photo's own name is never opened for writing, it only appears when complete.
void TestPhotoExport::photoNameIsOnlyEverComplete()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed");
    const QString folder = mDir->filePath(QStringLiteral("traced"));
    QVERIFY(QDir().mkpath(folder));
    const QString log = mDir->filePath(QStringLiteral("calls.log"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PHOTOEXPORT_CHILD_FOLDER"), folder);
    child.setProcessEnvironment(environment);
    // -f follows threads and child processes as well, -o keeps the trace apart from the output
    // read below, and -e limits it to calls that open a file or give it a name.
    child.start(strace, {QStringLiteral("-f"), QStringLiteral("-o"), log, QStringLiteral("-e"),
                         QStringLiteral("trace=open,openat,creat,rename,renameat,renameat2,link,linkat"),
                         QCoreApplication::applicationFilePath(), QStringLiteral("childExport")});
    QVERIFY(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    QVERIFY2(output.contains("exported="), output.constData());
    // "exported=" has 9 characters and an MD5 in hexadecimal has 32, so this cuts out just the id.
    const QString id = QString::fromLatin1(output.mid(output.indexOf("exported=") + 9, 32));
    const QString name = id + QStringLiteral(".jpg");
    QCOMPARE(folderContents(folder).value(name), id);

    bool madeByName = false;
    for (const QByteArray& line : fileBytes(log).split('\n')) {
        // Lines about other names, such as that of a temporary file, may show writing and are
        // passed over.
        if (!line.contains(name.toLatin1()))
            continue;
        const bool opened = line.contains("open(") || line.contains("openat(") || line.contains("creat(");
        // Opening the photo's name for reading is allowed; a flag for writing or creating is not.
        QVERIFY2(!(opened && (line.contains("O_WRONLY") || line.contains("O_RDWR") || line.contains("O_CREAT"))),
                 line.constData());
        madeByName = madeByName || line.contains("rename") || line.contains("link");
    }
    // Without this, a trace that never mentions the name would pass the loop above.
    QVERIFY(madeByName);
}

// Child side of photoNameIsOnlyEverComplete.
void TestPhotoExport::childExport()
{
    const QString folder = qEnvironmentVariable("PHOTOEXPORT_CHILD_FOLDER");
    if (folder.isEmpty())
        QSKIP("runs only as the child of photoNameIsOnlyEverComplete");
    ExportProject fixture;
    const QString id = fixture.store(jpegPhoto(Qt::red, QSize(640, 480)));
    fixture.addPhoto(id);
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(QString());
    // If the export does not finish, the function ends here and the line the parent looks for is
    // not printed.
    QVERIFY(exportTo(dialog.get(), folder));
    printf("exported=%s\n", qPrintable(id));
    fflush(stdout);
}

// The description is looked up as a part of the label's text, so a row may hold just a piece of
// it; the other columns have to match in full.
void TestPhotoExport::catalogueTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<QString>("close");
    // The description's source text is a key, so English needs its catalogue as well.
    QTest::newRow("en") << "en" << "ATTENTION: Only images used in the project will be exported!"
                        << "Use exported photos as a source for my project" << "Photo export complete!" << "Close";
    QTest::newRow("de") << "de" << "ACHTUNG: Es werden nur Bilder exportiert"
                        << "Exportierte Fotos als Quelle für mein Projekt verwenden"
                        << "Der Fotoexport ist abgeschlossen!" << "Schließen";
    QTest::newRow("fr") << "fr" << "ATTENTION : seules les images utilisées"
                        << "Utiliser les photos exportées comme source de mon projet"
                        << "L’export des photos est terminé !" << "Fermer";
}

void TestPhotoExport::catalogueTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, description);
    QFETCH(QString, source);
    QFETCH(QString, finished);
    QFETCH(QString, close);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/Folvane_%1.qm").arg(language)));
    // Installed before the dialog is built, because texts already set on widgets do not change by
    // themselves.
    QCoreApplication::installTranslator(&translator);
    // Declared after the translator, so it runs before the translator is destroyed, also when a
    // check fails, and the next row starts without this catalogue.
    struct Remove {
        QTranslator* translator;
        ~Remove() { QCoreApplication::removeTranslator(translator); }
    } remove{&translator};

    ExportProject fixture;
    std::unique_ptr<SaveImagesDialog> dialog = openDialog(mDir->path());
    DialogParts parts(dialog.get());
    auto* label = parts.optionPage->findChild<QLabel*>(QStringLiteral("saveImagesDescriptionLabel"));
    QVERIFY2(label->text().contains(description), qPrintable(label->text()));
    QCOMPARE(parts.optionPage->findChild<CheckBox*>()->text(), source);
    // A project without photos is finished at once.
    SaveImagesProgressNavigationPage* page = exportTo(dialog.get(), mDir->path());
    QVERIFY(page);
    QStringList texts;
    // Collects the text of each label on the page, so the check does not depend on which one shows
    // the message, and a failure prints them all.
    for (QLabel* shown : page->findChildren<QLabel*>())
        texts << shown->text();
    QVERIFY2(texts.contains(finished), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(page->toolBar->nextButton->text(), close);
}

// Creates the QApplication that the widgets need and reads the command line, which is how the two
// child runs select their function.
QTEST_MAIN(TestPhotoExport)
#include "tst_photoexport.moc"
