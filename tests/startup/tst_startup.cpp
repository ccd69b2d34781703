/*
 * Drives the startup code from outside: command-line parsing, relaunching, marker files,
 * translation loading, the message handler and the crash reporter. The parsing and marker tests
 * are data-driven and compare plain return values or file contents. The logging tests call the
 * message handler directly and look at its effects in three places: today's log file, standard
 * error, and a list filled by a sink that replaces the real system log. That sink and its list are
 * process-wide, as are the handler's ready flag and the document manager, so the logging tests
 * depend on the order in which they are declared. Tests whose subject ends the process run it in a
 * forked child and judge the child by its wait status and the files it leaves.
 */
#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/MessageLog.h"
#include "app/StartUp.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "platform/CrashReporter.h"
#include "platform/PlatformFunctions.h"
#include "platform/SystemLog.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <atomic>

namespace {

// One call of the sink: the syslog level and the complete text as it was handed over, including
// the closing newline that the tests match.
struct SystemLogEntry
{
    int priority;
    QByteArray text;
};

// Guards sEntries, because a message may be logged from a worker thread while the test thread
// reads the list.
QMutex sEntriesMutex;
QList<SystemLogEntry> sEntries;

// Set, the next entry raises one more message from inside the handler.
std::atomic<bool> sRaiseInside{false};

// Stands in for the system log once initTestCase() has installed it. It is a plain function, so
// what it collects has to live at file scope.
void captureSystemLog(int priority, const char *text)
{
    {
        // The lock ends with this inner block on purpose. The nested message below comes back into
        // this function on the same thread, and QMutex is not recursive, so holding it any longer
        // would deadlock.
        QMutexLocker lock(&sEntriesMutex);
        // QByteArray(text) makes a deep copy, so the entry does not depend on how long the
        // caller's buffer lives.
        sEntries.append({priority, QByteArray(text)});
    }
    // exchange() reads and clears the flag in one step. The nested call therefore finds it false
    // and the recursion stops after one extra message.
    if (sRaiseInside.exchange(false))
        myMessageOutput(QtWarningMsg, QMessageLogContext(), QStringLiteral("raised while handling another"));
}

// Returns what has been collected and empties the list under one lock, so no entry can slip in
// between. Tests also call it and drop the result, to start from an empty list.
QList<SystemLogEntry> takeEntries()
{
    QMutexLocker lock(&sEntriesMutex);
    QList<SystemLogEntry> entries = sEntries;
    sEntries.clear();
    return entries;
}

// Works out the path anew at each call, through the same function the application offers for
// naming a day's log.
QString todaysLog()
{
    return logFilePathForDate(QDate::currentDate());
}

// Calls the handler directly with an empty context instead of going through qWarning() and its
// relatives. Whatever happens to a message, including the end of the process after a fatal one, is
// thus the handler's own doing and not Qt's.
void emitMessage(QtMsgType type, const QString &text)
{
    myMessageOutput(type, QMessageLogContext(), text);
}

// Turns a list of words into the argc and argv pair that main() receives. The pointers lead into
// storage, so storage must stay unchanged and alive while they are in use.
struct Argv
{
    explicit Argv(const QList<QByteArray> &arguments)
        : storage(arguments)
    {
        // Iterating by non-const reference and calling data() detaches the shared copies, so code
        // that wrote through argv would not alter the fetched test data.
        for (QByteArray &argument : storage)
            pointers.push_back(argument.data());
        // C guarantees that argv[argc] is null, and code walking argv may rely on it. count()
        // leaves this extra element out: two words give a count of 2 and three pointers.
        pointers.push_back(nullptr);
    }
    int count() const { return static_cast<int>(storage.size()); }
    char **data() { return pointers.data(); }

    QList<QByteArray> storage;
    std::vector<char *> pointers;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each test with the
// slot of the same name ending in _data. Moving a logging test can break others: the first needs
// the handler not yet ready, and the next ones need a process in which the document manager does
// not exist yet.
class tst_Startup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void graphicsOptions_data();
    void graphicsOptions();
    void earlyOptions_data();
    void earlyOptions();
    void fileArguments_data();
    void fileArguments();
    void absoluteFileArguments_data();
    void absoluteFileArguments();
    void relaunchByExitCode_data();
    void relaunchByExitCode();
    void relaunchPassesArgumentsAsWords();

    void singleApplicationMarker();
    void openGLMarkers_data();
    void openGLMarkers();

    void translatorOrder_data();
    void translatorOrder();
    void embeddedTranslationWinsOverDownloaded();
    void shippedCatalogues();

    // The handler's ready flag is never reset: these run in this order.
    void messagesBeforeReadyAreLost();
    void logLineAndSystemLogForms_data();
    void logLineAndSystemLogForms();
    void everyLineOfAMessageCarriesItsTime_data();
    void everyLineOfAMessageCarriesItsTime();
    void graphicsContextFailureGoesToStandardError();
    void managerQueuesLinesFromAnyThread();
    void workersEndWhileTheApplicationStands();
    void steadyStreamReachesTheFileEverySecond();
    void messageRaisedInsideTheHandlerIsKept();
    void loggingOffLeavesOnlyDebug();
    void fatalMessageReachesTheFileBeforeTheEnd_data();
    void fatalMessageReachesTheFileBeforeTheEnd();

