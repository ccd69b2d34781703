// The day's log file, the clean-up at quit and the relaunch. A whole quit or relaunch ends the
// event loop and the manager's log for good, so those run in a child process of this program,
// one per case, with folders of their own; the log file cases run in this process.

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/MessageLog.h"
#include "app/QtSingleApplication.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/Updater.h"
#include "widgets/workspace/ShutdownSplashScreen.h"

#include "TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

// The position in this list matters: quitRunsTheStepsInOrder takes the first four as the steps
// shown in each quit, adds the fifth for rows with an install step and expects the sixth last.
// recordingMessageHandler also matches messages against these exact texts, so a reworded step
// drops out of the recorded sequence.
const QStringList kStepTexts{
    QStringLiteral("Cleaning up Networking..."), QStringLiteral("Cleaning up Resources..."),
    QStringLiteral("Cleaning up Images..."),     QStringLiteral("Check for installable Version..."),
    QStringLiteral("Install new Version..."),    QStringLiteral("Clean up Log Messages..."),
};

QStringList entryNames(const QString &folder)
{
    // Hidden entries and folders are listed too, so a leftover temporary file shows up in a
    // comparison.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // QDir sorts without regard to case by default. This second sort compares code units, which
    // puts "B99.txt" before "b01.txt" and gives the same order as the sorted expectations in
    // pruning().
    std::sort(names.begin(), names.end());
    return names;
}

// Names "<prefix>01.txt" … in order.
QStringList numberedNames(const QString &prefix, int count)
{
    // The two-digit padding keeps the text order equal to the number order: a count of 13 gives 01
    // to 13, and 10 does not sort before 2. This holds up to a count of 99.
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1%2.txt").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
    return names;
}

// Catches the URLs handed to the system's handler.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices finds this slot by the name "open" given to setUrlHandler, so the class
    // needs the meta-object, and a renamed slot must be renamed in those calls too.
    void open(const QUrl &url) { urls << url; }
};

// What the dialog held when Return was pressed. It stays empty for a cancelled dialog; the child
// reports it as "answer", and the quit case prints it when the exported archive fails its test.
QString sAnswerTrace;

// Answers the next folder dialog as a user does: types the folder and presses Return, or
// presses Escape when the folder is empty. The dialog may still fill its line while it loads
// the start folder, so the text is typed again until it stands before Return is pressed.
void answerFolderDialog(const QString &folder)
{
    // The timer must be armed before the call that opens the dialog, because that call comes back
    // after the dialog has closed. The ticks run inside the dialog's own event loop and do nothing
    // until a visible file dialog is the active modal widget.
    auto *poll = new QTimer;
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, folder] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (folder.isEmpty()) {
            // The timer is stopped before the key goes out, so no further tick can act on a dialog
            // that is already closing. It is deleted later and not at once because this code runs
            // from its own timeout signal.
            poll->deleteLater();
            poll->stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
            return;
        }
        // "fileNameEdit" is the object name of the line in Qt's own dialog. Without that line
        // nothing can be typed, so the dialog is rejected to let the waiting caller go on instead
        // of hanging.
        QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            poll->deleteLater();
            poll->stop();
            dialog->reject();
            return;
        }
        if (edit->text() != folder) {
            // Selecting everything and pressing Backspace first keeps the typed keys from being
            // appended to text the dialog put there. The return leaves the check of the result to
            // the next tick, 100 ms later.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, folder);
            return;
        }
        // An open completer popup would take the Return key for its own choice, and the dialog
        // would stay open.
        if (QCompleter *completer = edit->completer(); completer && completer->popup()->isVisible())
            completer->popup()->hide();
        // An entry of the start folder still selected in its list would win over the typed one.
        if (QDir(dialog->selectedFiles().value(0)) != QDir(folder)) {
            // Clearing the selection is followed by another tick rather than by Return, so the key
            // is pressed only once the dialog itself reports the wanted folder. Comparing as QDir
            // keeps a mere difference in spelling, such as a trailing slash, from blocking that.
            for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
                view->clearSelection();
            return;
        }
        poll->deleteLater();
        poll->stop();
        QTest::keyClick(edit, Qt::Key_Return);
        // Visibility is read after Return: 0 at the end of the trace means the dialog took the
        // folder, 1 that it stayed open.
        sAnswerTrace = edit->text() + QStringLiteral(" -> ") + dialog->selectedFiles().join(QLatin1Char(','))
                       + QStringLiteral(" visible ") + QString::number(dialog->isVisible());
    });
    poll->start();
}

// ---- The child side ----

QStringList sChildSteps; // "step|label shown|visible"
// Set at the first grab, so the picture is compared once per child. The report joins it with
// sGrabMatches, so a run in which no grab was taken counts as a mismatch.
bool sGrabChecked = false;
bool sGrabMatches = false;

void recordingMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The handler runs for messages of all threads, but widgets may be touched on the main thread
    // only. The isInitialized() check comes before instance(), which would otherwise create the
    // manager from inside a message.
    if (kStepTexts.contains(message) && DocumentManager::isInitialized()
        && QThread::currentThread() == qApp->thread()) {
        ShutdownSplashScreen *splash = DocumentManager::instance()->shutdownSplashScreen();
        // The label is read while the step's message is still being handled, so it holds the text
        // of the step before. The first entry is "Cleaning up Networking...||1", the second
        // "Cleaning up Resources...|Cleaning up Networking...|1".
        sChildSteps << message + QLatin1Char('|') + (splash ? splash->stepLabel()->text() : QStringLiteral("<none>"))
                           + QLatin1Char('|') + QString::number(splash && splash->isVisible());
        // An empty label means the first step, which is passed over; the grab is therefore taken
        // at the second one, with a text on the splash screen.
        if (splash && !sGrabChecked && !splash->stepLabel()->text().isEmpty()) {
            sGrabChecked = true;
            const QImage shown = splash->grab().toImage();
            // TST_SHUTDOWN_GRAB names a file to keep the grab in, for a look at it.
            if (const QString keep = qEnvironmentVariable("TST_SHUTDOWN_GRAB"); !keep.isEmpty())
                shown.save(keep);
            const QImage picture = splash->pixmap().toImage();
            // A corner away from the label and the busy bar shows the picture itself.
            // The style's picture, not the empty stand-in of an unstyled window.
            sGrabMatches = picture.width() > 10 && picture.height() > 10 && shown.size() == picture.size()
                           && shown.pixelColor(2, 2) == picture.pixelColor(2, 2);
        }
    }
    // The message is passed on after the sampling, whether or not it names a step, so the child's
    // log file still gets the lines that the parent reads back.
    myMessageOutput(type, context, message);
}

// An update whose state is chosen by the test. The step given to the constructor decides whether
// the quit has work to finish, and the two flags tell afterwards whether that work ran and on
// which thread.
class TestUpdateDriver : public BasicUpdateDriver
{
public:
    explicit TestUpdateDriver(UpdateStep step) { setCurrentStep(step); }
    // Both flags are written on the worker thread and read by runChild on the main thread, hence
    // the atomics.
    std::atomic<bool> ranOnWorker{false};
    std::atomic<bool> ran{false};

protected:
    // Plays the installer: the work on a thread of its own, the driver finished at its end.
    void completePendingWork() override
    {
        // The work is started and left running, so completePendingWork() returns before the driver
        // is finished. The 100 ms pause keeps that state open for a while, and setFinished(true)
        // comes last because it marks the end of the work.
        QThread *worker = QThread::create([this] {
            ran = true;
            ranOnWorker = QThread::currentThread() != qApp->thread();
            QThread::msleep(100);
            setFinished(true);
        });
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
    }
};

// Each entry becomes one line, the key and the value parted by a tab, so a value must not hold a
// line break. The hash's arbitrary order does no harm, as the parent looks values up by key. If
// the file cannot be opened there is no report, and the parent's comparisons fail on empty values.
void writeReport(const QString &path, const QHash<QString, QString> &values)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        file.write((it.key() + QLatin1Char('\t') + it.value() + QLatin1Char('\n')).toUtf8());
}

