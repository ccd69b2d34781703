/*
 * Drives the save, close and quit paths of DocumentManager with real projects and real files, and
 * checks both what the user is shown and what ends up on disk. A test queues its answers in a
 * ModalAnswerer, calls the manager, and the answerer's timer then works the boxes from inside
 * their own event loops. The result is read back by opening the file afresh or by comparing its
 * bytes. The manager is one shared instance, so the test class gives every test a new folder and
 * closes all projects afterwards. The binary also has a second mode: started with --save-child, it
 * performs one save as another user and prints the outcome for the test that launched it.
 */
#include "app/ApplicationDefault.h"
#include "app/RecentProjectsManager.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "widgets/workspace/ProjectSelector.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Answers the modal widgets that come up, one answer each, in order, and records what they
// showed: "title|text|informative text" for a box, "file dialog" for a file dialog. A modal
// widget without an answer left is recorded as unexpected and closed, so a test fails instead
// of hanging.
class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    // Must be constructed before the call that opens the first modal widget. That call blocks in a
    // nested event loop, so nothing after it in the test runs until the answerer has closed the
    // widget.
    explicit ModalAnswerer(QList<Answer> answers)
        : mAnswers(std::move(answers))
    {
        // A timer still fires while a modal widget runs its own event loop, which is what lets a
        // blocked test be answered at all.
        connect(&mPoll, &QTimer::timeout, this, &ModalAnswerer::poll);
        mPoll.start(10);
    }

    QStringList shown;
    // Entries here are in shown as well, so a comparison of shown also notices a widget nobody
    // planned for.
    QStringList unexpected;
    // The active project at the moment each modal widget was answered.
    QList<Project *> activeWhenShown;
    // Turns true when the last answer is taken off the list, just before it runs.
    bool allAnswered() const { return mAnswers.isEmpty(); }

private:
    // Runs every 10 ms. Each new modal widget is described first and answered second, because the
    // answer may close or delete it.
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // A widget may stay up for some polls after its answer, for instance while it is closing.
        // Comparing with the last one handled keeps it from using up the answer meant for the next
        // widget.
        if (!modal || modal == mCurrent)
            return;
        mCurrent = modal;
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->informativeText();
        else if (qobject_cast<QFileDialog *>(modal))
            shown << QStringLiteral("file dialog");
        else
            shown << modal->metaObject()->className();
        // Appended once per widget, like shown, so the same index in both lists speaks of the same
        // widget.
        activeWhenShown << DocumentManager::instance()->activeProject();
        if (mAnswers.isEmpty()) {
            unexpected << shown.last();
            // Closing lets the blocked call return to the test, which then fails on its check of
            // unexpected.
            modal->close();
            return;
        }
        mAnswers.takeFirst()(modal);
    }

    QList<Answer> mAnswers;
    // A QPointer becomes null when its widget is deleted. With a plain pointer, a new box
    // allocated at the same address would pass for one already answered.
    QPointer<QWidget> mCurrent;
    QTimer mPoll;
};

// Answers a message box with one of its standard buttons. Any other widget, or a box without that
// button, is closed. This is not recorded as unexpected, since an answer was there, so tests
// compare shown too.
ModalAnswerer::Answer click(QMessageBox::StandardButton button)
{
    return [button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->button(button))
            box->button(button)->click();
        else
            modal->close();
    };
}

// For buttons that are told apart by their label rather than by a standard role, such as "Later".
// The text must match exactly; if no button has it, the widget is closed.
ModalAnswerer::Answer clickText(const QString &text)
{
    return [text](QWidget *modal) {
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        modal->close();
    };
}

// Picks path in a file dialog. Directory and name are set separately, because the name field takes
// just the last part: for "/a/own.tsv" the dialog moves to "/a" and "own.tsv" is typed.
ModalAnswerer::Answer choose(const QString &path)
{
    return [path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        // The overwrite question is the file dialog's own, not the manager's.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // Typed as a user would: the dialog's own selection may still move while it lists.
        const QFileInfo target(path);
        dialog->setDirectory(target.absolutePath());
        // This is the object name of the line edit in Qt's own dialog. Where it isn't found,
        // selectFile() has to do.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(target.fileName());
        else
            dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own handling still runs.
        static_cast<QDialog *>(dialog)->accept();
    };
}