    void fatalSignalWritesCrashReport();

private:
    // Scratch folder shared by the relaunch and crash report tests. It is removed with its
    // contents when the test object is destroyed.
    QTemporaryDir mWork;
};

void tst_Startup::initTestCase()
{
    // Qt builds its per-application standard folders from these two names, so they are set before
    // a test asks for a path.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QVERIFY(mWork.isValid());
    // From here on system log lines land in sEntries. Without this the logging tests would find
    // the list empty.
    SystemLog::setSink(captureSystemLog);
}

void tst_Startup::graphicsOptions_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("desktopOpenGL");
    QTest::addColumn<QString>("logText");

    const QString standard = QStringLiteral("Using standard opengl");
    const QString openGL = QStringLiteral("Using open gl");
    const QString es = QStringLiteral("Wantend opengl ES. That is not valid anymore in QT6. Switch so unset mode");
    const QString software = QStringLiteral("Wanted software GL. Software GL is causing some trouble on Windows and MacOS");

    QTest::newRow("none") << QList<QByteArray>{"prog", "file.tessaravond"} << false << standard;
    QTest::newRow("opengl") << QList<QByteArray>{"prog", "-opengl"} << true << openGL;
    // The last graphics option decides alone: after "-opengl" the later "-openglsw" turns
    // desktopOpenGL back to false and replaces the log text, so nothing is left of the first.
    QTest::newRow("opengl then software: last counts") << QList<QByteArray>{"prog", "-opengl", "-openglsw"} << false << software;
    QTest::newRow("software then opengl") << QList<QByteArray>{"prog", "-openglsw", "-opengl"} << true << openGL;
    QTest::newRow("opengl then es") << QList<QByteArray>{"prog", "-opengl", "x", "-opengles"} << false << es;
    // None of these three is a match: the first differs in case, the second has a character too
    // many and the third a dash too many. The result is the same as with no option.
    QTest::newRow("compared whole and case-sensitively") << QList<QByteArray>{"prog", "-OpenGL", "-opengl2", "--opengl"} << false << standard;
    // The scan starts at index 0, so an option in the program's place is honoured as well.
    QTest::newRow("program path counts too") << QList<QByteArray>{"-opengl"} << true << openGL;
}

void tst_Startup::graphicsOptions()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, desktopOpenGL);
    QFETCH(QString, logText);
    Argv argv(arguments);
    const GraphicsModeRequest request = graphicsModeFromArguments(argv.count(), argv.data());
    QCOMPARE(request.desktopOpenGL, desktopOpenGL);
    QCOMPARE(request.logText, logText);
}

void tst_Startup::earlyOptions_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("emptyExportPath");
    QTest::addColumn<QString>("exportPath");

    QTest::newRow("nothing") << QList<QByteArray>{"prog", "a.tessaravond"} << false << false << QString();
    QTest::newRow("reset anywhere") << QList<QByteArray>{"prog", "a", "-opengl", "-reset"} << true << false << QString();
    QTest::newRow("reset is exact") << QList<QByteArray>{"prog", "-reset2", "-Reset"} << false << false << QString();
    QTest::newRow("export path") << QList<QByteArray>{"prog", "-exportConfigs=/tmp/out"} << false << false << QStringLiteral("/tmp/out");
    QTest::newRow("last export path wins") << QList<QByteArray>{"prog", "-exportConfigs=/a", "-exportConfigs=/b c"} << false << false << QStringLiteral("/b c");
    // The literal is split before the "e" because a hex escape takes in as many hex digits as
    // follow. Unsplit, \x9f and e would be read as one number too large for a char. The bytes c3
    // bc and c3 9f are ü and ß in UTF-8.
    QTest::newRow("export path in UTF-8") << QList<QByteArray>{"prog", "-exportConfigs=/tmp/Gr\xc3\xbc\xc3\x9f" "e"} << false << false << QStringLiteral("/tmp/Grüße");
    QTest::newRow("empty export path") << QList<QByteArray>{"prog", "-exportConfigs="} << false << true << QString();
    // Whichever of the two decisive options comes first settles the matter: here the empty path
    // wins and reset stays false, while the next row has them swapped and gets the opposite
    // result.
    QTest::newRow("empty export path before reset") << QList<QByteArray>{"prog", "-exportConfigs=", "-reset"} << false << true << QString();
    QTest::newRow("reset before empty export path") << QList<QByteArray>{"prog", "-reset", "-exportConfigs="} << true << false << QString();
    // A valid path given earlier does not rescue an empty one that follows.
    QTest::newRow("empty after a good one") << QList<QByteArray>{"prog", "-exportConfigs=/a", "-exportConfigs="} << false << true << QString();
    QTest::newRow("prefix is case-sensitive") << QList<QByteArray>{"prog", "-exportconfigs=/a"} << false << false << QString();
}

void tst_Startup::earlyOptions()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(bool, reset);
    QFETCH(bool, emptyExportPath);
    QFETCH(QString, exportPath);
    Argv argv(arguments);
    const EarlyOptions options = earlyOptionsFromArguments(argv.count(), argv.data());
    QCOMPARE(options.reset, reset);
    QCOMPARE(options.emptyExportPath, emptyExportPath);
    // Once either flag is set the path is not compared, so its content is left open. In the row
    // with "/a" followed by an empty path, it may still hold "/a".
    if (!reset && !emptyExportPath)
        QCOMPARE(options.exportPath, exportPath);
}

