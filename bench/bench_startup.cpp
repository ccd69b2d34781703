// The whole start of the program, every stage with the servers refused on 127.0.0.1 and ended by
// the configuration export, against the floor of any program on these libraries: start, show a
// main window, close it.
#include "BenchSupport.h"
#include "TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char* const kBareMode = "BENCH_STARTUP_BARE";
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

int runBareMainWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1200, 800);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window, 5000);
    window.close();
    return 0;
}

} // namespace

BENCHMARK(wholeStartWithExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(bareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kBareMode))
        return runBareMainWindow(argc, argv);
    return runBenchmarks<QApplication>(
        argc, argv, {{"wholeStartWithExport", "bareMainWindow", "whole start with export / bare main window"}});
}