// Cancels a dialog the way Escape would.
ModalAnswerer::Answer dismiss()
{
    return [](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    };
}

// The mark by which the tests recognise a change: change() puts it into the project, and
// storedState() returns it if a save really reached the file.
const QString kChanged = QStringLiteral("changed-id");

// Tells a file written in place from one replaced by another file at the same path: the first
// keeps its inode, the second gets a new one. Gives 0 if the file can't be examined.
ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What the container at path holds when opened afresh: the changed property, or "unreadable".
QString storedState(const QString &path)
{
    QString error;
    // A document of its own, apart from the one the manager may have open on the same path, so the
    // answer comes from the file and not from a project in memory. It is gone again when the
    // function returns.
    std::unique_ptr<Document> document(Document::createFromFile(path, &error));
    Project *project = Document::toProject(document.get());
    return project ? project->usedThemePackProjectId() : QStringLiteral("unreadable");
}

// Run as the unprivileged user: opens the project at path, changes it and saves it through the
// manager, answering the failure box, and prints what was shown and the dirty flag.
int runSaveChild(int argc, char **argv, const QString &path)
{
    // This runs in a process of its own and never passes through initTestCase(), so the
    // application, its version string and the products are set up here again.
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    DocumentManager *manager = DocumentManager::instance();
    QString error;
    Document *document = Document::createFromFile(path, &error);
    Project *project = Document::toProject(document);
    if (!project || !manager->addDocument(project, false)) {
        fprintf(stdout, "open failed: %s\n", qPrintable(error));
        // A different exit code from the normal 0, so the parent test can tell a project that
        // never opened from a save that failed as expected.
        return 2;
    }
    project->setUsedThemePackProjectId(kChanged);
    // There is one answer, for the failure box. A further modal widget would be closed and would
    // add another "shown:" line to the output.
    ModalAnswerer answers({click(QMessageBox::Ok)});
    const bool saved = manager->onSave(project);
    for (const QString &line : answers.shown)
        fprintf(stdout, "shown:%s\n", qPrintable(QString(line).replace(QLatin1Char('\n'), QLatin1Char('~'))));
    fprintf(stdout, "saved:%d dirty:%d\n", saved ? 1 : 0, project->isDirty() ? 1 : 0);
    // Standard output is a pipe here and therefore buffered. Flushing now hands the result over
    // before the application is torn down.
    fflush(stdout);
    project->setIsDirty(false);
    return 0;
}

} // namespace

// QtTest calls init() before and cleanup() after each test function, and again for each data row,
// so no test may count on projects or files left by another.
class TestDocManagerSave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void closeAllAsksFromTheLastProject();
    void closeAllCancelKeepsTheRestOpen();
    void closeOfUnchangedProjectAsksNothing();
    void saveOfNewProjectWithCancelledDialog();
    void saveAsOntoItsOwnFileIsAPlainSave();
    void saveAsOntoAnotherOpenProjectIsRefused();
    void saveAsGivesTheNewProjectItsFile();
    void saveOntoFullDiskKeepsTheLastSavedFile();
    void saveIntoReadOnlyFolderKeepsTheLastSavedFile();
    void saveOfDamagedContainerReportsIt();
    void firstSaveTimerFollowsItsConditions_data();
    void firstSaveTimerFollowsItsConditions();
    void firstSaveTimerIsNotRestartedByChanges();
    void firstSaveHintAnswers_data();
    void firstSaveHintAnswers();
    void quitWithChangedProjectCancelled();

private:
    // A project of the catalogue in a temporary container of its own, part of the manager.
    Project *newProject();
    // The same, saved at path in the test folder.
    Project *savedProject(const QString &name);
    // A failed check in here leaves this helper only; the calling test carries on, though it is
    // already marked as failed.
    void change(Project *project, const QString &value = kChanged);

    // Replaced for every test. Destroying it deletes the folder with all its contents.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestDocManagerSave::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // New projects would bring the automatic-layout hint over what these tests click.
    UserDefault::setShowAutoLayoutHint(false);
    // QSignalSpy can store a signal's Project pointer only if the type is known to the meta-object
    // system.
    qRegisterMetaType<Project *>();
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    MainWindow *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    // Several tests check that the window is still visible after a cancelled close, which means
    // something only if it was visible before.
    window->show();
}