void tst_Startup::fileArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("joined");

    QTest::newRow("program only") << QStringList{"/usr/bin/prog"} << QString();
    QTest::newRow("empty list") << QStringList{} << QString();
    // Files keep the order of the command line and are joined with "|". They are not sorted, hence
    // 2 before 1.
    QTest::newRow("two files in order") << QStringList{"/usr/bin/prog", "/b/2.tessaravond", "/a/1.tessaravond"}
                                        << QStringLiteral("/b/2.tessaravond|/a/1.tessaravond");
    QTest::newRow("options skipped") << QStringList{"/usr/bin/prog", "-opengl", "a", "-exportConfigs=/x", "b"}
                                     << QStringLiteral("a|b");
    // Words starting with a dash are dropped first, and then the first word left over is taken for
    // the program. So "/usr/bin/prog" goes although it stands at index 1, and "a" remains.
    QTest::newRow("option first, then program path") << QStringList{"-reset", "/usr/bin/prog", "a"} << QStringLiteral("a");
    QTest::newRow("non-ASCII kept") << QStringList{"prog", "/tmp/Fotobuch Müller ä.tessaravond"}
                                    << QStringLiteral("/tmp/Fotobuch Müller ä.tessaravond");
}

void tst_Startup::fileArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, joined);
    QCOMPARE(DocumentManager::serializeApplicationArguments(arguments), joined);
}

void tst_Startup::absoluteFileArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    // "@" stands for the current folder.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("relative program path kept, relative file made absolute")
        << QStringList{"prog", "rel/b.tessaravond"} << QStringList{"prog", "@/rel/b.tessaravond"};
    // A path that is already absolute is not tidied: the ".." and "." parts survive.
    QTest::newRow("absolute file byte-identical") << QStringList{"/usr/bin/prog", "/a/../b/./c.tessaravond"}
                                                  << QStringList{"/usr/bin/prog", "/a/../b/./c.tessaravond"};
    // With the option in front, "prog" at index 1 is still recognised as the program and stays
    // relative. The relative "out" inside the option is not touched either.
    QTest::newRow("options and an option before the program kept")
        << QStringList{"-reset", "prog", "-exportConfigs=out", "x.tessaravond"}
        << QStringList{"-reset", "prog", "-exportConfigs=out", "@/x.tessaravond"};
    // An empty word must not turn into the current folder, which is what joining it to that folder
    // would give.
    QTest::newRow("empty part kept empty") << QStringList{"prog", "", "y"} << QStringList{"prog", "", "@/y"};
}

void tst_Startup::absoluteFileArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    // The current folder is known only at run time, so it is filled in here rather than in the
    // table.
    expected.replaceInStrings(QStringLiteral("@"), QDir::currentPath());
    QCOMPARE(argumentsWithAbsoluteFiles(arguments), expected);
}

void tst_Startup::relaunchByExitCode_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("relaunch");
    QTest::addColumn<QString>("logText");
    QTest::addColumn<QStringList>("arguments");

    // Each row that relaunches names the arguments the new process gets in addition. A plain
    // restart passes none.
    QTest::newRow("restart") << -123456789 << true << QStringLiteral("Restarting app...") << QStringList{};
    QTest::newRow("opengl") << -99 << true << QStringLiteral("Restarting app with open gl...") << QStringList{"-opengl"};
    QTest::newRow("software") << -97 << true << QStringLiteral("Restarting app with open software...") << QStringList{"-openglsw"};
    // Unlike its neighbours -99 and -97, the code -98 is treated as a normal end, with empty log
    // text and no arguments.
    QTest::newRow("opengl es does not relaunch") << -98 << false << QString() << QStringList{};
    QTest::newRow("normal end") << 0 << false << QString() << QStringList{};
    QTest::newRow("other code") << 1 << false << QString() << QStringList{};
}

void tst_Startup::relaunchByExitCode()
{
    QFETCH(int, exitCode);
    QFETCH(bool, relaunch);
    QFETCH(QString, logText);
    QFETCH(QStringList, arguments);
    const RelaunchRequest request = relaunchRequestForExitCode(exitCode);
    QCOMPARE(request.relaunch, relaunch);
    QCOMPARE(request.logText, logText);
    QCOMPARE(request.arguments, arguments);
}

