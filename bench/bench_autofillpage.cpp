// The automatic filling of a 24-sheet book through the start screen's progress widget against
// the same filling alone, in pairs: each round fills the book both ways, in turn one first then the
// other, on fresh copies of the photos. One untimed round first takes what only the process's
// first fill pays (styles, fonts, the first scene drawn). Either side ends once its fill and all
// the work it started have ended. The counters name the pair's times and their ratio.

#include "BenchSupport.h"
#include "FillRounds.h"

#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "images/ImagePreviewCache.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/AutoFillPayload.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "startscreen/AutoFillWidget.h"

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSheets = 24;
constexpr int kPhotoCount = 72;

const QStringList& photoPaths()
{
    static QTemporaryDir folder;
    static const QStringList paths = [] {
        QStringList made;
        for (int i = 0; i < kPhotoCount; ++i) {
            QImage image(i % 3 ? QSize(1200, 800) : QSize(800, 1200), QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 23) % 360, 180, 210));
            const QString path = QDir(folder.path()).filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            if (!image.save(path, "JPG", 85))
                qFatal("cannot write the photos");
            made << path;
        }
        return made;
    }();
    return paths;
}

std::unique_ptr<Project> bookOf24Sheets(const QList<LinkInformation>& links)
{
    ProductManager::instance()->loadProducts();
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    Project* templ = product ? ThemePackManager::instance()->masterThemePackProjectForProduct(product) : nullptr;
    if (!templ)
        qFatal("no book or no master pack");
    // Two pages a double sheet, the covers their own.
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(product, templ, true, 2 * (kSheets - 2), -1, nullptr, nullptr));
    if (!project)
        qFatal("cannot create the project");
    project->setAutoFillList(links);
    project->setAutoLayoutActive(true);
    return project;
}

// Until the fill's end and the previews it left to make are made; polled every millisecond, so
// the end is met within one.
void runToTheEnd(const std::function<bool()>& done, const Project* project)
{
    runUntilSettled(done, project, 1, 1);
    ImagePreviewCache::instance()->waitForDone();
}

// Milliseconds of one side on a fresh book: from the start of the fill to the end it waits for.
double timed(const QList<LinkInformation>& links, const std::function<bool(Project*)>& fill)
{
    ImageManager::cleanup();
    std::unique_ptr<Project> project = bookOf24Sheets(links);
    settleDisk();
    QElapsedTimer clock;
    clock.start();
    const bool succeeded = fill(project.get());
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    // A completed fill sets up the project's observations, and so its undo stack.
    if (!succeeded || !project->undoStack())
        qFatal("the fill did not complete");
    runUntilSettled([] { return true; }, project.get());
    return ms;
}

double fillAlone(const QList<LinkInformation>& links)
{
    return timed(links, [](Project* project) {
        project->applyAutoFill(AutoFillPayload());
        runToTheEnd([] { return true; }, project);
        return true;
    });
}

// The same through the widget, from its making (which starts the fill) to its end.
double fillThroughThePage(const QList<LinkInformation>& links)
{
    return timed(links, [](Project* project) {
        bool done = false;
        bool succeeded = false;
        AutoFillWidget widget(project);
        widget.resize(900, 600);
        widget.show();
        QObject::connect(&widget, &AutoFillWidget::finished, [&](bool success, bool) {
            done = true;
            succeeded = success;
        });
        runToTheEnd([&done] { return done; }, project);
        return succeeded;
    });
}

// Both sides on fresh copies, in the order the round's number gives; answers the page's time.
double pair(int round, double* aloneMs)
{
    QTemporaryDir aloneCopies;
    QTemporaryDir pageCopies;
    const QList<LinkInformation> aloneLinks = freshCopies(photoPaths(), 2 * round, aloneCopies);
    const QList<LinkInformation> pageLinks = freshCopies(photoPaths(), 2 * round + 1, pageCopies);
    double pageMs = 0.0;
    if (round % 2 == 0) {
        *aloneMs = fillAlone(aloneLinks);
        pageMs = fillThroughThePage(pageLinks);
    } else {
        pageMs = fillThroughThePage(pageLinks);
        *aloneMs = fillAlone(aloneLinks);
    }
    return pageMs;
}

void fillThroughThePageAgainstAlone(benchmark::State& state)
{
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    static int round = 0;
    if (round == 0) {
        double warmUp = 0.0;
        pair(round++, &warmUp);
    }
    for (auto _ : state) {
        double aloneMs = 0.0;
        const double pageMs = pair(round, &aloneMs);
        state.SetIterationTime(pageMs / 1e3);
        std::printf("round %d: page %.1f ms, alone %.1f ms, %.2fx\n", round, pageMs, aloneMs, pageMs / aloneMs);
        std::fflush(stdout);
        state.counters["page ms"] = pageMs;
        state.counters["alone ms"] = aloneMs;
        state.counters["x"] = pageMs / aloneMs;
        ++round;
    }
}

} // namespace

// The goal: the median x at most 1.2.
BENCHMARK(fillThroughThePageAgainstAlone)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(10);

int main(int argc, char** argv)
{
    // Previews go to a cache folder of the run's own.
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    return runBenchmarks<QApplication>(argc, argv, {});
}
