#include "app/ApplicationDirectories.h"
#include "app/MessageLog.h"

#include "TestSupport.h"
#ifdef TESSARAVOND_HAVE_X11
#include "WindowManagerClose.h"
#endif

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The parent process id of pid, or 0 when it is gone.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const int close = text.lastIndexOf(')');
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

bool isWebEngineProcess(qint64 pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains("QtWebEngineProcess");
}

// Whether a web engine render process runs below root: render processes are forked by the
// engine's zygote, which ends the whole program at once when it refuses to run.
bool rendererRunsBelow(qint64 root)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || !isWebEngineProcess(pid))
            continue;
        const qint64 zygote = parentOf(pid);
        if (!isWebEngineProcess(zygote))
            continue;
        for (qint64 up = parentOf(zygote); up > 1; up = parentOf(up)) {
            if (up == root)
                return true;
        }
    }
    return false;
}

// The ids of the shown top-level windows titled name, other than the 1x1 leader windows.
QStringList windowsTitled(const QString &name)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    if (!info.waitForFinished(10000))
        return {};
    QStringList ids;
    const QStringList lines = QString::fromLocal8Bit(info.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString title = QLatin1Char('"') + name + QStringLiteral("\": ");
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (!trimmed.contains(title) || trimmed.contains(QStringLiteral(" 1x1+")))
            continue;
        ids << trimmed.section(QLatin1Char(' '), 0, 0);
    }
    return ids;
}

QProcessEnvironment userEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A user's start sets nothing for the web engine's sandbox.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    return environment;
}

// A desktop's start, drawn through OpenGL: the screen tests' software rendering hides how the
// web view makes its window.
QProcessEnvironment desktopEnvironment()
{
    QProcessEnvironment environment = userEnvironment();
    environment.remove(QStringLiteral("QT_XCB_GL_INTEGRATION"));
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
#ifdef __SANITIZE_ADDRESS__
    // The software OpenGL driver's allocations outlive it; a leak report there at the program's
    // end is no answer to what these tests ask.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
#endif
    return environment;
}

// The built program in a bundle of its own below folder, as an installed copy is laid out.
QString bundledProgram(const QString &folder)
{
    return makeLocalProgramBundle(QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond"), folder);
}

// What watching the program's windows from outside lacks here, or null.
const char *missingForWindowWatch()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "needs the X server of tests/xvfb_session.sh";
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        return "needs xwininfo";
    return nullptr;
}

// The splash screen's window, which maps before the main window; empty when none maps in a minute.
QString splashWindow()
{
    QString splash;
    if (!QTest::qWaitFor([&] { return !(splash = windowsTitled(QStringLiteral("Tessaravond")).value(0)).isEmpty(); },
                         60000))
        return QString();
    return splash;
}

// A QProcess kills what still runs when it is destroyed.
bool startProgram(QProcess &run, const QString &program, const QProcessEnvironment &environment)
{
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(program, {});
    return run.waitForStarted();
}

// Starts the bundled program as a desktop runs it and answers its splash screen's window; empty
// when the program did not start or no splash mapped.
QString startToTheSplash(QProcess &run, const QString &folder)
{
    if (!startProgram(run, bundledProgram(folder), desktopEnvironment()))
        return QString();
    return splashWindow();
}

// The windows of the main window's title that are not the splash screen.
QStringList mainWindowsBesides(const QString &splash)
{
    QStringList windows = windowsTitled(QStringLiteral("Tessaravond"));
    windows.removeAll(splash);
    return windows;
}

} // namespace

class TestBuiltProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void programRunsAsRootAndHandsOverToTheFirst();
    void mainWindowMapsOnce();
    void closeToTheFirstMappedWindowEndsTheProgram_data();
    void closeToTheFirstMappedWindowEndsTheProgram();
};

void TestBuiltProgram::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
}