int runChild(int argc, char **argv, const QString &mode, const QString &reportPath)
{
    // The mode is "kind:argument". Everything after the first colon belongs to the argument, so a
    // path with further colons stays whole: "prune:/tmp/a:b" gives "prune" and "/tmp/a:b". A kind
    // that is neither a pruning nor a relaunch runs the whole quit.
    const QString kind = mode.section(QLatin1Char(':'), 0, 0);
    const QString argument = mode.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("prune")) {
        // This runs before an application object or a message handler exists, so it needs no
        // display, and whatever pruneLogFiles prints goes straight to the output streams that the
        // parent expects to be empty.
        pruneLogFiles(argument);
        return 0;
    }

    // The process id in the name gives each child an instance of its own, so it does not take
    // another running child for its first instance.
    QtSingleApplication app(QStringLiteral("tst-shutdown-%1").arg(::getpid()), argc, argv);
    // The names are set before the log path is asked for and the manager is created, because Qt
    // builds its standard paths and settings locations from them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    qInstallMessageHandler(recordingMessageHandler);
    setMessageOutputReady();
    QHash<QString, QString> report;
    // The child has folders of its own, so the parent cannot work out this path itself. It reads
    // the log through this entry once the child has ended.
    report.insert(QStringLiteral("logFile"), logFilePathForDate(logClockNow().date()));
    DocumentManager *manager = DocumentManager::instance();

    if (kind == QLatin1String("relaunch") || kind == QLatin1String("relaunchMissing")) {
        const int code = argument.toInt();
        // The program deletes its own file while it runs, which Linux allows. That is why the
        // parent starts this mode from a copy.
        if (kind == QLatin1String("relaunchMissing"))
            QFile::remove(QCoreApplication::applicationFilePath());
        qWarning() << "explains the restart";
        bool started = false;
        // The delay of zero puts the call inside the running event loop. Called before exec(), a
        // request to leave the loop would have no loop to end and would be lost.
        QTimer::singleShot(0, manager, [&] {
            started = manager->relaunchHostApp(code);
            // A refused relaunch leaves the loop running: this ends it.
            if (!started)
                QTimer::singleShot(200, [] { QCoreApplication::exit(7); });
        });
        const int exitCode = QApplication::exec();
        // The loop's code travels in the report, since the process itself ends with 0 whatever the
        // outcome. Flags are written as "0" or "1".
        report.insert(QStringLiteral("exitCode"), QString::number(exitCode));
        report.insert(QStringLiteral("started"), QString::number(started));
        report.insert(QStringLiteral("loggingEnabled"), QString::number(manager->loggingEnabled()));
        report.insert(QStringLiteral("marker"), QString::number(UserDefault::ignoreSingleApplication()));
        writeReport(reportPath, report);
        // _exit skips static destructors and exit handlers, so nothing of the half-ended
        // application is torn down or logs again. It does not flush stdio either, which is why
        // that happens first.
        std::fflush(nullptr);
        ::_exit(0);
    }

    // A whole quit, optionally with an update to finish and a log export first.
    TestUpdateDriver *driver = nullptr;
    // "extracted" and "aborted" both start at ExtractingFinished, so the abort alone makes the
    // difference between them. "notStarted" starts at NotDefined, and with "none" the updater is
    // given no driver.
    if (argument != QLatin1String("none")) {
        driver = new TestUpdateDriver(argument == QLatin1String("notStarted") ? BasicUpdateDriver::NotDefined
                                                                               : BasicUpdateDriver::ExtractingFinished);
        if (argument == QLatin1String("aborted"))
            driver->abortUpdate();
        Updater::instance()->setCurrentUpdate(driver);
    }
    const QString exportFolder = qEnvironmentVariable("TST_SHUTDOWN_EXPORT");
    UrlCatcher catcher;
    // The handler is set before the export so that the mail lands in the catcher and no mail
    // program is opened.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");

    QWidget *window = manager->mainWindow();
    window->show();
    const QString openRequest = QDir(exportFolder.isEmpty() ? QDir::tempPath() : exportFolder).filePath(QStringLiteral("request.tessaravond"));
    writeBytes(openRequest, "x");
    // The steps inside follow a fixed order: the open request, the optional export, the marker
    // line, then the close. The queue is checked right after the signal, while the manager still
    // takes requests.
    QTimer::singleShot(0, manager, [&] {
        // Before the clean-up the application object's requests reach the manager.
        Q_EMIT app.fileOpenRequest(openRequest);
        report.insert(QStringLiteral("requestBefore"), QString::number(manager->fileOpenQueue().contains(openRequest)));
        if (!exportFolder.isEmpty()) {
            answerFolderDialog(exportFolder);
            manager->exportLogFiles();
        }
        // The parent looks for this line in the log and expects the step lines, and nothing else,
        // after it.
        qInfo() << "the last line before the quit";
        // As the window manager's close button does.
        window->close();
    });
    const int exitCode = QApplication::exec();
    // A second path is used because the first one may still stand in the queue. Finding this one
    // there can only come from a request made after the loop ended, and both of the application
    // object's signals are tried.
    const QString later = openRequest + QStringLiteral(".later");
    writeBytes(later, "x");
    Q_EMIT app.fileOpenRequest(later);
    Q_EMIT app.messageReceived(later);

    report.insert(QStringLiteral("exitCode"), QString::number(exitCode));
    report.insert(QStringLiteral("steps"), sChildSteps.join(QLatin1Char(';')));
    report.insert(QStringLiteral("grabMatches"), QString::number(sGrabChecked && sGrabMatches));
    // The manager is still asked for its state after the loop has ended: the clean-up removes the
    // splash screen and the project selector but leaves the manager itself usable.
    report.insert(QStringLiteral("cleanupDone"), QString::number(manager->cleanupDone()));
    report.insert(QStringLiteral("splashGone"), QString::number(manager->shutdownSplashScreen() == nullptr));
    report.insert(QStringLiteral("selectorGone"), QString::number(manager->projectSelector() == nullptr));
    report.insert(QStringLiteral("requestAfter"), QString::number(manager->fileOpenQueue().contains(later)));
    report.insert(QStringLiteral("driverRan"), QString::number(driver && driver->ran));
    report.insert(QStringLiteral("driverOnWorker"), QString::number(driver && driver->ranOnWorker));
    report.insert(QStringLiteral("mails"), QString::number(catcher.urls.size()));
    report.insert(QStringLiteral("answer"), sAnswerTrace);
    // The encoded form keeps the percent escapes, so the URL stays on one line of the report and
    // the parent can restore it with fromEncoded().
    if (!catcher.urls.isEmpty())
        report.insert(QStringLiteral("mail"), QString::fromUtf8(catcher.urls.first().toEncoded()));
    writeReport(reportPath, report);
    std::fflush(nullptr);
    ::_exit(0);
}

