// The start page coming up, each time in a fresh process. Two figures, each a ratio against a
// bare web view loading the same page with the same injected layers and channel, to the same
// condition (its script has reached the channel and shows its first step):
// - from the start: from just before the process is started to the page settled, the program's
//   side starting as the program does (its whole start: splash screen, loaders against closed
//   local ports, catalogue, main window, the start screen's slide), the bare side a process that
//   makes an application and a window and puts the bare view in it;
// - in the flow: from the start screen's flow (the main window shown and exposed) or from making
//   the bare view, to the page settled.
// The sides run in turn, and each round gives a ratio, so that a burst of other work on the
// shared machine weighs on both of a pair alike.
#include "BenchSupport.h"
#include "StartPageDriver.h"

#include "app/ApplicationDirectories.h"
#include "app/StartUp.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"
#include "platform/PlatformFunctions.h"
#include "startscreen/StartScreenWebChannelBridge.h"
#include "widgets/workspace/SplashScreen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

const char* const kModeVariable = "BENCH_START_PAGE_MODE";
const char* const kLayersVariable = "BENCH_START_PAGE_LAYERS";
const char* const kPhasesVariable = "BENCH_START_PAGE_PHASES";
const QByteArray kSettledLine = QByteArrayLiteral("settled ms ");
const QByteArray kSlideLine = QByteArrayLiteral("slide ms ");
// Moments on the monotonic clock, in ns, which the parent's clock reads alike.
const QByteArray kMainAtLine = QByteArrayLiteral("main at ");
const QByteArray kSlideStartAtLine = QByteArrayLiteral("slide start at ");
const QByteArray kSlideEndAtLine = QByteArrayLiteral("slide end at ");
const QByteArray kSettledAtLine = QByteArrayLiteral("settled at ");
constexpr int kRounds = 7;

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Taken first thing in a child's main, before any of its own work.
qint64 sMainAt = 0;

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

// The settled test as one look, for a loop that looks again and again: true once the view is
// up (ready) and the page's script has answered the test with true. The test is asked again as
// soon as a false answer comes back; a question asked while the document is still being replaced
// may go unanswered, so after 100 ms without an answer a new one goes out: the first true answer
// counts, whichever question it belongs to.
std::function<bool()> settledLook(QWebEnginePage* page, std::function<bool()> ready)
{
    auto settled = std::make_shared<bool>(false);
    auto asking = std::make_shared<bool>(false);
    auto sinceAsked = std::make_shared<QElapsedTimer>();
    QPointer<QWebEnginePage> guarded(page);
    return [=] {
        if (*settled)
            return true;
        if (guarded && ready() && (!*asking || sinceAsked->elapsed() >= 100)) {
            sinceAsked->start();
            *asking = true;
            guarded->runJavaScript(kSettledScript, [settled, asking](const QVariant& value) {
                *asking = false;
                if (value.toBool())
                    *settled = true;
            });
        }
        return *settled;
    };
}

bool waitUntilSettled(QWebEnginePage* page, std::function<bool()> ready, int timeout)
{
    return runUntil(settledLook(page, std::move(ready)), timeout);
}

// The program's page is up once its loading animation has given way to the view.
bool programViewShown(StartScreenWebviewPage* page)
{
    QWidget* input = page->webView()->webView()->focusProxy();
    return page->webView()->stack()->currentIndex() == 1 && input && input->isVisible();
}

void report(const QByteArray& line, double ms)
{
    std::printf("%s%.3f\n", line.constData(), ms);
    std::fflush(stdout);
}

void reportMoment(const QByteArray& line, qint64 ns)
{
    std::printf("%s%lld\n", line.constData(), static_cast<long long>(ns));
    std::fflush(stdout);
}