void tst_Startup::relaunchPassesArgumentsAsWords()
{
    // A program path and arguments full of shell syntax must arrive as the same words, and run
    // nothing on their way.
    const QString folder = mWork.filePath(QStringLiteral("bin dir \"quoted\" $(touch pwned)"));
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + QStringLiteral("/fake program");
    const QString output = mWork.filePath(QStringLiteral("relaunch.out"));
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes its own path and then its arguments, one per line, to the file named in
    // the environment. Quoting "$@" keeps "two words" together as a single line.
    script.write("#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RELAUNCH_OUT\"\n");
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    // Passed through the environment so that the argument list under test holds nothing but the
    // words to be checked. A started process inherits it.
    qputenv("RELAUNCH_OUT", QFile::encodeName(output));

    const QStringList arguments{QStringLiteral("-opengl"), QStringLiteral("two words"),
                                QStringLiteral("`touch pwned`;$HOME"), QStringLiteral("Grüße")};
    QElapsedTimer started;
    started.start();
    // The call has to return within a second although the new program starts roughly two seconds
    // later, so the waiting must happen outside the calling process.
    QVERIFY(restartProgram(program, arguments));
    QVERIFY(started.elapsed() < 1000); // returns at once

    // The redirection creates the file before the first line is written, so existence alone would
    // be too early a sign.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output) && !fileBytes(output).isEmpty(), 10000);
    QVERIFY(started.elapsed() >= 1900); // after the wait
    // Skipping empty parts removes the one that follows the last newline. No word passed here is
    // empty, so nothing is lost.
    const QStringList words = QString::fromUtf8(fileBytes(output)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(words, QStringList{program} + arguments);
    // The touch commands use a relative name, so their traces would show up in the working folder
    // of whoever ran them. Both likely places are checked.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFile::exists(mWork.filePath(QStringLiteral("pwned"))));
}

void tst_Startup::singleApplicationMarker()
{
    // The setting is stored as the bare existence of this file, and the getter is expected to
    // follow from that.
    const QString path = ApplicationDirectories::dataDirectory() + QStringLiteral("/singleApplication.bin");
    QVERIFY(QDir().mkpath(ApplicationDirectories::dataDirectory()));
    // A marker left by an earlier run would spoil the first check, which starts from no file at
    // all.
    QFile::remove(path);

    UserDefault::setIgnoreSingleApplication(false); // nothing to remove
    QVERIFY(!UserDefault::ignoreSingleApplication());

    UserDefault::setIgnoreSingleApplication(true);
    QVERIFY(UserDefault::ignoreSingleApplication());
    QCOMPARE(fileBytes(path), QByteArray("asd"));
    {
        // The braces close the file, and so flush it, before its bytes are read back below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    UserDefault::setIgnoreSingleApplication(true); // an existing marker is left as it is
    QCOMPARE(fileBytes(path), QByteArray("kept"));

    UserDefault::setIgnoreSingleApplication(false);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!UserDefault::ignoreSingleApplication());

    // The crash marker works the same way with its own file in the same folder. Setting it must be
    // visible to the getter, and clearing it must undo that.
    UserDefault::setFolvaneCrashed(true);
    QVERIFY(UserDefault::folvaneCrashed());
    QCOMPARE(fileBytes(ApplicationDirectories::dataDirectory() + QStringLiteral("/crashed.bin")), QByteArray("asd"));
    UserDefault::setFolvaneCrashed(false);
    QVERIFY(!UserDefault::folvaneCrashed());
}

void tst_Startup::openGLMarkers_data()
{
    // The modes are set one after another within a row, and the last one determines the files
    // expected. Nothing is cleaned up between rows, so each row also starts with what the previous
    // one left behind.
    QTest::addColumn<QList<int>>("modesSet");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("startMode");

    QTest::newRow("desktop") << QList<int>{0} << QStringList{"forceOpenGL.bin"} << 0;
    // Setting a mode takes away the marker of the mode before: after 2 and then 0 the software
    // file is gone and one file remains.
    QTest::newRow("software then desktop") << QList<int>{2, 0} << QStringList{"forceOpenGL.bin"} << 0;
    // Modes 1 and 2 do leave their marker file, yet reading the mode back gives 3, the same value
    // as with no marker. Only mode 0 comes back as itself.
    QTest::newRow("es only: toolkit default") << QList<int>{1} << QStringList{"forceOpenGLES.bin"} << 3;
    QTest::newRow("software only: toolkit default") << QList<int>{2} << QStringList{"forceOpenGLSoftware.bin"} << 3;
    QTest::newRow("none clears") << QList<int>{0, 3} << QStringList{} << 3;
    // A value below the known modes acts like 3 and clears the markers.
    QTest::newRow("negative clears") << QList<int>{0, -1} << QStringList{} << 3;
}

void tst_Startup::openGLMarkers()
{
    QFETCH(QList<int>, modesSet);
    QFETCH(QStringList, files);
    QFETCH(int, startMode);
    for (int mode : modesSet)
        UserDefault::setOpenGLMode(mode);
    const QDir folder(ApplicationDirectories::dataDirectory() + QStringLiteral("/opengl"));
    QVERIFY(folder.exists());
    // Compares the complete listing, so a marker that should have been removed fails the test just
    // as a missing one does.
    QCOMPARE(folder.entryList(QDir::Files), files);
    for (const QString &file : files)
        QCOMPARE(fileBytes(folder.filePath(file)), QByteArray("force"));
    // The lookup without the toolkit must find the same folder as the data folder.
    QCOMPARE(UserDefault::openGLMode(false), startMode);
    // This lookup gets a bare file name and finds the folder by itself. It must agree with the
    // value read above: true exactly in the rows where the start mode is 0.
    QCOMPARE(checkOpenGLFileExistsWithoutQt(QStringLiteral("forceOpenGL.bin")), startMode == 0);
}

void tst_Startup::translatorOrder_data()
{
    QTest::addColumn<QString>("language");
    // The list holds the paths that were tried, in order, whether or not the file exists: the "en"
    // row expects qt_en.qm, which is not put into the folder.
    QTest::addColumn<QStringList>("tried");

    // Downloaded folder: a_fr, b_DE (wrong case), dl_de, zz_de; embedded: Folvane_de, Folvane_en, qt_de.
    QTest::newRow("de") << QStringLiteral("de")
                        << QStringList{"dl/dl_de.qm", "embedded/qt_de.qm", "embedded/Folvane_de.qm"};
    QTest::newRow("en: no toolkit file, program file still") << QStringLiteral("en")
                        << QStringList{"embedded/qt_en.qm", "embedded/Folvane_en.qm"};
    // With no embedded file for French, the English program file takes over and no toolkit file is
    // tried. The downloaded match is still used.
    QTest::newRow("fr: no embedded match, English") << QStringLiteral("fr")
                        << QStringList{"dl/a_fr.qm", "embedded/Folvane_en.qm"};
}

void tst_Startup::translatorOrder()
{
    QFETCH(QString, language);
    QFETCH(QStringList, tried);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString qm = QStringLiteral(TST_STARTUP_QM_DIR);
    QDir().mkpath(dir.filePath("dl"));
    QDir().mkpath(dir.filePath("embedded"));
    // All four are copies of one catalogue, since this test looks at paths and not at texts. For
    // "de", b_DE.qm is passed over because of its case, and of the two remaining matches dl_de.qm
    // is taken and zz_de.qm is not.
    for (const char *name : {"a_fr.qm", "b_DE.qm", "dl_de.qm", "zz_de.qm"})
        QVERIFY(QFile::copy(qm + "/dl_de.qm", dir.filePath(QStringLiteral("dl/") + name)));
    for (const char *name : {"Folvane_de.qm", "Folvane_en.qm", "qt_de.qm"})
        QVERIFY(QFile::copy(qm + QLatin1Char('/') + name, dir.filePath(QStringLiteral("embedded/") + name)));

    QStringList expected;
    for (const QString &file : tried)
        expected << dir.filePath(file);
    QCOMPARE(loadTranslations(language, dir.filePath("dl"), dir.filePath("embedded")), expected);
}

void tst_Startup::embeddedTranslationWinsOverDownloaded()
{
    QTemporaryDir dir;
    const QString qm = QStringLiteral(TST_STARTUP_QM_DIR);
    QDir().mkpath(dir.filePath("dl"));
    QDir().mkpath(dir.filePath("embedded"));
    QVERIFY(QFile::copy(qm + "/dl_de.qm", dir.filePath("dl/dl_de.qm")));
    QVERIFY(QFile::copy(qm + "/Folvane_de.qm", dir.filePath("embedded/Folvane_de.qm")));
    QVERIFY(QFile::copy(qm + "/qt_de.qm", dir.filePath("embedded/qt_de.qm")));
    // Counted beforehand because the rows of translatorOrder() have already loaded translations in
    // this process. The difference is what matters.
    const qsizetype owned = qApp->findChildren<QTranslator *>().size();
    loadTranslations(QStringLiteral("de"), dir.filePath("dl"), dir.filePath("embedded"));
    // Installed translators belong to the application, which deletes them at its end.
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), owned + 3);

    // Qt asks the translator installed last first. With the order downloaded, toolkit, program,
    // the program's embedded text wins, and a text it lacks falls through to the earlier ones, as
    // the next two checks show.
    QCOMPARE(QCoreApplication::translate("tst_startup", "Hello"), QStringLiteral("Hallo"));
    QCOMPARE(QCoreApplication::translate("tst_startup", "Only downloaded"), QStringLiteral("Nur im Download"));
    QCOMPARE(QCoreApplication::translate("tst_startup", "Toolkit text"), QStringLiteral("Werkzeugtext"));
}

