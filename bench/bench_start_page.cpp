// The start page coming up, each time in a fresh process as at the program's start: the program's
// start screen, from its flow's start to the page settled (its script has reached the channel and
// shows its first step), against a bare web view loading the same page with the same injected
// layers and channel, to the same condition. The two run in turn (program, bare, program, bare),
// and each pair gives a ratio, so that a burst of other work on the shared machine weighs on both
// of a pair alike.
#include "BenchSupport.h"
#include "StartPageDriver.h"

#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"
#include "platform/PlatformFunctions.h"
#include "startscreen/StartScreenWebChannelBridge.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QParallelAnimationGroup>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>
#include <functional>
#include <cstdio>

namespace {

const char* const kModeVariable = "BENCH_START_PAGE_MODE";
const char* const kLayersVariable = "BENCH_START_PAGE_LAYERS";
const char* const kPhasesVariable = "BENCH_START_PAGE_PHASES";
const QByteArray kSettledLine = QByteArrayLiteral("settled ms ");
const QByteArray kSlideLine = QByteArrayLiteral("slide ms ");
constexpr int kRounds = 7;

// The same test as the driver's, for a page that is not the program's.
const QString kSettledScript = QStringLiteral(
    "typeof startPage === 'object' && typeof qt === 'object' && document.querySelectorAll('.tile, select').length > 0");

// Runs the event loop until the condition holds, looking every few milliseconds. Not the test
// library's wait: it sleeps between its looks, and the engine's side of every message to and from
// a page waits for the thread that sleeps, which made each start several times as long as it is
// in the program's own loop.
bool runUntil(const std::function<bool()>& condition, int timeout)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setInterval(2);
    bool held = false;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            held = true;
            loop.quit();
        }
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    look.start();
    loop.exec();
    return held;
}

// Until the view is up (ready) and the page's script answers the test with true. The test is
// asked again as soon as a false answer comes back; a question asked while the document is still
// being replaced may go unanswered, so after 100 ms without an answer a new one goes out: the
// first true answer ends the wait, whichever question it belongs to.
bool waitUntilSettled(QWebEnginePage* page, const std::function<bool()>& ready, int timeout)
{
    auto settled = std::make_shared<bool>(false);
    auto asking = std::make_shared<bool>(false);
    QElapsedTimer sinceAsked;
    return runUntil(
        [&] {
            if (*settled)
                return true;
            if (ready() && (!*asking || sinceAsked.elapsed() >= 100)) {
                sinceAsked.start();
                *asking = true;
                page->runJavaScript(kSettledScript, [settled, asking](const QVariant& value) {
                    *asking = false;
                    if (value.toBool())
                        *settled = true;
                });
            }
            return *settled;
        },
        timeout);
}

void report(const QByteArray& line, double ms)
{
    std::printf("%s%.3f\n", line.constData(), ms);
    std::fflush(stdout);
}