void TestDocManagerSave::init()
{
    // Beside the temporary folder: a file there counts as not yet saved.
    mDir = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/save-XXXXXX"));
    QVERIFY(mDir->isValid());
    // If this folder counted as temporary, projects saved here would be taken for unsaved ones and
    // the first-save tests would check the wrong case.
    QVERIFY(!DbFile::isTempFilePath(mDir->filePath(QStringLiteral("x.tsv"))));
}

// The order matters: the changed flags go first so that closing has nothing to ask about, and the
// folder goes last, once no project has a file open in it.
void TestDocManagerSave::cleanup()
{
    DocumentManager *manager = DocumentManager::instance();
    for (Project *project : manager->openProjects())
        project->setIsDirty(false);
    QVERIFY(manager->onCloseAll(false));
    // These two settings are not part of the test object and would carry over into the next test,
    // so they are set to the same values after every test.
    ApplicationDefault::overrideThemePackEditions(-1, -1);
    UserDefault::instance()->_setAutoSaveActive(false);
    mDir.reset();
}

Project *TestDocManagerSave::newProject()
{
    QString error;
    Project *project = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    if (!project) {
        qWarning() << error;
        return nullptr;
    }
    // Until the manager accepts the project it belongs to this function, so a refusal has to
    // delete it here.
    if (!DocumentManager::instance()->addDocument(project, false)) {
        delete project;
        return nullptr;
    }
    // As after "Create": the workspace, not the start screen, is in front.
    if (auto *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow())) {
        window->hideStartScreenWidget();
        // The project is the manager's now; a test that needs the workspace fails on it itself.
        if (!QTest::qWaitFor([window] { return !window->isStartScreenVisible(); }, 30000))
            qWarning("the start screen is still shown");
    }
    return project;
}

// Saves through the project itself and not through the manager, so no file dialog comes up. The
// project stays open, without changes, and as the latest one added it is the active one.
Project *TestDocManagerSave::savedProject(const QString &name)
{
    Project *project = newProject();
    QString error;
    if (!project || !project->saveAs(mDir->filePath(name), &error)) {
        qWarning() << error;
        return nullptr;
    }
    return project;
}

void TestDocManagerSave::change(Project *project, const QString &value)
{
    project->setUsedThemePackProjectId(value);
    QVERIFY(project->isDirty());
}

// Closing works backwards through the open projects. With one, two and three open, the answers
// Discard, Save, Discard go to three, two and one, so two.tsv alone receives its change.
void TestDocManagerSave::closeAllAsksFromTheLastProject()
{
    DocumentManager *manager = DocumentManager::instance();
    QList<Project *> projects;
    for (const char *name : {"one.tsv", "two.tsv", "three.tsv"}) {
        Project *project = savedProject(QString::fromLatin1(name));
        QVERIFY(project);
        change(project);
        projects << project;
    }
    // Projects added later become active; the question must bring each one forward itself.
    manager->setActiveProject(projects.first());

    ModalAnswerer answers({click(QMessageBox::Discard), click(QMessageBox::Save), click(QMessageBox::Discard)});
    QVERIFY(manager->onCloseAll(true));
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown.size(), 3);
    // The projects have been closed by now. The pointers are compared as addresses and must not be
    // followed.
    QCOMPARE(answers.activeWhenShown, (QList<Project *>{projects[2], projects[1], projects[0]}));
    QVERIFY(answers.shown.first().contains(QStringLiteral("The document has been modified.|Do you want to save your changes?")));
    QVERIFY(manager->openProjects().isEmpty());
    QVERIFY(!manager->activeProject());
    // Only the one answered with Save holds the change.
    QCOMPARE(storedState(mDir->filePath(QStringLiteral("three.tsv"))), QString());
    QCOMPARE(storedState(mDir->filePath(QStringLiteral("two.tsv"))), kChanged);
    QCOMPARE(storedState(mDir->filePath(QStringLiteral("one.tsv"))), QString());
    QVERIFY(manager->isShuttingDown());
}

