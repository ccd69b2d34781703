// The main road of a book, in one process: 500 photos filled into a 100-sheet book with their
// faces found, the project saved, opened again and rendered as print files the way the order
// wizard renders them. Against the floor of the fill: the same photos hashed, decoded at scan
// size and scanned by two detection passes per cascade, on all cores. Both are measured in the
// same round and the ratio is its counter.
#include "AutoFillBench.h"
#include "PdfRenderReceiver.h"

#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "model/catalogue/Product.h"
#include "model/persistence/Document.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfRenderInfo.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

constexpr int kSheets = 100;

Product* bookOfHundredSheets()
{
    static Product* product = bookWithPages(2 * kSheets);
    return product;
}

double millisecondsSince(QElapsedTimer& clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

void fillSaveOpenRender(benchmark::State& state)
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    const QDir folder(photos().folder.path());
    bookOfHundredSheets();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        state.counters["passes"] = double(hashAndScanAllPhotos(photos()));
        const double floorMs = millisecondsSince(clock);

        ImageManager::cleanup();
        std::unique_ptr<Project> project = projectForFill(photos(), bookOfHundredSheets());
        const QString path = folder.filePath(QStringLiteral("mainroad.tsv"));
        const QString printFolder = folder.filePath(QStringLiteral("print"));
        QFile::remove(path);
        QDir(printFolder).removeRecursively();
        QDir().mkpath(printFolder);
        clock.restart();

        if (!fill(project.get())) {
            state.SkipWithError("the fill did not complete");
            break;
        }
        const double fillMs = millisecondsSince(clock);
        report(state, project.get());
        clock.restart();

        QString error;
        if (!project->saveAs(path, &error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        project.reset();
        const double saveMs = millisecondsSince(clock);

        std::unique_ptr<Document> document(Document::createFromFile(path, &error));
        Project* reopened = document ? Document::toProject(document.get()) : nullptr;
        if (!reopened) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        const double openMs = millisecondsSince(clock);
        state.counters["reopened_sheets"] = double(reopened->sheets().size());
        clock.restart();

        if (!renderPrintFiles(reopened, printFolder)) {
            state.SkipWithError("the print render failed");
            break;
        }
        const double renderMs = millisecondsSince(clock);
        document.reset();

        const double roadMs = fillMs + saveMs + openMs + renderMs;
        state.SetIterationTime(roadMs / 1e3);
        state.counters["floor_ms"] = floorMs;
        state.counters["fill_ms"] = fillMs;
        state.counters["save_ms"] = saveMs;
        state.counters["open_ms"] = openMs;
        state.counters["render_ms"] = renderMs;
        state.counters["print_files"] = double(QDir(printFolder).entryList(QDir::Files).size());
        state.counters["ratio"] = roadMs / floorMs;
        std::printf("main road %.0f ms (fill %.0f, save %.0f, open %.0f, print render %.0f) / floor %.0f ms = %.2fx "
                    "(goal 1.5)\n",
                    roadMs, fillMs, saveMs, openMs, renderMs, floorMs, roadMs / floorMs);
        std::fflush(stdout);
    }
}

} // namespace

// One round: the road and its floor are measured in it, one after the other.
BENCHMARK(fillSaveOpenRender)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    std::printf("The photos are %dx%d, not 12 MP, to keep the run within minutes.\n", kPhotoSize.width(),
                kPhotoSize.height());
    return runBenchmarks<QApplication>(argc, argv, {});
}