void TestBuiltProgram::programRunsAsRootAndHandsOverToTheFirst()
{
    if (geteuid() != 0)
        QSKIP("starts the program as the superuser");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of tests/xvfb_session.sh");

    QTemporaryDir bundle;
    const QString program = bundledProgram(bundle.path());
    QVERIFY(!program.isEmpty());

    QProcess first;
    QVERIFY(startProgram(first, program, userEnvironment()));

    // The start page's web view brings up a render process; the program is still there after it.
    QTRY_VERIFY_WITH_TIMEOUT(first.state() != QProcess::Running || rendererRunsBelow(first.processId()), 120000);
    QCOMPARE(first.state(), QProcess::Running);

    const QString log = logFilePathForDate(QDate::currentDate());
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(log).contains("the web engine's sandbox is switched off"), 30000);
    QCOMPARE(fileBytes(log).count("the web engine's sandbox is switched off"), 1);

    QProcess second;
    QVERIFY(startProgram(second, program, userEnvironment()));
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(log).contains("Only a single instance is allowed"), 30000);
    QCOMPARE(first.state(), QProcess::Running);
}

// With OpenGL rendering, as a desktop has it, the start page's web view must not make the main
// window anew: the window first mapped is the one that shows the start page.
void TestBuiltProgram::mainWindowMapsOnce()
{
    if (const char *missing = missingForWindowWatch())
        QSKIP(missing);

    QTemporaryDir bundle;
    QProcess run;
    // The splash screen maps first; every later window of that title is the main window.
    const QString splash = startToTheSplash(run, bundle.path());
    QVERIFY(!splash.isEmpty());
    QSet<QString> mainWindows;
    const auto watch = [&] {
        for (const QString &id : mainWindowsBesides(splash))
            mainWindows.insert(id);
        return !mainWindows.isEmpty() && rendererRunsBelow(run.processId());
    };
    QTRY_VERIFY_WITH_TIMEOUT(run.state() != QProcess::Running || watch(), 120000);
    QCOMPARE(run.state(), QProcess::Running);
    QVERIFY2(mainWindows.size() == 1, qPrintable(QStringList(mainWindows.values()).join(QLatin1Char(' '))));
    QVERIFY(windowsTitled(QStringLiteral("Tessaravond")).contains(*mainWindows.cbegin()));
}

void TestBuiltProgram::closeToTheFirstMappedWindowEndsTheProgram_data()
{
    QTest::addColumn<bool>("startPageFirst");
    // While the start runs: the close must not be lost in the start's own work.
    QTest::newRow("right after the first map") << false;
    // A window manager keeps the id it saw mapped; the window must still be the one shown.
    QTest::newRow("to that window once the start page runs") << true;
}

// A close the window manager sends to the main window it saw mapped first ends the program.
void TestBuiltProgram::closeToTheFirstMappedWindowEndsTheProgram()
{
#ifndef TESSARAVOND_HAVE_X11
    QSKIP("needs Xlib to send the close");
#else
    QFETCH(bool, startPageFirst);
    if (const char *missing = missingForWindowWatch())
        QSKIP(missing);

    QTemporaryDir bundle;
    QProcess run;
    const QString splash = startToTheSplash(run, bundle.path());
    QVERIFY(!splash.isEmpty());
    QString mainWindow;
    const auto mainWindowMapped = [&] {
        if (mainWindow.isEmpty())
            mainWindow = mainWindowsBesides(splash).value(0);
        return !mainWindow.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(run.state() != QProcess::Running || mainWindowMapped(), 120000);
    QCOMPARE(run.state(), QProcess::Running);
    if (startPageFirst) {
        QTRY_VERIFY_WITH_TIMEOUT(run.state() != QProcess::Running || rendererRunsBelow(run.processId()), 120000);
        QCOMPARE(run.state(), QProcess::Running);
    }

    bool isNumber = false;
    const unsigned long window = mainWindow.toULong(&isNumber, 0);
    QVERIFY2(isNumber, qPrintable(mainWindow));
    QVERIFY2(sendWindowManagerClose(window), qPrintable(QStringLiteral("window %1 is gone").arg(mainWindow)));
    QVERIFY2(run.waitForFinished(120000), "the program is still running two minutes after the close");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
#endif
}

QTEST_MAIN(TestBuiltProgram)
#include "tst_builtprogram.moc"