void tst_Startup::shippedCatalogues()
{
    // Loading from the resource path fails if a catalogue was not built into the binary, and
    // isEmpty() catches one that is present but holds no translations. The file name is given as
    // the failure message.
    for (const char *name : {"qt_de.qm", "qt_fr.qm", "Folvane_de.qm", "Folvane_fr.qm", "Folvane_en.qm"}) {
        QTranslator translator;
        QVERIFY2(translator.load(QStringLiteral(":/translations/") + QLatin1String(name)), name);
        QVERIFY2(!translator.isEmpty(), name);
    }
    QTranslator toolkit;
    QVERIFY(toolkit.load(QStringLiteral(":/translations/qt_de.qm")));
    // A real entry of the toolkit's catalogue, asked directly from this translator so that
    // installed ones cannot answer instead.
    QCOMPARE(toolkit.translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

void tst_Startup::messagesBeforeReadyAreLost()
{
    // Holds as long as no earlier test calls setMessageOutputReady(), which is why this test
    // stands before the other logging tests.
    QVERIFY(!isMessageOutputReady());
    takeEntries();
    QFile::remove(todaysLog());
    const QByteArray error = captureStandardError([] {
        emitMessage(QtWarningMsg, QStringLiteral("too early"));
        emitMessage(QtDebugMsg, QStringLiteral("too early"));
        // Its wording is of the kind that goes to standard error once the handler is ready. Before
        // that, even this one has to vanish.
        emitMessage(QtWarningMsg, QStringLiteral("makeCurrent() failed too early"));
    });
    QVERIFY(takeEntries().isEmpty());
    QVERIFY(!QFile::exists(todaysLog()));
    QVERIFY(error.isEmpty());
}

void tst_Startup::logLineAndSystemLogForms_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<int>("priority");
    QTest::addColumn<QString>("letter");

    QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("abc") << true << LOG_WARNING << "W";
    // Info messages share the warning level in the system log and can be told apart there by their
    // letter alone.
    QTest::newRow("info at warning priority") << int(QtInfoMsg) << QStringLiteral("started") << true << LOG_WARNING << "I";
    QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("bad") << true << LOG_CRIT << "C";
    // Debug messages do not go into the file, so the form of the file line is not checked for this
    // row.
    QTest::newRow("debug only in the system log") << int(QtDebugMsg) << QStringLiteral("detail") << false << LOG_DEBUG << "D";
    QTest::newRow("non-ASCII") << int(QtWarningMsg) << QStringLiteral("Grüße ✓") << true << LOG_WARNING << "W";
}

void tst_Startup::logLineAndSystemLogForms()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(bool, inFile);
    QFETCH(int, priority);
    QFETCH(QString, letter);

    setMessageOutputReady();
    // While there is no manager the handler writes the line to the file itself, so it can be read
    // right after the call. With a manager the line would be queued and the checks below would
    // come too early.
    QVERIFY(!DocumentManager::isInitialized());
    QFile::remove(todaysLog());
    takeEntries();

    emitMessage(QtMsgType(type), text);

    // Hours, minutes, seconds and milliseconds, as in 12:34:56.789. The two destinations use it
    // differently: "12:34:56.789 : abc" in the file and "12:34:56.789 W: abc" in the system log.
    const QString time = QStringLiteral("(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d)");
    const QString fileText = QString::fromUtf8(fileBytes(todaysLog()));
    if (inFile) {
        // The text is escaped so that its characters match literally, and the anchors make sure
        // that the file holds this one line and nothing else.
        const QRegularExpression line(QStringLiteral("^") + time + QStringLiteral(" : ")
                                      + QRegularExpression::escape(text) + QStringLiteral("\n$"));
        QVERIFY2(line.match(fileText).hasMatch(), qPrintable(fileText));
    } else {
        QVERIFY(fileText.isEmpty());
    }

    const QList<SystemLogEntry> entries = takeEntries();
    // Exactly one entry per message, for debug messages too, although they leave the file alone.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().priority, priority);
    const QRegularExpression entry(QStringLiteral("^") + time + QLatin1Char(' ') + letter + QStringLiteral(": ")
                                   + QRegularExpression::escape(text) + QStringLiteral("\n$"));
    QVERIFY2(entry.match(QString::fromUtf8(entries.first().text)).hasMatch(), entries.first().text.constData());
}