bool writeLayers(StartScreenWebviewPage* page)
{
    const QString layersPath = qEnvironmentVariable(kLayersVariable);
    if (layersPath.isEmpty())
        return true;
    QFile layers(layersPath);
    if (!layers.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    layers.write(StartScreenWebviewPage::dataLayerScriptSource(page->dataObject(), page->settingsObject()).toUtf8());
    return true;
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
    const bool settled = waitUntilSettled(page->webView()->page(), [page] { return programViewShown(page); }, 60000);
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
    return writeLayers(page) ? 0 : 6;
}

// Watches the program's own start from its event loop, looking every 2 ms: the start screen's
// slide (its start told by the animation's own clock, its end by its signal, before the first
// page is built on it), then the page until it has settled. Then it tells the moments and quits
// the program as the user does.
class StartWatch : public QObject
{
public:
    explicit StartWatch(QObject* parent)
        : QObject(parent)
    {
        mLook.setTimerType(Qt::PreciseTimer);
        mLook.setInterval(2);
        connect(&mLook, &QTimer::timeout, this, &StartWatch::look);
        mLook.start();
    }

private:
    void look()
    {
        auto* window = DocumentManager::isInitialized()
                           ? qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow())
                           : nullptr;
        StartScreenWidget* screen = window ? window->startScreenWidget() : nullptr;
        if (!screen)
            return;
        if (mSlideStartAt < 0) {
            auto* slide = screen->findChild<QParallelAnimationGroup*>(QString(), Qt::FindDirectChildrenOnly);
            if (!slide || slide->state() != QAbstractAnimation::Running)
                return;
            mSlideStartAt = monotonicNs() - qint64(slide->currentTime()) * 1000000;
            connect(slide, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
                if (state == QAbstractAnimation::Stopped && mSlideEndAt < 0)
                    mSlideEndAt = monotonicNs();
            });
            return;
        }
        if (!mPage) {
            mPage = qobject_cast<StartScreenWebviewPage*>(screen->currentPage());
            if (!mPage)
                return;
            QPointer<StartScreenWebviewPage> page = mPage;
            mSettled = settledLook(mPage->webView()->page(), [page] { return page && programViewShown(page); });
        }
        if (!mSettled())
            return;
        const qint64 settledAt = monotonicNs();
        mLook.stop();
        reportMoment(kMainAtLine, sMainAt);
        reportMoment(kSlideStartAtLine, mSlideStartAt);
        reportMoment(kSlideEndAtLine, mSlideEndAt);
        reportMoment(kSettledAtLine, settledAt);
        if (!writeLayers(mPage))
            std::fprintf(stderr, "the layers could not be written\n");
        Q_EMIT DocumentManager::instance()->quitApplication();
    }

    QTimer mLook;
    qint64 mSlideStartAt = -1;
    qint64 mSlideEndAt = -1;
    QPointer<StartScreenWebviewPage> mPage;
    std::function<bool()> mSettled;
};

