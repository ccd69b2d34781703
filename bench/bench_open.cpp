// Opening a project with one sheet of 100,000 image boxes against one of 10,000: reading the
// document and setting up its observations should grow in proportion to the boxes, about ten
// times, not with their square.
#include "BenchSupport.h"

#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"

#include <QPointF>
#include <QSizeF>

#include <cstdlib>
#include <memory>

namespace {

// The saved document of a book with one sheet holding the given number of boxes.
QByteArray savedBook(int boxes)
{
    static const bool loaded = [] {
        ProductManager::instance()->loadProducts();
        return true;
    }();
    Q_UNUSED(loaded);
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    if (!product)
        std::abort();
    Project project;
    project.setProduct(product);
    auto* sheet = new Sheet();
    const QSizeF size(600, 300);
    sheet->init(Sheet::DoublePage, size, QRectF(QPointF(), size));
    project.lockUndoStack();
    project.appendSheets({sheet});
    for (int i = 0; i < boxes; ++i) {
        auto* box = new ImageItem();
        box->init(QPointF(10.0 + (i % 50) * 11.0, 10.0 + (i / 50 % 25) * 11.0), QSizeF(10, 10));
        sheet->currentLayer()->appendItem(box);
    }
    project.unlockUndoStack();
    QByteArray data;
    project.saveToData(data, Storable::SaveModeDocument);
    return data;
}

const QByteArray& savedBookOf(int boxes)
{
    static const QByteArray small = savedBook(10000);
    static const QByteArray large = savedBook(100000);
    return boxes == 10000 ? small : large;
}

void openBook(benchmark::State& state, int boxes)
{
    const QByteArray& data = savedBookOf(boxes);
    for (auto _ : state) {
        auto project = std::make_unique<Project>();
        if (!project->initFromData(data, Storable::SaveModeDocument)) {
            state.SkipWithError("the saved book does not read back");
            break;
        }
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

void open100000Boxes(benchmark::State& state)
{
    openBook(state, 100000);
}

void open10000Boxes(benchmark::State& state)
{
    openBook(state, 10000);
}

} // namespace

BENCHMARK(open100000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(open10000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {{"open100000Boxes", "open10000Boxes", "open of 100,000 boxes / 10,000 boxes"}});
}
