// The whole start of the program, every stage with the servers refused on 127.0.0.1 and ended by
// the configuration export, against the floor of any program on these libraries: start, show a
// main window, close it. And the time to the program's first mapped window (its splash screen)
// and to its main window against the time to an empty window's first map, each told by the
// process itself on its standard output.
#include "BenchSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const kBareMode = "BENCH_STARTUP_BARE";
const char* const kEmptyWindowMode = "BENCH_STARTUP_EMPTY_WINDOW";
const char* const kQuitAtFirstMap = "TESSARAVOND_QUIT_AT_FIRST_MAP";
const QByteArray kFirstMapLine = QByteArrayLiteral("first map\n");
const QString kBuiltProgram = QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond");

void runProcess(benchmark::State& state, const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment)
{
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            process.kill();
            process.waitForFinished();
            state.SkipWithError("the program did not end by itself with 0");
            return;
        }
    }
}

// Each iteration's time runs from the start of the process to the line it prints at its first
// map; its end afterwards is not counted.
void timeToFirstMap(benchmark::State& state, const QString& program, const QProcessEnvironment& environment)
{
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        process.start(program, {});
        QByteArray output;
        while (!output.contains(kFirstMapLine) && process.waitForReadyRead(120000))
            output += process.readAllStandardOutput();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        if (!output.contains(kFirstMapLine) || !process.waitForFinished(120000) || process.exitCode() != 0) {
            process.kill();
            process.waitForFinished();
            state.SkipWithError("the program did not report its first map and end with 0");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void startUntilFirstMap(benchmark::State& state, const QString& which)
{
    QTemporaryDir bundle;
    const QString program = makeLocalProgramBundle(kBuiltProgram, bundle.path());
    if (program.isEmpty()) {
        state.SkipWithError("no built program");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kQuitAtFirstMap), which);
    timeToFirstMap(state, program, environment);
}

// The first window the program maps: its splash screen.
void firstMappedWindow(benchmark::State& state)
{
    startUntilFirstMap(state, QStringLiteral("1"));
}

// The main window, once every stage of the start has run with the servers refused.
void mainWindowShown(benchmark::State& state)
{
    startUntilFirstMap(state, QStringLiteral("main"));
}

void emptyWindow(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kEmptyWindowMode), QStringLiteral("1"));
    timeToFirstMap(state, QCoreApplication::applicationFilePath(), environment);
}

void wholeStartWithExport(benchmark::State& state)
{
    QTemporaryDir bundle;
    QTemporaryDir out;
    // Its deployment file names a closed port on 127.0.0.1 as every server.
    const QString program = makeLocalProgramBundle(kBuiltProgram, bundle.path());
    if (program.isEmpty()) {
        state.SkipWithError("no built program");
        return;
    }
    runProcess(state, program, {QStringLiteral("-exportConfigs=") + out.path()},
               QProcessEnvironment::systemEnvironment());
}

void bareMainWindow(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kBareMode), QStringLiteral("1"));
    runProcess(state, QCoreApplication::applicationFilePath(), {}, environment);
}

// The floor's process: an empty main window shown until exposed, then closed; asked to, it says
// so as the program does under kQuitAtFirstMap.
int runBareMainWindow(int argc, char** argv, bool reportFirstMap)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1200, 800);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window, 5000);
    if (reportFirstMap) {
        std::fputs(kFirstMapLine.constData(), stdout);
        std::fflush(stdout);
    }
    window.close();
    return 0;
}

} // namespace

BENCHMARK(firstMappedWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(emptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(mainWindowShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(wholeStartWithExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(bareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kBareMode) || qEnvironmentVariableIsSet(kEmptyWindowMode))
        return runBareMainWindow(argc, argv, qEnvironmentVariableIsSet(kEmptyWindowMode));
    return runBenchmarks<QApplication>(
        argc, argv, {{"wholeStartWithExport", "bareMainWindow", "whole start with export / bare main window"},
                     {"firstMappedWindow", "emptyWindow", "first mapped window / empty window (goal 1.25)"},
                     {"mainWindowShown", "emptyWindow", "main window shown / empty window"}});
}
