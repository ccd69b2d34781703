/*
 * Starts the built program as a child process with "-exportConfigs=" and judges it from outside:
 * by the windows the X server lists, the exit status, the error output and the files it leaves.
 * Each test gets the path to start from makeLocalProgramBundle() for a temporary folder of its
 * own. The good run is polled with viewableWindows() until it ends; the failing runs take their
 * target from a data table and are simply waited for.
 */
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kBuiltProgram = QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond");

// The program's windows that the X server shows at this moment, as xwininfo lists them.
QStringList viewableWindows()
{
    // A run of xwininfo that fails to start or to end within five seconds gives an empty string,
    // which then matches no window.
    const auto output = [](const QStringList &arguments) {
        QProcess xwininfo;
        xwininfo.start(QStringLiteral("xwininfo"), arguments);
        return xwininfo.waitForFinished(5000) ? QString::fromLocal8Bit(xwininfo.readAllStandardOutput()) : QString();
    };
    QStringList found;
    // Without a closing quote in the pattern, titles that go on after the name match too; group 1
    // keeps the window id for the second query.
    const QRegularExpression named(QStringLiteral("^(0x[0-9a-f]+) \"Tessaravond"));
    for (const QString &line : output({QStringLiteral("-root"), QStringLiteral("-tree")}).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = named.match(line.trimmed());
        // The tree also lists windows that are not mapped, so each match is asked for its map
        // state; && keeps that extra process to matching lines.
        if (match.hasMatch()
            && output({QStringLiteral("-id"), match.captured(1)}).contains(QLatin1String("Map State: IsViewable")))
            found << line.trimmed();
    }
    return found;
}

} // namespace

// The whole program run as the export tool: "-exportConfigs=DIR" writes the four files and ends
// without ever showing a window.
class TestConfigExporterX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportRunShowsNoWindow();
    void exportToAPathThatIsNoFolderFails_data();
    void exportToAPathThatIsNoFolderFails();
};

void TestConfigExporterX::exportRunShowsNoWindow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    if (QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        QSKIP("xwininfo is not installed");
    QTemporaryDir bundle;
    const QString program = makeLocalProgramBundle(kBuiltProgram, bundle.path());
    QVERIFY(!program.isEmpty());
    const QString folder = bundle.filePath(QStringLiteral("out"));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, {QStringLiteral("-exportConfigs=") + folder});
    QVERIFY(run.waitForStarted());
    QStringList windows;
    QElapsedTimer timer;
    timer.start();
    while (run.state() != QProcess::NotRunning && timer.elapsed() < 120000) {
        windows << viewableWindows();
        // Paces the polling, and comes back early when the program ends. No event loop runs here,
        // so state() moves on only through such a wait.
        run.waitForFinished(100);
    }
    QVERIFY2(run.state() == QProcess::NotRunning, "the export did not end");
    // Compared first, because the exit code means something only after a normal exit.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    // Splash and main windows are named after the program; none was shown.
    QVERIFY2(windows.isEmpty(), qPrintable(windows.join(QLatin1Char('\n'))));
    // QFileInfo::size() is 0 for a file that does not exist, so this one check covers missing and
    // empty files.
    for (const QString &name : {QStringLiteral("priceupdate.xml"), QStringLiteral("webview_config_allvalues.json"),
                                QStringLiteral("presta.json"), QStringLiteral("product_links.html")})
        QVERIFY2(QFileInfo(folder + QLatin1Char('/') + name).size() > 0, qPrintable(name));
}

void TestConfigExporterX::exportToAPathThatIsNoFolderFails_data()
{
    // The table holds only a flag, since the path of the plain file is known only once the test
    // has its temporary folder.
    QTest::addColumn<bool>("device");
    QTest::newRow("a plain file") << false;
    QTest::newRow("/dev/null") << true;
}

// An export that writes nothing ends with a failure status and one line that names the path,
// and leaves what stands at the path as it was.
void TestConfigExporterX::exportToAPathThatIsNoFolderFails()
{
    QFETCH(bool, device);
    QTemporaryDir bundle;
    const QString program = makeLocalProgramBundle(kBuiltProgram, bundle.path());
    QVERIFY(!program.isEmpty());
    const QString path = device ? QStringLiteral("/dev/null") : bundle.filePath(QStringLiteral("plain.txt"));
    const QByteArray kept("not a folder\n");
    if (!device)
        QVERIFY(writeBytes(path, kept));
    QProcess run;
    run.start(program, {QStringLiteral("-exportConfigs=") + path});
    QVERIFY(run.waitForStarted());
    QVERIFY2(run.waitForFinished(120000), "the export did not end");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY(run.exitCode() != 0);
    // Skipping empty parts drops the piece behind the final newline: "text\n" counts as one line,
    // not two.
    const QStringList lines =
        QString::fromLocal8Bit(run.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(path), qPrintable(lines.first()));
    if (!device) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
        // The trailing * and the Hidden filter would also show a leftover such as "plain.txt.tmp"
        // beside the file; the single entry is the file itself.
        QCOMPARE(QDir(bundle.path()).entryList({QStringLiteral("plain.txt*")}, QDir::Files | QDir::Hidden).size(), 1);
    }
}

// Also creates the application object from which platformName() gets its answer.
QTEST_MAIN(TestConfigExporterX)
#include "tst_configexporter_x.moc"