// The program's process: its main window shown, then the start screen's flow as the program
// starts it, until the page has settled. Afterwards it writes the layers the page was given,
// for the bare view to take the same.
int runProgram()
{
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    // A returning user, who has answered the consent question.
    UserDefault::setGoogleAnalyticsAllowed(true);
    auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    if (!window)
        return 2;
    window->resize(1200, 800);
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 30000))
        return 3;

    QElapsedTimer clock;
    clock.start();
    window->switchToNewProjectMode(true);
    StartScreenWidget* screen = window->startScreenWidget();
    // The slide's end, told before the first page is built on it.
    double slideMs = -1;
    if (auto* slide = screen->findChild<QParallelAnimationGroup*>()) {
        QObject::connect(slide, &QAbstractAnimation::stateChanged, screen,
                         [&slideMs, &clock](QAbstractAnimation::State state) {
                             if (state == QAbstractAnimation::Stopped && slideMs < 0)
                                 slideMs = double(clock.nsecsElapsed()) / 1e6;
                         });
    }
    StartScreenWebviewPage* page = nullptr;
    if (!runUntil([&] { return (page = qobject_cast<StartScreenWebviewPage*>(screen->currentPage())) != nullptr; },
                  30000))
        return 4;
    // Asked to, it tells the stages on the way (for a profile): the page there, its load
    // finished, the view shown in place of the animation.
    const bool phases = qEnvironmentVariableIsSet(kPhasesVariable);
    auto stage = [&clock, phases](const char* what) {
        if (phases)
            std::fprintf(stderr, "  %-28s %8.1f ms\n", what, double(clock.nsecsElapsed()) / 1e6);
    };
    if (phases)
        std::fprintf(stderr, "  %-28s %8.1f ms\n", "slide ended", slideMs);
    stage("page made");
    QObject::connect(page->webView()->page(), &QWebEnginePage::loadFinished, page, [stage] { stage("load finished"); });
    QObject::connect(page->webView()->stack(), &QStackedWidget::currentChanged, page, [stage] { stage("view shown"); });
    // The driver's condition, without its wait of up to a second on each unanswered question.
    const bool settled = waitUntilSettled(
        page->webView()->page(),
        [page] {
            QWidget* input = page->webView()->webView()->focusProxy();
            return page->webView()->stack()->currentIndex() == 1 && input && input->isVisible();
        },
        60000);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!settled || !StartPageDriver::waitForStartPage(page, 10000))
        return 5;
    report(kSettledLine, ms);
    report(kSlideLine, slideMs);
    if (phases) {
        QElapsedTimer layers;
        layers.start();
        const QString source = StartScreenWebviewPage::dataLayerScriptSource(page->dataObject(), page->settingsObject());
        std::fprintf(stderr, "  %-28s %8.1f ms (%lld characters)\n", "layers built again", double(layers.nsecsElapsed()) / 1e6,
                     static_cast<long long>(source.size()));
    }

    const QString layersPath = qEnvironmentVariable(kLayersVariable);
    if (!layersPath.isEmpty()) {
        QFile layers(layersPath);
        if (!layers.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 6;
        layers.write(
            StartScreenWebviewPage::dataLayerScriptSource(page->dataObject(), page->settingsObject()).toUtf8());
    }
    return 0;
}

QWebEngineScript documentScript(const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    return script;
}

// The floor's process: a window of the same size with a bare view in it, given the layers the
// program's page had, the channel's client and the same channel object, loading the same file.
int runBareView()
{
    QFile layers(qEnvironmentVariable(kLayersVariable));
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!layers.open(QIODevice::ReadOnly) || !client.open(QIODevice::ReadOnly))
        return 2;
    const QString layerSource = QString::fromUtf8(layers.readAll());
    const QString clientSource = QString::fromUtf8(client.readAll());
    QWidget window;
    window.resize(1200, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000))
        return 3;

    QElapsedTimer clock;
    clock.start();
    auto* view = new QWebEngineView(&window);
    view->setGeometry(window.rect());
    view->page()->scripts().insert(documentScript(QStringLiteral("datalayer.js"), layerSource));
    view->page()->scripts().insert(documentScript(QStringLiteral("qwebchannel.js"), clientSource));
    auto* channel = new QWebChannel(view);
    channel->registerObject(QStringLiteral("folvane"), new StartScreenWebChannelBridge(nullptr, channel));
    view->page()->setWebChannel(channel, QWebEngineScript::MainWorld);
    view->setUrl(QUrl::fromLocalFile(ApplicationDirectories::webviewStartDirectory() + QStringLiteral("index.html")));
    view->show();

    const bool settled = waitUntilSettled(
        view->page(),
        [view] {
            QWidget* input = view->focusProxy();
            return input && input->isVisible();
        },
        60000);
    if (!settled)
        return 5;
    report(kSettledLine, double(clock.nsecsElapsed()) / 1e6);
    return 0;
}

// What a child told: its time to the settled page and, for the program, to the end of the slide,
// in ms; negative when it failed or did not tell.
struct ChildTimes
{
    double settled = -1;
    double slide = -1;
};

double reported(const QByteArray& output, const QByteArray& line)
{
    const int at = output.indexOf(line);
    if (at < 0)
        return -1;
    const int end = output.indexOf('\n', at);
    return output.mid(at + line.size(), end - at - line.size()).toDouble();
}

