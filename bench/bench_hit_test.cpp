// The editor's hit test over a sheet of 500 item views, against the scene's own item query at the
// same points with the same rule (current layer, higher item z and parents win) and transform.

#include "BenchSupport.h"
#include "BoxSheetFixture.h"

#include <QApplication>

namespace {

using boxsheet::Fixture;
using boxsheet::fixture;

void itemGraphicsAtPos(benchmark::State& state)
{
    Fixture& f = fixture();
    GraphicsScene* scene = f.view->graphicsScene();
    int turn = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found += scene->itemGraphicsAtPos(f.points[turn]) ? 1 : 0;
        turn = 1 - turn;
    }
    if (found == 0)
        state.SkipWithError("nothing hit");
}

// The floor: the toolkit's query at the same point with the same rule, written out inline.
void sceneItemsWithTheRule(benchmark::State& state)
{
    Fixture& f = fixture();
    GraphicsScene* scene = f.view->graphicsScene();
    int turn = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const QList<QGraphicsItem*> hit = scene->items(f.points[turn], Qt::IntersectsItemShape, Qt::DescendingOrder,
                                                       f.view->viewportTransform());
        ItemGraphics* candidate = nullptr;
        for (QGraphicsItem* item : hit) {
            auto* view = dynamic_cast<ItemGraphics*>(item);
            const Item* model = view ? view->item() : nullptr;
            const Layer* layer = model ? model->layer() : nullptr;
            if (!layer || layer->type() != Layer::CurrentLayer)
                continue;
            if (!candidate || model->zValue() > candidate->item()->zValue() || view->isAncestorOf(candidate))
                candidate = view;
        }
        found += candidate ? 1 : 0;
        benchmark::DoNotOptimize(candidate);
        turn = 1 - turn;
    }
    if (found == 0)
        state.SkipWithError("nothing found");
}

} // namespace

BENCHMARK(itemGraphicsAtPos)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(sceneItemsWithTheRule)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"itemGraphicsAtPos", "sceneItemsWithTheRule",
          "hit test over 500 item views / scene query with the rule (goal 1.2)"}});
}