struct ChildResult
{
    // Stays -1 when the child did not end normally, which differs from the 0 that a completed
    // child gives.
    int exitStatus = -1;
    QHash<QString, QString> report;
    QByteArray errors;
};

} // namespace

// Qt Test runs the slots in the order they are declared, and the cases in this process share one
// manager and one log folder. The check of the construction must stay first, because later cases
// write lines and leave a "sub" folder there. Cases that move the log clock have to put it back.
class tst_DocManagerShutdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void constructionKeepsTenFilesAndOpensToday();
    void pruning_data();
    void pruning();
    void pruningRefusedDeletesStayUnreported();
    void linesOffAndOn();
    void midnightMovesPendingLinesToTheNewDay();
    void pendingLinesBoundedWhileTheFileCannotBeOpened();
    void logExport_data();
    void logExport();

    void quitRunsTheStepsInOrder_data();
    void quitRunsTheStepsInOrder();
    void relaunchLeavesTheLoopWithTheCode_data();
    void relaunchLeavesTheLoopWithTheCode();
    void relaunchRefusedWithoutTheExecutable();

private:
    ChildResult runChildProcess(const QString &mode, const QString &program = QString(),
                                const QString &exportFolder = QString());
    QStringList logLines(const QString &path) const;

    QTemporaryDir mWork;
    QString mLogFolder;
    // The seeded names in ascending order, so cutting off the front gives the files that the
    // pruning should leave.
    QStringList mSeededOld;
};

void tst_DocManagerShutdown::initTestCase()
{
    QVERIFY(mWork.isValid());
    // Fourteen old files and none for today before the manager exists; nothing is logged yet.
    mLogFolder = ApplicationDirectories::logDirectory();
    // The files must be there before instance() is called, as the construction does the pruning
    // under test. Names from 2001 sort before today's, which makes them the first to go.
    for (int day = 1; day <= 14; ++day) {
        const QString name = QStringLiteral("2001_01_%1.txt").arg(day, 2, 10, QLatin1Char('0'));
        QVERIFY(writeBytes(QDir(mLogFolder).filePath(name), "old\n"));
        mSeededOld << name;
    }
    QVERIFY(!QFile::exists(logFilePathForDate(QDate::currentDate())));
    DocumentManager::instance();
}

void tst_DocManagerShutdown::constructionKeepsTenFilesAndOpensToday()
{
    const QString today = QFileInfo(logFilePathForDate(QDate::currentDate())).fileName();
    // Fourteen files less the four first leave 05 to 14, and today's file comes on top, eleven in
    // all. So the limit of ten applies before today's file is opened.
    QCOMPARE(entryNames(mLogFolder), QStringList(mSeededOld.mid(4)) << today);
}

void tst_DocManagerShutdown::pruning_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("deleted");

    // The rows turn on a limit of ten: 13 old files and today's make 14, so four go. Pruning alone
    // does not spare today's file for its date; it stays because it sorts last.
    const QString today = QFileInfo(logFilePathForDate(QDate::currentDate())).fileName();
    const QStringList thirteen = numberedNames(QStringLiteral("2020_01_"), 13);
    QTest::newRow("13 old and today's: the four first go") << (QStringList(thirteen) << today) << QStringList()
                                                           << thirteen.mid(0, 4);
    QTest::newRow("ten stay untouched") << numberedNames(QStringLiteral("2020_02_"), 10) << QStringList()
                                        << QStringList();
    // Eleven files, one too many. "B" has a lower code than "b", so B99.txt is the one to go
    // although its number is the highest.
    QTest::newRow("upper case sorts first") << (numberedNames(QStringLiteral("b"), 10) << QStringLiteral("B99.txt"))
                                            << QStringList() << QStringList{QStringLiteral("B99.txt")};
    // Eleven names end in ".txt" and one of them goes. If the other three counted as well there
    // would be 14, and four entries would be deleted, beginning with the "0000" ones.
    QTest::newRow("other names are not log files")
        << (numberedNames(QStringLiteral("2020_03_"), 11)
            << QStringLiteral("notes.log") << QStringLiteral("0000.TXT") << QStringLiteral("0000.txt.bak"))
        << QStringList() << QStringList{QStringLiteral("2020_03_01.txt")};
    // A folder of that name cannot be deleted as a file: it stays and still counts as gone.
    QTest::newRow("an entry that cannot be deleted stays")
        << numberedNames(QStringLiteral("2020_04_"), 10) << QStringList{QStringLiteral("1999_01_01.txt")}
        << QStringList();
}