// Of p0, p1 and p2 the last is asked about first and discarded. The Cancel then goes to p1 and
// ends the run, so p0 is never asked about, and the list of open projects must be p0 and p1 in
// their old order.
void TestDocManagerSave::closeAllCancelKeepsTheRestOpen()
{
    DocumentManager *manager = DocumentManager::instance();
    QList<Project *> projects;
    for (int i = 0; i < 3; ++i) {
        Project *project = savedProject(QStringLiteral("p%1.tsv").arg(i));
        QVERIFY(project);
        change(project);
        projects << project;
    }
    QWidget *window = manager->mainWindow();
    ModalAnswerer answers({click(QMessageBox::Discard), click(QMessageBox::Cancel)});
    QVERIFY(!manager->onCloseAll(true));
    QVERIFY(answers.allAnswered());
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(manager->openProjects(), (QList<Project *>{projects[0], projects[1]}));
    QVERIFY(projects[1]->isDirty());
    // The close was begun as a shutdown, so a cancel has to take that state back as well.
    QVERIFY(!manager->isShuttingDown());
    QVERIFY(window->isVisible());
    QVERIFY(manager->projectSelector()->isVisible());
}

// Two projects are open so that closing the active one also shows which project becomes active
// next.
void TestDocManagerSave::closeOfUnchangedProjectAsksNothing()
{
    DocumentManager *manager = DocumentManager::instance();
    Project *kept = savedProject(QStringLiteral("kept.tsv"));
    Project *project = savedProject(QStringLiteral("plain.tsv"));
    QVERIFY(kept && project);
    QVERIFY(!project->isDirty());
    QCOMPARE(manager->activeProject(), project);
    // With no answers queued, any question at all would be recorded and closed.
    ModalAnswerer answers({});
    manager->onCloseCurrent();
    // Gives events posted during the close a chance to run, including one that would bring up a
    // box late.
    QCoreApplication::processEvents();
    QVERIFY(answers.shown.isEmpty());
    QCOMPARE(manager->openProjects(), QList<Project *>{kept});
    QCOMPARE(manager->activeProject(), kept);
}

// A project without a file of its own needs a path before it can be saved, so cancelling the file
// dialog has to count as a failed save, both for a direct save and for one chosen while closing.
void TestDocManagerSave::saveOfNewProjectWithCancelledDialog()
{
    DocumentManager *manager = DocumentManager::instance();
    Project *project = newProject();
    QVERIFY(project);
    change(project);
    {
        // The answerer lives in this block only. Two alive at once would both poll and both answer
        // the next widget.
        ModalAnswerer answers({dismiss()});
        QVERIFY(!manager->onSave(project));
        QCOMPARE(answers.shown, QStringList{QStringLiteral("file dialog")});
        QVERIFY(answers.unexpected.isEmpty());
    }
    QVERIFY(project->isDirty());
    // Not even an empty or partial file may be left behind by the cancelled dialog.
    QVERIFY(QDir(mDir->path()).isEmpty());
    {
        // Save in the question opens the dialog again; cancelling it keeps the project open.
        ModalAnswerer answers({click(QMessageBox::Save), dismiss()});
        manager->onCloseCurrent();
        QCOMPARE(answers.shown.size(), 2);
        QVERIFY(answers.unexpected.isEmpty());
    }
    QCOMPARE(manager->openProjects(), QList<Project *>{project});
    QVERIFY(project->isDirty());
}

// Choosing the project's current path in Save As must lead to the ordinary save, with no box
// besides the file dialog.
void TestDocManagerSave::saveAsOntoItsOwnFileIsAPlainSave()
{
    DocumentManager *manager = DocumentManager::instance();
    const QString path = mDir->filePath(QStringLiteral("own.tsv"));
    Project *project = savedProject(QStringLiteral("own.tsv"));
    QVERIFY(project);
    change(project);
    const ino_t before = inodeOf(path);
    ModalAnswerer answers({choose(path)});
    manager->onSaveAs(project);
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown, QStringList{QStringLiteral("file dialog")});
    QVERIFY(!project->isDirty());
    // Saved in place: a copy would have put another file at the path.
    QCOMPARE(inodeOf(path), before);
    QCOMPARE(project->dbFile()->filePath(), path);
    QCOMPARE(storedState(path), kChanged);
}