void tst_Startup::everyLineOfAMessageCarriesItsTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three lines") << QStringLiteral("first\nsecond\nthird")
                                 << QStringList{"first", "second", "third"};
    // Carriage returns are stripped and the closing newline does not produce a line of its own,
    // while the leading blanks of a line are kept.
    QTest::newRow("carriage returns and a closing newline")
        << QStringLiteral("report:\r\n  a = 1\r\n  b = 2\n") << QStringList{"report:", "  a = 1", "  b = 2"};
    // An empty line in the middle is content and gets a time like the others, in contrast to the
    // newline at the end.
    QTest::newRow("an empty line inside") << QStringLiteral("up\n\ndown") << QStringList{"up", "", "down"};
}

// A message of several lines (the web engine's start report) must not leave lines without a time.
void tst_Startup::everyLineOfAMessageCarriesItsTime()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    setMessageOutputReady();
    // Needed for the same reason as in logLineAndSystemLogForms(): the file is read straight after
    // the message.
    QVERIFY(!DocumentManager::isInitialized());
    QFile::remove(todaysLog());
    takeEntries();

    emitMessage(QtWarningMsg, text);

    const QStringList written = QString::fromUtf8(fileBytes(todaysLog())).split(QLatin1Char('\n'));
    // The last line ends in a newline, so splitting yields one extra empty part: three lines give
    // four parts.
    QCOMPARE(written.size(), lines.size() + 1);
    QVERIFY(written.last().isEmpty());
    const QRegularExpression form(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d) : (.*)$"));
    QString time;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = form.match(written.at(i));
        QVERIFY2(match.hasMatch(), qPrintable(written.at(i)));
        if (i == 0)
            time = match.captured(1);
        // The time is taken once per message. Lines stamped one by one could differ by a
        // millisecond.
        QCOMPARE(match.captured(1), time);
        QCOMPARE(match.captured(2), lines.at(i));
    }
}

void tst_Startup::graphicsContextFailureGoesToStandardError()
{
    setMessageOutputReady();
    takeEntries();
    // Two of the three messages match the phrases for a failed graphics context, and the match
    // ignores case, as "MAKECURRENT() Failed" shows.
    const QByteArray error = captureStandardError([] {
        emitMessage(QtDebugMsg, QStringLiteral("QOpenGLContext: MAKECURRENT() Failed on surface"));
        emitMessage(QtWarningMsg, QStringLiteral("Unable to create a GL Context"));
        emitMessage(QtWarningMsg, QStringLiteral("an ordinary warning"));
    });
    const QStringList lines = QString::fromUtf8(error).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The debug message appears with the letter W here, so on standard error its own level is
    // replaced by the warning level.
    QVERIFY(lines[0].endsWith(QStringLiteral(" W: QOpenGLContext: MAKECURRENT() Failed on surface")));
    QVERIFY(lines[1].endsWith(QStringLiteral(" W: Unable to create a GL Context")));
    QCOMPARE(takeEntries().size(), 3); // the system log sees each once, at its own level
}

