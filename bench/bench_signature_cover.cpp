// The open-spine cover preview of a signature book: both covers rendered at 3840 x 2160, the
// spread composed and handed to the overlay, against the two cover renders alone (goal: at most
// 1.2 times).

#include "BenchSupport.h"

#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

#include <memory>

namespace {

const QSizeF kRenderSize(3840, 2160);

// Takes the first catalogue product of type SignatureFlat and makes a project from it. The result
// is null when the catalogue holds none or the project cannot be made; the error text is dropped,
// so callers learn only that there is no book.
std::unique_ptr<Project> signatureBook()
{
    ProductManager::instance()->loadProducts();
    for (Product* product : ProductManager::instance()->products()) {
        if (product && product->productType() == Product::SignatureFlat) {
            QString error;
            return std::unique_ptr<Project>(Project::projectFromProduct(product, false, &error));
        }
    }
    return nullptr;
}

// Builds the project on the first call and keeps it, null included, so the catalogue is searched
// once and both benchmarks work on the same book. The static keeps ownership.
Project* book()
{
    static std::unique_ptr<Project> project = signatureBook();
    return project.get();
}

void coverPreviewSpread(benchmark::State& state)
{
    // Fetched before the loop, so loading the catalogue and making the project stay out of the
    // timing.
    Project* project = book();
    if (!project || project->sheets().isEmpty()) {
        state.SkipWithError("no signature book in the catalogue");
        return;
    }
    for (auto _ : state) {
        // A new overlay for each pass, so making and destroying it count too.
        SignatureCoverPreviewOverlayWidget overlay(project, nullptr);
        overlay.onFullyShown();
        // The pass ends only once the overlay's image is there. WaitForMoreEvents sleeps while
        // nothing is pending instead of spinning.
        while (overlay.imageWidget()->pixmap().isNull())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(overlay.imageWidget()->pixmap().cacheKey());
    }
}

void twoCoverRenders(benchmark::State& state)
{
    Project* project = book();
    if (!project || project->sheets().isEmpty()) {
        state.SkipWithError("no signature book in the catalogue");
        return;
    }
    for (auto _ : state) {
        // first() and last() need a non-empty list, which the check above ensures.
        const QImage front = project->sheets().first()->createThumbnail(kRenderSize, PaintContextThumbnail);
        const QImage back = project->sheets().last()->createThumbnail(kRenderSize, PaintContextThumbnail);
        benchmark::DoNotOptimize(front.constBits());
        benchmark::DoNotOptimize(back.constBits());
    }
}

} // namespace

// Wall time, because time spent asleep in the event loop would be absent from CPU time.
BENCHMARK(coverPreviewSpread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(twoCoverRenders)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"coverPreviewSpread", "twoCoverRenders",
          "cover preview spread / two cover renders at 3840 x 2160 (goal 1.2)"}});
}