// Overwriting a file that another open project is using would pull it away from under that
// project. The manager has to refuse, leave both files as they were and keep the change pending.
void TestDocManagerSave::saveAsOntoAnotherOpenProjectIsRefused()
{
    DocumentManager *manager = DocumentManager::instance();
    const QString otherPath = mDir->filePath(QStringLiteral("other.tsv"));
    Project *other = savedProject(QStringLiteral("other.tsv"));
    Project *project = savedProject(QStringLiteral("mine.tsv"));
    QVERIFY(other && project);
    change(project);
    // Read after the other project was saved and before the attempt, so that any write to its file
    // shows up.
    const QByteArray otherBytes = fileBytes(otherPath);
    QVERIFY(!otherBytes.isEmpty());

    ModalAnswerer answers({choose(otherPath), click(QMessageBox::Ok)});
    manager->onSaveAs(project);
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown.size(), 2);
    // The recorded form is title, text and informative text; the bar at the end stands before an
    // informative text that is empty.
    QCOMPARE(answers.shown.at(1),
             QStringLiteral("The Project could not be saved.|A Project with the same name is already opened!|"));
    QCOMPARE(fileBytes(otherPath), otherBytes);
    QVERIFY(project->isDirty());
    QCOMPARE(project->dbFile()->filePath(), mDir->filePath(QStringLiteral("mine.tsv")));
    QCOMPARE(storedState(mDir->filePath(QStringLiteral("mine.tsv"))), QString());
}

// The first save of a new project goes through the file dialog and has to reach everything that
// depends on the path: the project's file, the name signal, the recent list, the window title and
// the first-save reminder.
void TestDocManagerSave::saveAsGivesTheNewProjectItsFile()
{
    DocumentManager *manager = DocumentManager::instance();
    Project *project = newProject();
    QVERIFY(project);
    change(project);
    QVERIFY(manager->needsFirstSaveHint());
    QVERIFY(manager->firstSaveHintTimer()->isActive());
    // Created after the project was set up and changed, so it counts signals from the save alone.
    QSignalSpy renamed(manager, &DocumentManager::projectNameChanged);
    const QString path = mDir->filePath(QStringLiteral("first.tsv"));

    ModalAnswerer answers({choose(path)});
    QVERIFY(manager->onSave(project));
    QVERIFY(answers.unexpected.isEmpty());
    QVERIFY(!project->isDirty());
    QCOMPARE(project->dbFile()->filePath(), path);
    QCOMPARE(storedState(path), kChanged);
    QVERIFY(!renamed.isEmpty());
    // The signal may be sent more than once during a save; the last one has to name this project.
    QCOMPARE(renamed.last().first().value<Project *>(), project);
    QVERIFY(RecentProjectsManager::instance()->recentProjects().size() >= 1);
    QCOMPARE(RecentProjectsManager::instance()->recentProjects().first().path, path);
    QVERIFY(manager->mainWindow()->windowTitle().contains(project->documentName()));
    QVERIFY(!manager->needsFirstSaveHint());
    QVERIFY(!manager->firstSaveHintTimer()->isActive());
}