// A worker still running as the program ends logs with the application there: once it is gone,
// a log line reads freed state.
void tst_Startup::workersEndWhileTheApplicationStands()
{
    // Runs as a separate program because the end of the application is the subject, which this
    // process cannot go through and still report. A crash would show as an exit status other than
    // NormalExit.
    QProcess program;
    program.start(QStringLiteral(TST_STARTUP_ENDING_WORKER), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

void tst_Startup::managerQueuesLinesFromAnyThread()
{
    setMessageOutputReady();
    QFile::remove(todaysLog());
    // Creates the manager, which stays for the rest of the process as far as the later tests are
    // concerned. Tests that require isInitialized() to be false therefore have to come earlier.
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(DocumentManager::isInitialized());
    QVERIFY(manager->loggingEnabled());

    emitMessage(QtWarningMsg, QStringLiteral("first from the GUI thread"));
    QThread *worker = QThread::create([] { emitMessage(QtWarningMsg, QStringLiteral("second from a worker")); });
    worker->start();
    // Blocks this thread without processing events, so a timer living on it cannot fire between
    // the messages and the check that the file does not hold them yet.
    QVERIFY(worker->wait(5000));
    delete worker;
    emitMessage(QtInfoMsg, QStringLiteral("third from the GUI thread"));

    // Queued, not written at once: the file gets them in one batch after a quiet second.
    QVERIFY(!fileBytes(todaysLog()).contains("first from the GUI thread"));
    // QTRY keeps the event loop turning while it polls, which gives the manager's timer the chance
    // to write the batch.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("second from a worker")
                                 && fileBytes(todaysLog()).contains("third from the GUI thread"), 5000);
    const QByteArray text = fileBytes(todaysLog());
    // The order is checked for the two lines raised on one thread. The place of the worker's line
    // is left open.
    QVERIFY(text.indexOf("first from the GUI thread") < text.indexOf("third from the GUI thread"));
    QVERIFY(text.endsWith('\n'));
}

void tst_Startup::steadyStreamReachesTheFileEverySecond()
{
    setMessageOutputReady();
    DocumentManager::instance();
    // Lets lines queued by earlier tests reach the file, so that they are not mistaken for growth
    // after the starting size is taken.
    QTest::qWait(1200);
    const qint64 start = fileBytes(todaysLog()).size();

    // One warning every 0.4 s for 4 s: the file grows within every second, not only at the end.
    QList<qint64> sizes;
    QElapsedTimer timer;
    timer.start();
    // The gap of 400 ms is shorter than the quiet second the queue waits for. A timer that merely
    // restarted at each message would not fire before the stream ended.
    for (int i = 0; i < 10; ++i) {
        emitMessage(QtWarningMsg, QStringLiteral("steady %1").arg(i));
        QTest::qWait(400);
        sizes << fileBytes(todaysLog()).size();
    }
    QVERIFY(timer.elapsed() >= 4000);
    // Within any 1.2 s (three samples) the file has grown.
    for (int i = 2; i < sizes.size(); ++i) {
        // Each sample is compared with the one three steps earlier, 3 x 400 = 1200 ms. Sample 2
        // has no such predecessor and uses the size taken before the loop, which also lies three
        // waits back.
        const qint64 before = i >= 3 ? sizes.at(i - 3) : start;
        QVERIFY2(sizes.at(i) > before, qPrintable(QStringLiteral("no growth by sample %1").arg(i)));
    }
    QVERIFY(fileBytes(todaysLog()).contains("steady 0"));
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("steady 9"), 10000);
}

void tst_Startup::messageRaisedInsideTheHandlerIsKept()
{
    setMessageOutputReady();
    DocumentManager::instance();
    // Arms captureSystemLog(): the handler calls the sink for the message below, and the sink
    // calls the handler again before the first call has returned.
    sRaiseInside.store(true);
    emitMessage(QtWarningMsg, QStringLiteral("being handled"));
    // A cleared flag proves that the sink ran and the nested message was really raised. Otherwise
    // the wait below would have nothing to find.
    QVERIFY(!sRaiseInside.load());
    // The nested message has to survive without a deadlock in the handler and without being
    // dropped, and it must land behind the one that triggered it.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("raised while handling another"), 10000);
    const QByteArray text = fileBytes(todaysLog());
    QVERIFY(text.indexOf("being handled") < text.indexOf("raised while handling another"));
}

void tst_Startup::loggingOffLeavesOnlyDebug()
{
    setMessageOutputReady();
    DocumentManager *manager = DocumentManager::instance();
    manager->setLoggingEnabled(false);
    // Lines queued before the switch may still be written. Waiting for them first makes the
    // snapshot below a stable basis for comparison.
    QTest::qWait(1200);
    const QByteArray before = fileBytes(todaysLog());
    takeEntries();

    emitMessage(QtWarningMsg, QStringLiteral("after the switch"));
    emitMessage(QtDebugMsg, QStringLiteral("debug after the switch"));
    // Longer than the quiet second after which a queue is written, so a line queued by mistake
    // would have reached the file by the time it is compared.
    QTest::qWait(1500);

    QCOMPARE(fileBytes(todaysLog()), before);
    const QList<SystemLogEntry> entries = takeEntries();
    // The warning is missing from the system log as well as from the file. The debug message is
    // the single entry left.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().priority, LOG_DEBUG);
    QVERIFY(entries.first().text.endsWith(" D: debug after the switch\n"));
    // The manager is shared, and the fatal message test that follows requires logging to be on.
    manager->setLoggingEnabled(true);
}