ChildTimes runChild(const QString& mode, const QProcessEnvironment& base)
{
    QProcessEnvironment environment = base;
    environment.insert(QString::fromLatin1(kModeVariable), mode);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {});
    QByteArray output;
    while (process.state() != QProcess::NotRunning && process.waitForReadyRead(120000))
        output += process.readAllStandardOutput();
    process.waitForFinished(120000);
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s child ended with %d\n", qPrintable(mode), process.exitCode());
        return {};
    }
    return {reported(output, kSettledLine), reported(output, kSlideLine)};
}

// As the tests' wrapper runs a program: its own home and XDG folders (shared by every child of
// the run, so that each start after the first is a returning user's), the servers on a closed
// local port, the web engine as root without its sandbox.
QProcessEnvironment childEnvironment(const QTemporaryDir& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"home", "data", "config", "cache", "tmp", "runtime"})
        QDir().mkpath(root.filePath(QString::fromLatin1(folder)));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), root.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TESSARAVOND_DEPLOYMENT_FILE"),
                       QStringLiteral(TESSARAVOND_SOURCE_DIR "/tests/offline-deployment.ini"));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QString::fromLatin1(kLayersVariable), root.filePath(QStringLiteral("layers.js")));
    return environment;
}

void startPageAgainstBareView(benchmark::State& state)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = childEnvironment(root);
    // The first start makes the settings and writes the layers for the bare view; not counted.
    if (runChild(QStringLiteral("program"), environment).settled < 0) {
        state.SkipWithError("the program's start page did not settle");
        return;
    }
    for (auto _ : state) {
        std::vector<double> ratios;
        // The same without the slide: from its end to the settled page against the bare view.
        std::vector<double> afterSlideRatios;
        std::vector<double> slides;
        double oursMs = 0;
        double bareMs = 0;
        for (int round = 0; round < kRounds; ++round) {
            const ChildTimes ours = runChild(QStringLiteral("program"), environment);
            const double bare = runChild(QStringLiteral("bare"), environment).settled;
            if (ours.settled < 0 || ours.slide < 0 || bare <= 0) {
                state.SkipWithError("a start page did not settle");
                return;
            }
            ratios.push_back(ours.settled / bare);
            afterSlideRatios.push_back((ours.settled - ours.slide) / bare);
            slides.push_back(ours.slide);
            if (round == 0 || ours.settled + bare < oursMs + bareMs) {
                oursMs = ours.settled;
                bareMs = bare;
            }
            std::printf("round %d: start screen %.0f ms (slide %.0f ms), bare view %.0f ms, %.2fx, after the slide %.2fx\n",
                        round + 1, ours.settled, ours.slide, bare, ours.settled / bare,
                        (ours.settled - ours.slide) / bare);
            std::fflush(stdout);
        }
        const auto medianOf = [](std::vector<double>& values) {
            std::sort(values.begin(), values.end());
            return values[values.size() / 2];
        };
        const double median = medianOf(ratios);
        const double afterSlideMedian = medianOf(afterSlideRatios);
        const double slideMedian = medianOf(slides);
        state.SetIterationTime(oursMs / 1e3);
        state.counters["ours_ms"] = oursMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["ratio_quietest"] = oursMs / bareMs;
        state.counters["ratio_median"] = median;
        state.counters["slide_ms_median"] = slideMedian;
        state.counters["after_slide_ratio_median"] = afterSlideMedian;
        std::printf("ratios %.2f to %.2f, median %.2f; quietest pair %.0f ms / %.0f ms = %.2fx (goal 1.5)\n",
                    ratios.front(), ratios.back(), median, oursMs, bareMs, oursMs / bareMs);
        std::printf("slide median %.0f ms; after the slide: ratios %.2f to %.2f, median %.2f\n", slideMedian,
                    afterSlideRatios.front(), afterSlideRatios.back(), afterSlideMedian);
        std::fflush(stdout);
    }
}

} // namespace

BENCHMARK(startPageAgainstBareView)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    const QByteArray mode = qgetenv(kModeVariable);
    if (mode.isEmpty())
        return runBenchmarks<QApplication>(argc, argv, {});
    // A child: set up as the program sets itself up, without the benchmark library.
    disableWebEngineSandboxForRoot();
    useOneAllocatorArena();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    nameApplicationQuietly();
    return mode == "bare" ? runBareView() : runProgram();
}