// Uses a small file system of its own, so that the disk can be filled without touching the real
// one.
void TestDocManagerSave::saveOntoFullDiskKeepsTheLastSavedFile()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small tmpfs needs root");
    const QString mountPoint = mDir->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=4m") != 0)
        QSKIP("tmpfs could not be mounted here");
    // Unmounts on every way out, including a failed check that returns early, so that the folder
    // can be removed later. MNT_DETACH works even while a file there is still open, as it is when
    // a check fails before the project is closed.
    struct Unmount {
        QByteArray point;
        ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    DocumentManager *manager = DocumentManager::instance();
    const QString path = mountPoint + QStringLiteral("/full.tsv");
    Project *project = newProject();
    QVERIFY(project);
    QString error;
    QVERIFY2(project->saveAs(path, &error), qPrintable(error));
    // Gives the file a known good state that differs from a freshly created project, so the final
    // check proves that the latest successful save survived.
    change(project, QStringLiteral("saved"));
    QVERIFY(project->save());

    // Fill what is left of the disk, then make a change larger than any free page.
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        // Large blocks first, then single bytes for the remainder under 64 KiB. Each write is
        // flushed, because QFile buffers and would otherwise report success before the disk has
        // refused anything.
        const QByteArray block(64 * 1024, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        const QByteArray byte(1, 'f');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
    }
    const QString large = QString(400 * 1024, QLatin1Char('x'));
    change(project, large);

    ModalAnswerer answers({click(QMessageBox::Ok)});
    QVERIFY(!manager->onSave(project));
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.shown.first(),
             QStringLiteral("The Project could not be saved.|Your changes could not be written to\n%1\n\nSave to a "
                            "different location using \"Save As...\", otherwise your changes will be lost.|")
                 .arg(path));
    QVERIFY(project->isDirty());
    // A full disk must not be mistaken for a damaged file, which gets a different message.
    QVERIFY(!project->dbFile()->isCorrupted());
    QCOMPARE(storedState(path), QStringLiteral("saved"));
    // Closed here and not left to cleanup(), so the file is released before the file system is
    // unmounted at the end of this function.
    project->setIsDirty(false);
    QVERIFY(manager->onCloseAll(false));
}

// Root is not bound by permission bits, so the save has to happen in a child process under another
// user. This side prepares the folder, starts the child and compares its output and the file.
void TestDocManagerSave::saveIntoReadOnlyFolderKeepsTheLastSavedFile()
{
    if (::geteuid() != 0)
        QSKIP("handing the folder to the unprivileged user needs root");
    const QString folder = mDir->filePath(QStringLiteral("locked"));
    const QString home = mDir->filePath(QStringLiteral("childhome"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/tmp")));
    const QString path = folder + QStringLiteral("/kept.tsv");
    {
        QString error;
        // Not given to the manager: the end of this block deletes the project and so closes the
        // file before its bytes are read and its owner is changed.
        std::unique_ptr<Project> project(
            Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error));
        QVERIFY2(project && project->saveAs(path, &error), qPrintable(error));
    }
    const QByteArray savedBytes = fileBytes(path);
    // The file stays the user's own; only the folder refuses the journal a save needs.
    for (const QString &owned : {folder, path, home, home + QStringLiteral("/tmp")})
        QCOMPARE(::chown(QFile::encodeName(owned).constData(), kUnprivilegedId, kUnprivilegedId), 0);
    // Mode 0555 lets the folder be listed and entered, but denies its owner creating files in it.
    // It has to come after the save above and the change of owner.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // QTemporaryDir makes its folder accessible to the owner alone, so the other user could not
    // get to the file by its path without this.
    makeReachable(folder);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits root's environment. Its settings, data and temporary files have to go to
    // a folder it can write to, or it could fail for reasons unrelated to the save.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home);
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    child.setProcessEnvironment(environment);
    // Starts this same test program; main() sees the first argument and calls runSaveChild()
    // instead of running the tests.
    startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--save-child"), path});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(output.contains(QStringLiteral("shown:The Project could not be saved.|Your changes could not be written "
                                            "to~%1~~Save to a different location using \"Save As...\"")
                                 .arg(path)),
             qPrintable(output));
    // The save reported failure and the project still counts as changed, so the user can yet save
    // it elsewhere.
    QVERIFY2(output.contains(QStringLiteral("saved:0 dirty:1")), qPrintable(output));
    QCOMPARE(fileBytes(path), savedBytes);
    QCOMPARE(storedState(path), QString());
}