void tst_DocManagerShutdown::pruning()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, deleted);

    QTemporaryDir folder;
    for (const QString &name : names)
        QVERIFY(writeBytes(folder.filePath(name), name.toUtf8()));
    for (const QString &name : folders) {
        // The folder gets content so that it could not be removed as an empty folder either, and
        // so that a recursive delete would show.
        QVERIFY(QDir(folder.path()).mkpath(name + QStringLiteral("/inside")));
        QVERIFY(writeBytes(folder.filePath(name + QStringLiteral("/inside/kept.txt")), "kept"));
    }
    pruneLogFiles(folder.path());

    // What should remain is all that was created less the deleted names, sorted as entryNames()
    // sorts, so one comparison finds both a file too many and a file too few.
    QStringList expected = QStringList(names) << folders;
    for (const QString &name : deleted)
        expected.removeOne(name);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(entryNames(folder.path()), expected);
    // Each file holds its own name as content, so a file that was emptied or overwritten is
    // noticed as well as a missing one.
    for (const QString &name : std::as_const(expected)) {
        if (!folders.contains(name))
            QCOMPARE(fileBytes(folder.filePath(name)), name.toUtf8());
    }
}

void tst_DocManagerShutdown::pruningRefusedDeletesStayUnreported()
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("needs root and setpriv to run the pruning as an unprivileged user");
    // Reachable by that user, unlike the test's own private temporary folder.
    QTemporaryDir folder(QStringLiteral("/tmp/tst-shutdown-prune-XXXXXX"));
    QVERIFY(folder.isValid());
    // Deleting a file needs write permission on its folder. Others may read and enter this one but
    // not write, so the child sees all twelve names, finds two too many and has both deletes
    // refused.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QStringList names = numberedNames(QStringLiteral("2020_05_"), 12);
    for (const QString &name : names)
        QVERIFY(writeBytes(folder.filePath(name), "kept"));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TST_SHUTDOWN_MODE"), QStringLiteral("prune:") + folder.path());
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                            QStringLiteral("--clear-groups"), QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // Both streams must be empty: a refused delete gives no warning, and the exit code is still 0.
    QCOMPARE(child.readAllStandardError(), QByteArray());
    QCOMPARE(child.readAllStandardOutput(), QByteArray());
    QCOMPARE(entryNames(folder.path()), names);
}