void tst_Startup::fatalMessageReachesTheFileBeforeTheEnd_data()
{
    QTest::addColumn<bool>("fromWorker");
    QTest::addColumn<bool>("queuedLineKept");

    // On the GUI thread the handler can write out the waiting lines before the reason. From a
    // worker the row expects the reason in the file and the queued line to be absent.
    QTest::newRow("GUI thread: queue written first") << false << true;
    QTest::newRow("worker thread: the reason at least") << true << false;
}

void tst_Startup::fatalMessageReachesTheFileBeforeTheEnd()
{
    QFETCH(bool, fromWorker);
    QFETCH(bool, queuedLineKept);

    setMessageOutputReady();
    DocumentManager *manager = DocumentManager::instance();
    QVERIFY(manager->loggingEnabled());
    // The child gets a copy of the queue with the rest of the memory. Lines left in it could be
    // written by both processes, so it is emptied before the fork.
    manager->onLogTimerTimeOut(); // nothing of earlier tests still queued
    // The row's name is part of both texts, because the rows write to the same file and would
    // otherwise find each other's lines.
    const QByteArray queued = QByteArray("queued just before the end ") + QTest::currentDataTag();
    const QByteArray reason = QByteArray("the reason for the end ") + QTest::currentDataTag();

    // A fatal message ends the process, so it is raised in a child.
    const pid_t child = ::fork();
    // The child must not return into the test framework, or the rest of the tests would run twice.
    // If the fatal message fails to end it, _exit(0) does, without running exit handlers, and the
    // parent sees a normal exit and fails.
    if (child == 0) {
        // Aborting is expected here, so no core file should be left behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::signal(SIGABRT, SIG_DFL); // the test framework's crash report is not wanted here
        // Queued in the child's memory alone. If it turns up in the file, the child wrote it on
        // its way out.
        emitMessage(QtWarningMsg, QString::fromUtf8(queued));
        if (fromWorker) {
            // The thread is started after the fork, since a forked child continues with the
            // calling thread only.
            std::thread worker([&reason] { emitMessage(QtFatalMsg, QString::fromUtf8(reason)); });
            worker.join();
        } else {
            emitMessage(QtFatalMsg, QString::fromUtf8(reason));
        }
        ::_exit(0);
    }
    // Checked after the child's branch, so just the parent gets here. A failed fork gives -1 and
    // must not reach waitpid(), where -1 means any child.
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Ending by SIGABRT shows that the handler itself aborted, as emitMessage() does not pass
    // through qFatal().
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGABRT);

    const QByteArray text = fileBytes(todaysLog());
    // The separator before and the newline after make sure the reason was written as a complete
    // log line before the process died.
    QVERIFY2(text.contains(" : " + reason + "\n"), text.constData());
    QCOMPARE(text.contains(queued), queuedLineKept);
    if (queuedLineKept)
        QVERIFY(text.indexOf(queued) < text.indexOf(reason));
}

void tst_Startup::fatalSignalWritesCrashReport()
{
    const QString database = mWork.filePath(QStringLiteral("data/sentry-db"));
    CrashReporter::Options options;
    options.release = QStringLiteral("6.0.3");
    options.databasePath = database;
    options.attachmentPath = todaysLog();
    // There is no such program, so the report checked below has to come about without an external
    // handler.
    options.handlerPath = QStringLiteral("/nonexistent/crashpad_handler");
    // Signal handlers and memory are inherited through fork(), so setting up the reporter and the
    // user once in the parent covers the child that crashes.
    QVERIFY(CrashReporter::init(options));
    CrashReporter::setUserId(QStringLiteral("user-1234"));

    const pid_t child = ::fork();
    if (child == 0) {
        ::raise(SIGSEGV);
        ::_exit(0);
    }
    // Placed ahead of the checks, because a failing check returns from this function and would
    // leave the reporter active for the rest of the process. The child has its own copy and is not
    // affected.
    CrashReporter::shutdown();
    QVERIFY(child > 0);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // The handler must not swallow the crash.
    QVERIFY(WIFSIGNALED(status));
    // The original signal must still be what ends the child, so that whoever waits for the process
    // sees the true cause.
    QCOMPARE(WTERMSIG(status), SIGSEGV);

    const QStringList reports = QDir(database).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    // One crash gives exactly one report, and the folder is fresh because it lies inside mWork.
    QCOMPARE(reports.size(), 1);
    const QString report = QString::fromUtf8(fileBytes(QDir(database).filePath(reports.first())));
    // The report opens with the signal number. The fields that follow are searched for with a
    // newline on both sides, so that each is known to fill a line of its own.
    QVERIFY2(report.startsWith(QStringLiteral("signal: %1\n").arg(SIGSEGV)), qPrintable(report));
    QVERIFY(report.contains(QStringLiteral("\nrelease: 6.0.3\n")));
    QVERIFY(report.contains(QStringLiteral("\nuser: user-1234\n")));
    QVERIFY(report.contains(QStringLiteral("\nattachment: ") + todaysLog() + QLatin1Char('\n')));
    const int backtrace = report.indexOf(QStringLiteral("\nbacktrace:\n"));
    QVERIFY(backtrace > 0);
    // The heading with its two newlines is 12 characters long, so a size beyond position + 20
    // means at least 9 characters of backtrace after it.
    QVERIFY(report.size() > backtrace + 20); // at least one frame
    // The report names the user and file paths, and neither the group nor others may read it.
    QCOMPARE(QFile(QDir(database).filePath(reports.first())).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

// Creates the application object before the test object, so qApp, timers and the event loop are
// available in the tests.
QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