void TestDocManagerSave::saveOfDamagedContainerReportsIt()
{
    DocumentManager *manager = DocumentManager::instance();
    const QString path = mDir->filePath(QStringLiteral("damaged.tsv"));
    Project *project = savedProject(QStringLiteral("damaged.tsv"));
    QVERIFY(project);
    change(project);
    // Every page overwritten behind the open container's back, the header too.
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 0);
    // The new content is as long as the old, so the save meets wrong bytes and not a shortened
    // file.
    QVERIFY(writeBytes(path, QByteArray(int(size), char(0x5A))));

    // Messages are captured around the save alone, so that the single line expected below can't
    // come from the setup.
    sLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    ModalAnswerer answers({click(QMessageBox::Ok)});
    const bool saved = manager->onSave(project);
    // Put back before the first check: a failing QVERIFY returns at once and would leave the
    // capturing handler installed for the tests that follow.
    qInstallMessageHandler(previous);

    QVERIFY(!saved);
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown.size(), 1);
    QVERIFY2(answers.shown.first().contains(QStringLiteral("The file\n%1\nis damaged").arg(path)),
             qPrintable(answers.shown.first()));
    QVERIFY(project->dbFile()->isCorrupted());
    const QStringList lines = sLog.filter(QStringLiteral("onSave():"));
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QStringLiteral("corrupt")));
    QVERIFY(lines.first().contains(QStringLiteral("isCorrupted: true")));
    QVERIFY(lines.first().contains(QStringLiteral("docPath: ") + path));
}

// The condition picks the branch of the test that prepares the case; an empty one leaves the new,
// changed project as it is. It is the one row where the reminder is due, and each other row takes
// away one of its requirements.
void TestDocManagerSave::firstSaveTimerFollowsItsConditions_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("needed");
    QTest::newRow("new changed project") << QString() << true;
    QTest::newRow("saved to a file of its own") << QStringLiteral("saved") << false;
    QTest::newRow("no changes") << QStringLiteral("clean") << false;
    QTest::newRow("another project active") << QStringLiteral("other active") << false;
    QTest::newRow("no project active") << QStringLiteral("none active") << false;
    QTest::newRow("theme-pack project") << QStringLiteral("theme-pack project") << false;
    QTest::newRow("theme-pack edition") << QStringLiteral("theme-pack edition") << false;
}

void TestDocManagerSave::firstSaveTimerFollowsItsConditions()
{
    QFETCH(QString, condition);
    QFETCH(bool, needed);
    DocumentManager *manager = DocumentManager::instance();
    QTimer *timer = manager->firstSaveHintTimer();

    Project *project = nullptr;
    // Owns the pack that the project of the theme-pack case is built on, so it has to outlive that
    // project.
    std::unique_ptr<ThemePack> pack;
    if (condition == QLatin1String("theme-pack project")) {
        pack = std::make_unique<ThemePack>();
        project = new Project(pack.get());
        QVERIFY(manager->addDocument(project, false));
    } else {
        project = newProject();
    }
    QVERIFY(project);
    // A template project's changes belong to its pack; its own flag is what the reminder reads.
    if (pack)
        project->setIsDirty(true);
    else
        change(project);

    if (condition == QLatin1String("saved")) {
        QString error;
        QVERIFY2(project->saveAs(mDir->filePath(QStringLiteral("own.tsv")), &error), qPrintable(error));
        // Saving clears the changed flag. Without a new change the reminder would be off for that
        // reason, and the case would say nothing about having a file.
        change(project, QStringLiteral("again"));
    } else if (condition == QLatin1String("clean")) {
        project->setIsDirty(false);
    } else if (condition == QLatin1String("other active")) {
        // Adding another project makes it the active one, while the first stays open and changed.
        Project *other = savedProject(QStringLiteral("other.tsv"));
        QVERIFY(other);
        QCOMPARE(manager->activeProject(), other);
    } else if (condition == QLatin1String("none active")) {
        manager->setActiveProject(nullptr);
    } else if (condition == QLatin1String("theme-pack edition")) {
        ApplicationDefault::overrideThemePackEditions(1, 0);
        // The override comes after the change that started the timer, so the conditions have to be
        // evaluated again.
        manager->updateFirstSaveHintTimer();
    }
    QCOMPARE(manager->needsFirstSaveHint(), needed);
    QCOMPARE(timer->isActive(), needed);
    if (needed)
        QCOMPARE(timer->interval(), ApplicationDefault::firstSaveHintInterval());

    // The pack is destroyed when this function ends, before cleanup() runs. The project built on
    // it must therefore leave the manager here.
    if (condition == QLatin1String("theme-pack project")) {
        project->setIsDirty(false);
        manager->destroyDocument(project, false);
    }
}