QStringList tst_DocManagerShutdown::logLines(const QString &path) const
{
    return QString::fromUtf8(fileBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void tst_DocManagerShutdown::linesOffAndOn()
{
    DocumentManager *manager = DocumentManager::instance();
    const QString today = logFilePathForDate(QDate::currentDate());
    // One line is pending when logging goes off and must still reach the file. The second is
    // logged while it is off and must be dropped, not kept until logging is on again.
    manager->logMessage(QStringLiteral("pending before the switch\n"));
    manager->setLoggingEnabled(false);
    manager->logMessage(QStringLiteral("while switched off\n"));
    manager->setLoggingEnabled(true);
    // The timer writes within a second of the first pending line.
    QTRY_VERIFY_WITH_TIMEOUT(logLines(today).contains(QStringLiteral("pending before the switch")), 10000);
    // This check comes after the wait on purpose: before anything has been written, the line would
    // be absent in any case.
    QVERIFY(!logLines(today).contains(QStringLiteral("while switched off")));
}

void tst_DocManagerShutdown::midnightMovesPendingLinesToTheNewDay()
{
    DocumentManager *manager = DocumentManager::instance();
    const QDate day(2031, 3, 31);
    // The timer's slot is called by hand after each change of the clock. No event loop runs in
    // this case, so the real timer cannot fire between the steps.
    setLogClock(QDateTime(day, QTime(23, 59, 59)));
    manager->onLogTimerTimeOut();
    manager->logMessage(QStringLiteral("before midnight\n"));
    manager->onLogTimerTimeOut();
    // This line is logged at 23:59:59 but still pending when the clock shows 00:00:00.400. The
    // next call changes to the new day's file first and writes there, so the line belongs to 1
    // April, not 31 March.
    manager->logMessage(QStringLiteral("pending across midnight\n"));
    setLogClock(QDateTime(day.addDays(1), QTime(0, 0, 0, 400)));
    manager->onLogTimerTimeOut();
    manager->logMessage(QStringLiteral("after midnight\n"));
    manager->onLogTimerTimeOut();
    // An empty date-time puts the log clock back to the real time. The call after it moves the
    // manager to today's file again, which the later cases read, and away from the two files
    // removed below.
    setLogClock(QDateTime());
    manager->onLogTimerTimeOut();

    QCOMPARE(logLines(logFilePathForDate(day)), QStringList{QStringLiteral("before midnight")});
    QCOMPARE(logLines(logFilePathForDate(day.addDays(1))),
             (QStringList{QStringLiteral("pending across midnight"), QStringLiteral("after midnight")}));
    QFile::remove(logFilePathForDate(day));
    QFile::remove(logFilePathForDate(day.addDays(1)));
}

void tst_DocManagerShutdown::pendingLinesBoundedWhileTheFileCannotBeOpened()
{
    DocumentManager *manager = DocumentManager::instance();
    const QDate day(2032, 7, 1);
    // A folder in the file's place: the day's file cannot be opened, even by root.
    QVERIFY(QDir().mkpath(logFilePathForDate(day)));
    setLogClock(QDateTime(day, QTime(12, 0)));
    manager->onLogTimerTimeOut();

    const int extra = 25;
    const int total = DocumentManager::kMaxPendingLogLines + extra;
    const QByteArray errors = captureStandardError([&] {
        for (int i = 0; i < total; ++i)
            manager->logMessage(QStringLiteral("line %1\n").arg(i));
        manager->onLogTimerTimeOut();
    });
    // One message covers the whole loss. A report for each dropped line would give 25 of them
    // here.
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY(errors.contains("dropped"));

    // The next day's file can be opened, so the kept lines go there. This shows that they were
    // held in memory while the first file failed, up to the limit.
    setLogClock(QDateTime(day.addDays(1), QTime(0, 0, 1)));
    manager->onLogTimerTimeOut();
    setLogClock(QDateTime());
    manager->onLogTimerTimeOut();
    const QStringList lines = logLines(logFilePathForDate(day.addDays(1)));
    QCOMPARE(lines.size(), int(DocumentManager::kMaxPendingLogLines));
    QCOMPARE(lines.first(), QStringLiteral("line %1").arg(extra));
    QCOMPARE(lines.last(), QStringLiteral("line %1").arg(total - 1));
    QDir(logFilePathForDate(day)).removeRecursively();
    QFile::remove(logFilePathForDate(day.addDays(1)));
}

void tst_DocManagerShutdown::logExport_data()
{
    QTest::addColumn<QString>("folderName"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("existingArchive");
    QTest::addColumn<bool>("intoLogFolder");
    QTest::addColumn<bool>("written");

    QTest::newRow("plain folder") << QStringLiteral("plain") << false << false << true;
    // The path ends up inside a mailto URL, where these characters have meanings of their own: "&"
    // would end the body, "#" would start a fragment, and "%41" would turn into "A" if its percent
    // sign were not encoded.
    QTest::newRow("a path with &, # and %") << QStringLiteral("a & b #1 %41") << false << false << true;
    QTest::newRow("an older archive is replaced") << QStringLiteral("older") << true << false << true;
    // An older archive is put into the log folder for this row, so the refusal can be seen to
    // leave an existing file untouched.
    QTest::newRow("the log folder itself is refused") << QString() << true << true << false;
    QTest::newRow("cancelled dialog") << QString() << false << false << false;
}

void tst_DocManagerShutdown::logExport()
{
    QFETCH(QString, folderName);
    QFETCH(bool, existingArchive);
    QFETCH(bool, intoLogFolder);
    QFETCH(bool, written);

    DocumentManager *manager = DocumentManager::instance();
    // A file in a subfolder shows that the export packs folders below the log folder too. The
    // subfolder stays for the following rows, where mkpath() accepts that it exists.
    QVERIFY(QDir(mLogFolder).mkpath(QStringLiteral("sub")));
    QVERIFY(writeBytes(QDir(mLogFolder).filePath(QStringLiteral("sub/nested.txt")), "nested\n"));
    // Left pending on purpose: it has to be in the archive, so the export must write pending lines
    // to today's file before packing.
    manager->logMessage(QStringLiteral("pending at the export\n"));

    QTemporaryDir work;
    QString folder = intoLogFolder ? mLogFolder : work.filePath(folderName);
    if (!folderName.isEmpty())
        QVERIFY(QDir().mkpath(folder));
    const QString archive = QDir(folder).filePath(QStringLiteral("logs_tessaravond.zip"));
    if (existingArchive)
        QVERIFY(writeBytes(archive, "an older archive"));

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    // An empty folder name has two meanings in the rows. Together with intoLogFolder it stands for
    // the log folder; alone it cancels the dialog.
    answerFolderDialog(folderName.isEmpty() && !intoLogFolder ? QString() : folder);
    manager->exportLogFiles();
    // The catcher is a local object, so the handler is taken away before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    if (!written) {
        QVERIFY(catcher.urls.isEmpty());
        if (existingArchive)
            QCOMPARE(fileBytes(archive), QByteArray("an older archive"));
        // The older archive was placed in the log folder itself and would otherwise stay among the
        // log files. The check after it looks for a half-written ".part" file, which a refused or
        // cancelled export must not leave.
        QFile::remove(archive);
        QCOMPARE(entryNames(folder).filter(QStringLiteral(".part")), QStringList());
        return;
    }
    // Only the archive is left beside it.
    QCOMPARE(entryNames(folder), QStringList{QStringLiteral("logs_tessaravond.zip")});
    QProcess unzip;
    // An outside tool reads the archive, so the test does not depend on the program's own idea of
    // the format. First the archive is tested, then its names are listed, then today's log is
    // unpacked to the output.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    QVERIFY(unzip.waitForFinished(30000));
    QCOMPARE(unzip.exitCode(), 0);
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    QVERIFY(unzip.waitForFinished(30000));
    const QStringList packed = QString::fromUtf8(unzip.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString today = QFileInfo(logFilePathForDate(QDate::currentDate())).fileName();
    // The names come from the folder as it stands now, so each log file present has to be in the
    // archive. "sub" is a folder and is checked through its file below.
    for (const QString &name : entryNames(mLogFolder)) {
        if (name != QLatin1String("sub"))
            QVERIFY2(packed.contains(name), qPrintable(name + QStringLiteral(" missing in ") + packed.join(QLatin1Char(' '))));
    }
    QVERIFY(packed.contains(QStringLiteral("sub/nested.txt")));
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, today});
    QVERIFY(unzip.waitForFinished(30000));
    QVERIFY(unzip.readAllStandardOutput().contains("pending at the export"));

    QCOMPARE(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("support@example.com"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("LogFiles"));
    // Fully decoded, the body must give back the exact path, which also holds for the row with
    // "&", "#" and "%41".
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("Bitte fügen Sie die Log Dateien (logs_tessaravond.zip) unter %1 als Anhang dieser Mail an.")
                 .arg(QFileInfo(archive).absoluteFilePath()));
}

// Runs this program, or the given copy, in the named mode and gathers the exit code, the error
// output and the report. The home folder is deleted on return, so the child's log is read into the
// result before that.
ChildResult tst_DocManagerShutdown::runChildProcess(const QString &mode, const QString &program,
                                                     const QString &exportFolder)
{
    ChildResult result;
    QTemporaryDir home;
    const QString report = home.filePath(QStringLiteral("report.txt"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each of these points into the new home, so the child's settings and logs mix neither with
    // the user's nor with those of this process or another child.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString path = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QString::fromLatin1(name), path);
    }
    environment.insert(QStringLiteral("TST_SHUTDOWN_MODE"), mode);
    environment.insert(QStringLiteral("TST_SHUTDOWN_REPORT"), report);
    // Set even when it is empty, so a value from the surrounding environment cannot make a child
    // export.
    environment.insert(QStringLiteral("TST_SHUTDOWN_EXPORT"), exportFolder);
    child.setProcessEnvironment(environment);
    child.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, {});
    if (!child.waitForFinished(120000))
        child.kill();
    result.exitStatus = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.errors = child.readAllStandardError();
    const QStringList lines = QString::fromUtf8(fileBytes(report)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The value is everything after the first tab, so it may hold further tabs itself.
    for (const QString &line : lines)
        result.report.insert(line.section(QLatin1Char('\t'), 0, 0), line.section(QLatin1Char('\t'), 1));
    // The log has many lines and would not fit the one-line entries of the report, so it is read
    // from its file and added under "log".
    if (result.report.contains(QStringLiteral("logFile")))
        result.report.insert(QStringLiteral("log"), QString::fromUtf8(fileBytes(result.report.value(QStringLiteral("logFile")))));
    return result;
}

void tst_DocManagerShutdown::quitRunsTheStepsInOrder_data()
{
    // installStep says whether the install text appears, installs whether the driver's work runs.
    // They differ for a download not started: the step is shown, yet nothing is done.
    QTest::addColumn<QString>("driver");
    QTest::addColumn<bool>("installStep");
    QTest::addColumn<bool>("installs");
    QTest::addColumn<bool>("exports");

    QTest::newRow("no update driver, log export first") << QStringLiteral("none") << false << false << true;
    QTest::newRow("an extracted update is installed") << QStringLiteral("extracted") << true << true << false;
    QTest::newRow("an aborted driver is skipped") << QStringLiteral("aborted") << false << false << false;
    QTest::newRow("a download not started has nothing to finish")
        << QStringLiteral("notStarted") << true << false << false;
}

void tst_DocManagerShutdown::quitRunsTheStepsInOrder()
{
    QFETCH(QString, driver);
    QFETCH(bool, installStep);
    QFETCH(bool, installs);
    QFETCH(bool, exports);

    QTemporaryDir exportFolder;
    const ChildResult child = runChildProcess(QStringLiteral("quit:") + driver, QString(),
                                              exports ? exportFolder.path() : QString());
    QVERIFY2(child.exitStatus == 0, child.errors.constData());
    QCOMPARE(child.report.value(QStringLiteral("exitCode")), QStringLiteral("0"));

    // Each step is logged before it is named, so each line finds the label of the step before.
    QStringList expected;
    // shown holds the texts that appear on the label before the last step is logged, order the
    // texts that are logged. The closing step is in order alone, since no later step is logged
    // that could find it on the label.
    QStringList shown = kStepTexts.mid(0, 4);
    if (installStep)
        shown << QStringLiteral("Install new Version...");
    QStringList order = shown;
    order << QStringLiteral("Clean up Log Messages...");
    // With no driver the last entry is "Clean up Log Messages...|Check for installable
    // Version...|1", with an install step "Clean up Log Messages...|Install new Version...|1". The
    // 1 at the end demands that the splash screen is still visible at each step.
    for (int i = 0; i < order.size(); ++i)
        expected << order[i] + QLatin1Char('|') + (i == 0 ? QString() : shown[i - 1]) + QStringLiteral("|1");
    QCOMPARE(child.report.value(QStringLiteral("steps")).split(QLatin1Char(';')), expected);
    QCOMPARE(child.report.value(QStringLiteral("driverRan")), QString::number(installs));
    QCOMPARE(child.report.value(QStringLiteral("driverOnWorker")), QString::number(installs));
    QCOMPARE(child.report.value(QStringLiteral("cleanupDone")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("splashGone")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("selectorGone")), QStringLiteral("1"));
    // The child inherits the platform from the environment, so this process's platform tells
    // whether the grab came from a real X server.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QCOMPARE(child.report.value(QStringLiteral("grabMatches")), QStringLiteral("1"));

    // Requests reach the manager before the clean-up and never after it.
    QCOMPARE(child.report.value(QStringLiteral("requestBefore")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("requestAfter")), QStringLiteral("0"));

    // The step lines wait for the final flush, which writes them in order and ends the file.
    QStringList lines = child.report.value(QStringLiteral("log")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList texts;
    // Cuts off what stands before the first " : " of a log line and leaves the message text.
    for (const QString &line : std::as_const(lines))
        texts << line.section(QStringLiteral(" : "), 1);
    const int last = texts.lastIndexOf(QStringLiteral("the last line before the quit"));
    QVERIFY2(last >= 0, qPrintable(texts.join(QLatin1Char('\n'))));
    // Comparing the whole rest of the log proves the order and also that no other line was written
    // after the marker.
    QCOMPARE(texts.mid(last + 1), order);

    if (exports) {
        const QString archive = exportFolder.filePath(QStringLiteral("logs_tessaravond.zip"));
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
        QVERIFY(unzip.waitForFinished(30000));
        // On failure the message shows how the folder dialog was answered and the child's log, as
        // the child's own folders are gone by now.
        QVERIFY2(unzip.exitCode() == 0, qPrintable(child.report.value(QStringLiteral("answer")) + QLatin1Char('\n')
                                                    + child.report.value(QStringLiteral("log"))));
        QCOMPARE(child.report.value(QStringLiteral("mails")), QStringLiteral("1"));
        const QUrlQuery query(QUrl::fromEncoded(child.report.value(QStringLiteral("mail")).toUtf8()));
        QVERIFY(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).contains(archive));
    }
}

void tst_DocManagerShutdown::relaunchLeavesTheLoopWithTheCode_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("restart") << ApplicationDefault::applicationRestartCode();
    QTest::newRow("restart with OpenGL") << ApplicationDefault::applicationRestartCodeOpenGL();
    QTest::newRow("restart with software GL") << ApplicationDefault::applicationRestartCodeSoftware();
    QTest::newRow("end with the OpenGL ES code") << ApplicationDefault::applicationRestartCodeOpenGLES();
}

// The code is compared as the event loop returned it, through the report. Logging is off
// afterwards while the warning is in the file, so pending lines have to be written before logging
// is switched off.
void tst_DocManagerShutdown::relaunchLeavesTheLoopWithTheCode()
{
    QFETCH(int, code);
    const ChildResult child = runChildProcess(QStringLiteral("relaunch:%1").arg(code));
    QVERIFY2(child.exitStatus == 0, child.errors.constData());
    QCOMPARE(child.report.value(QStringLiteral("started")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("exitCode")), QString::number(code));
    QCOMPARE(child.report.value(QStringLiteral("marker")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("loggingEnabled")), QStringLiteral("0"));
    // The line that explains the restart is not lost.
    QVERIFY(child.report.value(QStringLiteral("log")).contains(QStringLiteral(" : explains the restart\n")));
}

void tst_DocManagerShutdown::relaunchRefusedWithoutTheExecutable()
{
    QTemporaryDir copyFolder;
    // The child deletes the file it was started from. A copy keeps this program's own file for the
    // cases that start it again.
    const QString copy = copyFolder.filePath(QStringLiteral("tst_copy"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    const ChildResult child = runChildProcess(
        QStringLiteral("relaunchMissing:%1").arg(ApplicationDefault::applicationRestartCode()), copy);
    QVERIFY2(child.exitStatus == 0, child.errors.constData());
    // The 7 comes from the timer that runChild starts after a refusal. A relaunch that left the
    // loop in spite of refusing would show another code here.
    QCOMPARE(child.report.value(QStringLiteral("started")), QStringLiteral("0"));
    // The loop went on until the test ended it; the manager still logs, no restart was marked.
    QCOMPARE(child.report.value(QStringLiteral("exitCode")), QStringLiteral("7"));
    QCOMPARE(child.report.value(QStringLiteral("loggingEnabled")), QStringLiteral("1"));
    QCOMPARE(child.report.value(QStringLiteral("marker")), QStringLiteral("0"));
}

int main(int argc, char **argv)
{
    // The mode is read before a QApplication is created, because runChild makes its own
    // application object and a process can hold only one. Without a mode this is the parent, which
    // runs the cases and starts itself again for the child ones.
    const QString mode = qEnvironmentVariable("TST_SHUTDOWN_MODE");
    if (!mode.isEmpty())
        return runChild(argc, argv, mode, qEnvironmentVariable("TST_SHUTDOWN_REPORT"));
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    tst_DocManagerShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_docmanager_shutdown.moc"
