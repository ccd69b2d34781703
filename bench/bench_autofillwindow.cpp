// Filling a book in the program's window: from Apply in the photo picker, the chosen photos shown
// in it, until the workspace shows the filled book and has settled,
// against the same fill run alone, both in one round on 500 photos with their faces found. Each
// round runs the pair in turn, one first then the other, on fresh copies of the photos (new ids,
// so no preview kept from an earlier round helps either). The counters name the pair's times,
// their ratio and each one's peak resident growth.
#include "AutoFillBench.h"
#include "FillRounds.h"
#include "StartSupport.h"

#include "app/AsyncQueueManager.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "images/ImageManager.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "startscreen/ImagePickerWidget.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QStackedWidget>
#include <QThreadPool>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace {

std::unique_ptr<Project> projectOf(const QList<LinkInformation>& links)
{
    std::unique_ptr<Project> project = projectForFill(photos());
    project->setAutoFillList(links);
    return project;
}

double fillAlone(const QList<LinkInformation>& links, double* peakMb, double* cpu)
{
    ImageManager::cleanup();
    std::unique_ptr<Project> project = projectOf(links);
    settleDisk();
    const qint64 before = residentKb("VmRSS:");
    resetPeakResident();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    project->applyAutoFill(AutoFillPayload());
    runUntilSettled([] { return true; }, project.get());
    // A completed fill sets up the project's observations, and so its undo stack.
    if (!project->undoStack())
        qFatal("the fill did not complete");
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *cpu = cpuSeconds() - cpuBefore;
    *peakMb = double(residentKb("VmHWM:") - before) / 1024.0;
    return ms;
}

// The window's flow from the progress page on, as the main window runs it: the page fills the
// book, the screen slides away and the document manager opens the book in its workspace.
// Milliseconds from the start of the window's run to the end of its fill and to the workspace.
struct WindowSteps {
    double filled = 0.0;
    double opened = 0.0;
};

double fillInTheWindow(const QList<LinkInformation>& links, double* peakMb, int* placed, WindowSteps* steps,
                       double* cpu)
{
    MainWindow* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
    DocumentManager* manager = DocumentManager::instance();
    StartScreenWidget* screen = window->startScreenWidget();
    ImageManager::cleanup();
    Project* project = projectOf(links).release();
    screen->setCurrentPos(QPoint(0, 0));
    screen->show();
    screen->raise();
    auto* stack = new NavigationWidget(screen);
    stack->setGeometry(screen->rect());
    stack->show();
    // The picker with the photos chosen, its own loading done before Apply.
    auto* picker = new StartScreenImagePickerNavigationPage(screen, project, stack, nullptr, {});
    stack->push(picker, false);
    picker->picker()->autoFillPage()->setSelectedImages(links);
    runUntilSettled(
        [picker] { return picker->rightButton()->isEnabled(); },
        project);

    const qint64 before = residentKb("VmRSS:");
    resetPeakResident();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    bool opened = false;
    screen->start([screen, project, manager, &opened, &clock, steps] {
        steps->filled = double(clock.nsecsElapsed()) / 1e6;
        screen->hideWidget([screen, project, manager, &opened, &clock, steps] {
            screen->hide();
            manager->addDocument(project, false);
            screen->cleanup();
            opened = true;
            steps->opened = double(clock.nsecsElapsed()) / 1e6;
        });
    });
    // What Apply runs.
    picker->nextPage();
    runUntilSettled(
        [&] {
            return opened && manager->activeProject() == project
                   && window->projectWidgetStack()->currentWidget() == manager->drawingProjectWidget(project);
        },
        project);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    *cpu = cpuSeconds() - cpuBefore;
    *peakMb = double(residentKb("VmHWM:") - before) / 1024.0;
    *placed = placedPhotos(project);
    delete stack;
    project->setIsDirty(false);
    manager->onCloseCurrent();
    QCoreApplication::processEvents();
    return ms;
}

void fillInTheWindowAgainstAlone(benchmark::State& state)
{
    // The program's start, once: its window is up before the first round.
    static QTemporaryDir placeholderFolder;
    static const bool started = [] {
        // A small book open from the start, as a file handed to the program: the start then
        // opens it instead of the web start page, which the fill does not pass through.
        ProductManager::instance()->loadProducts();
        QString error;
        std::unique_ptr<Project> placeholder(Project::projectFromProduct(book(), true, &error));
        const QString path = placeholderFolder.filePath(QStringLiteral("open.tsv"));
        if (!placeholder || !placeholder->saveAs(path, &error))
            return false;
        placeholder.reset();
        DocumentManager::instance()->handleFileOpenRequest(path);
        if (!completeApplicationStart() || !DocumentManager::instance()->activeProject())
            return false;
        UserDefault::setShowManualModeHint(false);
        UserDefault::setShowAddToFavoritesHint(false);
        UserDefault::setNoLayoutFoundHint(false);
        UserDefault::setShowAutoLayoutHint(false);
        QWidget* window = DocumentManager::instance()->mainWindow();
        window->resize(1400, 900);
        window->show();
        QCoreApplication::processEvents();
        return true;
    }();
    if (!started) {
        state.SkipWithError("the program does not start");
        return;
    }
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir aloneCopies(QDir::temp().filePath(QStringLiteral("bench-window-XXXXXX")));
        QTemporaryDir windowCopies(QDir::temp().filePath(QStringLiteral("bench-window-XXXXXX")));
        const QList<LinkInformation> aloneLinks = freshCopies(photos().paths, 2 * round, aloneCopies);
        const QList<LinkInformation> windowLinks = freshCopies(photos().paths, 2 * round + 1, windowCopies);
        state.ResumeTiming();
        double alonePeak = 0.0;
        double windowPeak = 0.0;
        int placed = 0;
        WindowSteps steps;
        double aloneCpu = 0.0;
        double windowCpu = 0.0;
        double aloneMs = 0.0;
        double windowMs = 0.0;
        // Turn about, so that neither always runs on what the other left warm.
        if (round % 2 == 0) {
            aloneMs = fillAlone(aloneLinks, &alonePeak, &aloneCpu);
            windowMs = fillInTheWindow(windowLinks, &windowPeak, &placed, &steps, &windowCpu);
        } else {
            windowMs = fillInTheWindow(windowLinks, &windowPeak, &placed, &steps, &windowCpu);
            aloneMs = fillAlone(aloneLinks, &alonePeak, &aloneCpu);
        }
        std::printf("round %d: window %.0f ms (filled at %.0f, opened at %.0f), alone %.0f ms, %.2fx; CPU window "
                    "%.1f s, alone %.1f s, %.2fx; peak growth window %.0f MB, alone %.0f MB; %d photos placed\n",
                    round, windowMs, steps.filled, steps.opened, aloneMs, windowMs / aloneMs, windowCpu, aloneCpu,
                    windowCpu / aloneCpu, windowPeak, alonePeak, placed);
        std::fflush(stdout);
        state.counters["window ms"] = windowMs;
        state.counters["alone ms"] = aloneMs;
        state.counters["x"] = windowMs / aloneMs;
        state.counters["cpu x"] = windowCpu / aloneCpu;
        state.counters["window peak growth MB"] = windowPeak;
        state.counters["alone peak growth MB"] = alonePeak;
        state.counters["placed"] = double(placed);
        ++round;
    }
}

} // namespace

BENCHMARK(fillInTheWindowAgainstAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(2);

int main(int argc, char** argv)
{
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    // The window's start makes web views; their engine refuses root with its sandbox on.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return runBenchmarks<QApplication>(argc, argv, {});
}