// The program's process as the program runs, with the watch on its start; the watch is set up
// where the program shows its splash screen, the first moment its application object stands.
int runProgramFromStart(int argc, char** argv)
{
    return runApplication(argc, argv, [] {
        new StartWatch(QCoreApplication::instance());
        return SplashScreen::showAtStart();
    });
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
    // In the running loop, not the test library's wait, which sleeps between its looks: that
    // sleep would count in this side's time from the start.
    if (!runUntil([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 30000))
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
    const qint64 settledAt = monotonicNs();
    if (!settled)
        return 5;
    report(kSettledLine, double(clock.nsecsElapsed()) / 1e6);
    reportMoment(kMainAtLine, sMainAt);
    reportMoment(kSettledAtLine, settledAt);
    return 0;
}

// What a child told, in ms; negative when it failed or did not tell. In the flow: its time to the
// settled page and, for the program, to the end of the slide. From the start, counted from just
// before the process was started: its main entered, the slide's start and end (the program's),
// the settled page.
struct ChildTimes
{
    double settled = -1;
    double slide = -1;
    double mainEntered = -1;
    double slideStart = -1;
    double slideEnd = -1;
    double fromStart = -1;
};

QByteArray reportedText(const QByteArray& output, const QByteArray& line)
{
    const int at = output.indexOf(line);
    if (at < 0)
        return QByteArray();
    const int end = output.indexOf('\n', at);
    return output.mid(at + line.size(), end - at - line.size());
}

double reported(const QByteArray& output, const QByteArray& line)
{
    const QByteArray text = reportedText(output, line);
    return text.isEmpty() ? -1 : text.toDouble();
}

// A moment the child told, as ms after startedAt; negative when it did not tell.
double reportedSince(const QByteArray& output, const QByteArray& line, qint64 startedAt)
{
    bool ok = false;
    const qint64 at = reportedText(output, line).toLongLong(&ok);
    return ok && at > 0 ? double(at - startedAt) / 1e6 : -1;
}

ChildTimes runChild(const QString& mode, const QProcessEnvironment& base)
{
    QProcessEnvironment environment = base;
    environment.insert(QString::fromLatin1(kModeVariable), mode);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startedAt = monotonicNs();
    process.start(QCoreApplication::applicationFilePath(), {});
    QByteArray output;
    while (process.state() != QProcess::NotRunning && process.waitForReadyRead(120000))
        output += process.readAllStandardOutput();
    if (!process.waitForFinished(120000) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s child ended with %d\n", qPrintable(mode), process.exitCode());
        return {};
    }
    ChildTimes times;
    times.settled = reported(output, kSettledLine);
    times.slide = reported(output, kSlideLine);
    times.mainEntered = reportedSince(output, kMainAtLine, startedAt);
    times.slideStart = reportedSince(output, kSlideStartAtLine, startedAt);
    times.slideEnd = reportedSince(output, kSlideEndAtLine, startedAt);
    times.fromStart = reportedSince(output, kSettledAtLine, startedAt);
    return times;
}

// The tests' deployment, every server a closed port on this machine, the web site too.
QString writeLocalDeployment(const QTemporaryDir& root)
{
    QFile source(QStringLiteral(TESSARAVOND_SOURCE_DIR "/tests/offline-deployment.ini"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = source.readAll();
    text.replace("[servers]\n", "[servers]\nwebsite = 127.0.0.1:9\norganisationDomain = 127.0.0.1\n");
    const QString path = root.filePath(QStringLiteral("deployment.ini"));
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(text) != text.size())
        return QString();
    return path;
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
    environment.insert(QStringLiteral("TESSARAVOND_DEPLOYMENT_FILE"), writeLocalDeployment(root));
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QString::fromLatin1(kLayersVariable), root.filePath(QStringLiteral("layers.js")));
    return environment;
}

// The least, the median and the greatest of a round's values.
struct Spread
{
    double least = 0;
    double median = 0;
    double greatest = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

void startPageAgainstBareView(benchmark::State& state)
{
    QTemporaryDir root;
    const QProcessEnvironment environment = childEnvironment(root);
    // The first starts make the settings (a returning user's, who has answered the consent
    // question) and write the layers for the bare view; not counted.
    if (runChild(QStringLiteral("program"), environment).settled < 0
        || runChild(QStringLiteral("start"), environment).fromStart < 0) {
        state.SkipWithError("the program's start page did not settle");
        return;
    }
    for (auto _ : state) {
        std::vector<double> fromStartRatios;
        std::vector<double> inFlowRatios;
        // In the flow without the slide: from its end to the settled page against the bare view.
        std::vector<double> afterSlideRatios;
        // The program's start split: to its main, to the slide's start, the slide, the page after it.
        std::vector<double> toMain;
        std::vector<double> toSlide;
        std::vector<double> slides;
        std::vector<double> pages;
        std::vector<double> bareToMain;
        // What the program's start would take against the bare view with nothing but the
        // process's start and the slide: the least the required slide leaves possible.
        std::vector<double> slideFloorRatios;
        double oursMs = 0;
        double bareMs = 0;
        for (int round = 0; round < kRounds; ++round) {
            const ChildTimes start = runChild(QStringLiteral("start"), environment);
            const ChildTimes bare = runChild(QStringLiteral("bare"), environment);
            const ChildTimes flow = runChild(QStringLiteral("program"), environment);
            if (start.fromStart < 0 || start.slideStart < 0 || start.slideEnd < 0 || bare.fromStart <= 0
                || bare.settled <= 0 || flow.settled < 0 || flow.slide < 0) {
                state.SkipWithError("a start page did not settle");
                return;
            }
            fromStartRatios.push_back(start.fromStart / bare.fromStart);
            inFlowRatios.push_back(flow.settled / bare.settled);
            afterSlideRatios.push_back((flow.settled - flow.slide) / bare.settled);
            toMain.push_back(start.mainEntered);
            toSlide.push_back(start.slideStart);
            slides.push_back(start.slideEnd - start.slideStart);
            pages.push_back(start.fromStart - start.slideEnd);
            bareToMain.push_back(bare.mainEntered);
            slideFloorRatios.push_back((start.mainEntered + start.slideEnd - start.slideStart) / bare.fromStart);
            if (round == 0 || start.fromStart + bare.fromStart < oursMs + bareMs) {
                oursMs = start.fromStart;
                bareMs = bare.fromStart;
            }
            std::printf("round %d: from the start %.0f ms (main %.0f, slide from %.0f to %.0f) against %.0f ms "
                        "(main %.0f): %.2fx; in the flow %.0f ms (slide %.0f) against %.0f ms: %.2fx\n",
                        round + 1, start.fromStart, start.mainEntered, start.slideStart, start.slideEnd,
                        bare.fromStart, bare.mainEntered, start.fromStart / bare.fromStart, flow.settled,
                        flow.slide, bare.settled, flow.settled / bare.settled);
            std::fflush(stdout);
        }
        const Spread fromStart = spreadOf(fromStartRatios);
        const Spread inFlow = spreadOf(inFlowRatios);
        const Spread afterSlide = spreadOf(afterSlideRatios);
        state.SetIterationTime(oursMs / 1e3);
        state.counters["ours_ms"] = oursMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["ratio_from_start_median"] = fromStart.median;
        state.counters["ratio_in_flow_median"] = inFlow.median;
        state.counters["after_slide_ratio_median"] = afterSlide.median;
        state.counters["init_ms_median"] = spreadOf(toSlide).median;
        state.counters["slide_ms_median"] = spreadOf(slides).median;
        state.counters["page_ms_median"] = spreadOf(pages).median;
        state.counters["slide_floor_ratio_median"] = spreadOf(slideFloorRatios).median;
        std::printf("from the start: ratios %.2f to %.2f, median %.2f (goal 1.5); quietest pair %.0f ms / %.0f ms\n",
                    fromStart.least, fromStart.greatest, fromStart.median, oursMs, bareMs);
        std::printf("  the program's start, medians: main %.0f ms (bare %.0f ms), to the slide %.0f ms, slide %.0f ms, "
                    "page after it %.0f ms\n",
                    spreadOf(toMain).median, spreadOf(bareToMain).median, spreadOf(toSlide).median,
                    spreadOf(slides).median, spreadOf(pages).median);
        std::printf("  to its main and the slide alone, against the bare view from the start: median %.2f\n",
                    spreadOf(slideFloorRatios).median);
        std::printf("in the flow: ratios %.2f to %.2f, median %.2f; after the slide %.2f to %.2f, median %.2f\n",
                    inFlow.least, inFlow.greatest, inFlow.median, afterSlide.least, afterSlide.greatest,
                    afterSlide.median);
        std::fflush(stdout);
    }
}

} // namespace

BENCHMARK(startPageAgainstBareView)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    sMainAt = monotonicNs();
    const QByteArray mode = qgetenv(kModeVariable);
    if (mode.isEmpty())
        return runBenchmarks<QApplication>(argc, argv, {});
    if (mode == "start")
        return runProgramFromStart(argc, argv);
    // A child: set up as the program sets itself up, without the benchmark library.
    disableWebEngineSandboxForRoot();
    useOneAllocatorArena();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    nameApplicationQuietly();
    return mode == "bare" ? runBareView() : runProgram();
}