void TestDocManagerSave::firstSaveTimerIsNotRestartedByChanges()
{
    DocumentManager *manager = DocumentManager::instance();
    QTimer *timer = manager->firstSaveHintTimer();
    Project *project = newProject();
    QVERIFY(project);
    change(project);
    QVERIFY(timer->isActive());
    // The time left tells a restart from a timer that kept running: after the 30 ms wait an
    // untouched timer has about 30 ms less than this, while a restarted one would be back near the
    // full interval.
    const int first = timer->remainingTime();
    QTest::qWait(30);
    // Later changes leave the running timer alone: it counts from the first change.
    change(project, QStringLiteral("second change"));
    manager->updateFirstSaveHintTimer();
    QVERIFY(timer->isActive());
    QVERIFY2(timer->remainingTime() < first,
             qPrintable(QStringLiteral("%1 then %2").arg(first).arg(timer->remainingTime())));
}

void TestDocManagerSave::firstSaveHintAnswers_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("button");
    QTest::newRow("later") << false << QStringLiteral("Later");
    QTest::newRow("later with automatic saving") << true << QStringLiteral("Later");
    QTest::newRow("save now") << false << QStringLiteral("Save Now");
}

// Calls the timeout handler directly instead of waiting for the interval. The automatic-saving
// setting adds a paragraph to the text but must not change how the answers behave.
void TestDocManagerSave::firstSaveHintAnswers()
{
    QFETCH(bool, autoSave);
    QFETCH(QString, button);
    DocumentManager *manager = DocumentManager::instance();
    UserDefault::instance()->_setAutoSaveActive(autoSave);
    Project *project = newProject();
    QVERIFY(project);
    change(project);

    QList<ModalAnswerer::Answer> steps{clickText(button)};
    // "Save Now" opens the file dialog. It is cancelled here, so both buttons end with the project
    // still unsaved.
    if (button == QLatin1String("Save Now"))
        steps << dismiss();
    ModalAnswerer answers(steps);
    // The expiry, as the timer would bring it.
    manager->onFirstSaveHintTimeOut();
    QVERIFY(answers.allAnswered());
    QVERIFY(answers.unexpected.isEmpty());
    QString informative = QStringLiteral("Save it now to choose where your work is stored.");
    if (autoSave)
        informative += QStringLiteral(
            "\n\nAutomatic Save takes effect only after the project has been saved for the first time.");
    // The leading bar follows an empty window title.
    QCOMPARE(answers.shown.first(), QStringLiteral("|Your project has not been saved yet.|") + informative);
    if (button == QLatin1String("Save Now"))
        QCOMPARE(answers.shown.value(1), QStringLiteral("file dialog"));
    else
        QCOMPARE(answers.shown.size(), 1);
    // Still unsaved either way: the reminder comes back one interval later.
    QVERIFY(project->isDirty());
    QVERIFY(manager->firstSaveHintTimer()->isActive());
}

// Closing the main window is the user's way to quit. A Cancel in the question must stop it
// entirely, with window and project still there and no cleanup begun.
void TestDocManagerSave::quitWithChangedProjectCancelled()
{
    DocumentManager *manager = DocumentManager::instance();
    Project *project = savedProject(QStringLiteral("quit.tsv"));
    QVERIFY(project);
    change(project);
    QWidget *window = manager->mainWindow();
    ModalAnswerer answers({click(QMessageBox::Cancel)});
    window->close();
    QVERIFY(answers.unexpected.isEmpty());
    QCOMPARE(answers.shown.size(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(!manager->cleanupDone());
    QCOMPARE(manager->openProjects(), QList<Project *>{project});
    QVERIFY(!manager->isShuttingDown());
}

int main(int argc, char **argv)
{
    // Decided before any application object exists, because runSaveChild() creates its own and a
    // process may have just one.
    if (argc == 3 && qstrcmp(argv[1], "--save-child") == 0)
        return runSaveChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication application(argc, argv);
    TestDocManagerSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_docmanager_save.moc"
