// The automatic filling of a 24-sheet book through the start screen's progress widget against
// the same filling without it, in one run.

#include "BenchSupport.h"
#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/AutoFillPayload.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "sources/LinkInformation.h"
#include "startscreen/AutoFillWidget.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

constexpr int kSheets = 24;
constexpr int kPhotoCount = 72;

const QList<LinkInformation>& photos()
{
    static QTemporaryDir folder;
    static const QList<LinkInformation> links = [] {
        QList<LinkInformation> made;
        for (int i = 0; i < kPhotoCount; ++i) {
            QImage image(i % 3 ? QSize(1200, 800) : QSize(800, 1200), QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 23) % 360, 180, 210));
            const QString path = QDir(folder.path()).filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            if (!image.save(path, "JPG", 85))
                qFatal("cannot write the photos");
            made << LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)};
        }
        return made;
    }();
    return links;
}

std::unique_ptr<Project> bookOf24Sheets()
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
    project->setAutoFillList(photos());
    project->setAutoLayoutActive(true);
    return project;
}

void waitForJobs(Project* project)
{
    while (!project->watcher()->runners().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void fillWithoutThePage(benchmark::State& state)
{
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Project> project = bookOf24Sheets();
        state.ResumeTiming();
        project->applyAutoFill(AutoFillPayload());
        waitForJobs(project.get());
    }
}

void fillThroughThePage(benchmark::State& state)
{
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Project> project = bookOf24Sheets();
        state.ResumeTiming();
        bool done = false;
        {
            AutoFillWidget widget(project.get());
            widget.resize(900, 600);
            widget.show();
            QObject::connect(&widget, &AutoFillWidget::finished, [&done] { done = true; });
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        waitForJobs(project.get());
    }
}

} // namespace

BENCHMARK(fillThroughThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(fillWithoutThePage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"fillThroughThePage", "fillWithoutThePage", "24-sheet book filled through the progress widget / alone (goal 1.2)"}});
}
