#include "app/ApplicationDirectories.h"
#include "app/MessageLog.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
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

QProcessEnvironment userEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A user's start sets nothing for the web engine's sandbox.
    environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    return environment;
}

} // namespace

class TestRootStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void programRunsAsRootAndHandsOverToTheFirst();
};

void TestRootStart::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
}

void TestRootStart::programRunsAsRootAndHandsOverToTheFirst()
{
    if (geteuid() != 0)
        QSKIP("starts the program as the superuser");
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of tests/xvfb_session.sh");

    QTemporaryDir bundle;
    const QString program =
        makeLocalProgramBundle(QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond"), bundle.path());
    QVERIFY(!program.isEmpty());

    QProcess first;
    first.setProcessEnvironment(userEnvironment());
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(program, {});
    QVERIFY(first.waitForStarted());
    const auto stop = qScopeGuard([&] {
        first.kill();
        first.waitForFinished();
    });

    // The start page's web view brings up a render process; the program is still there after it.
    QTRY_VERIFY_WITH_TIMEOUT(first.state() != QProcess::Running || rendererRunsBelow(first.processId()), 120000);
    QCOMPARE(first.state(), QProcess::Running);

    const QString log = logFilePathForDate(QDate::currentDate());
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(log).contains("the web engine's sandbox is switched off"), 30000);
    QCOMPARE(fileBytes(log).count("the web engine's sandbox is switched off"), 1);

    QProcess second;
    second.setProcessEnvironment(userEnvironment());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(program, {});
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(log).contains("Only a single instance is allowed"), 30000);
    QCOMPARE(first.state(), QProcess::Running);
}

QTEST_MAIN(TestRootStart)
#include "tst_rootstart.moc"
