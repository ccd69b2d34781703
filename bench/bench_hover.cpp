// One hover calculation over a sheet of 500 item views, against the scene's own hit test at the
// same point with the same selection rule: the actor's work on top of the scene's should stay small.

#include "BenchSupport.h"
#include "BoxSheetFixture.h"

#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/HoverActor.h"
#include "view/actors/HoverGraphics.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QMetaObject>

#include <cstdlib>
#include <memory>

namespace {

using boxsheet::Fixture;
using boxsheet::fixture;

void hoverCalculation(benchmark::State& state)
{
    Fixture& f = fixture();
    HoverActor* actor = f.view->graphicsScene()->hoverActor();
    int turn = 0;
    for (auto _ : state) {
        // The slot is found by its name and argument type at run time, so renaming it still
        // compiles. The direct connection runs it inside this call, which puts its whole cost in
        // the measured time.
        QMetaObject::invokeMethod(actor, "onCalculateHover", Qt::DirectConnection, Q_ARG(QPointF, f.points[turn]));
        // Switches between points 0 and 1, so consecutive rounds use different entries.
        turn = 1 - turn;
    }
    // Looks at the state left by the last round; an empty hover list turns the result into an
    // error.
    if (actor->hoverItems().isEmpty())
        state.SkipWithError("nothing hovered");
}

// The floor: the scene's hit test at the same point and the same rule, without telling anyone.
void sceneItemsWithTheRule(benchmark::State& state)
{
    Fixture& f = fixture();
    GraphicsScene* scene = f.view->graphicsScene();
    int turn = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const QPointF at = f.points[turn];
        // Descending order puts the topmost item first, which the taken flag below relies on.
        // Matching is by bounding rectangle, not by exact shape.
        const QList<QGraphicsItem*> candidates =
            scene->items(at, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder, f.view->viewportTransform());
        QList<HoverGraphics*> list;
        bool taken = false;
        for (QGraphicsItem* item : candidates) {
            auto* hover = dynamic_cast<HoverGraphics*>(item);
            if (!hover)
                continue;
            if (dynamic_cast<ItemGraphics*>(item)) {
                // Groups are passed over before the flag is touched, so a group on top does not
                // use up the place of the item beneath it.
                if (dynamic_cast<ItemGroupGraphics*>(item))
                    continue;
                // The first item view that is no group is always listed; those below it must pass
                // the test that follows.
                if (!taken) {
                    taken = true;
                    list.append(hover);
                    continue;
                }
                const QRectF bounds = item->boundingRect();
                // A 5 x 5 square at the top right in the item's own coordinates: bounds of 100 x
                // 60 at the origin give x 95 to 100 and y 0 to 5. The scene point is therefore
                // mapped into the item before the test.
                const QRectF corner(bounds.x() + bounds.width() - 5.0, bounds.y(), 5.0, 5.0);
                if (item->isSelected() || corner.contains(item->mapFromScene(at)))
                    list.append(hover);
                continue;
            }
            // Hover graphics that are not item views are listed whatever lies above them.
            list.append(hover);
        }
        found += list.size();
        benchmark::DoNotOptimize(list);
        turn = 1 - turn;
    }
    if (found == 0)
        state.SkipWithError("nothing found");
}

} // namespace

BENCHMARK(hoverCalculation)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(sceneItemsWithTheRule)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The fixture holds a view, and Qt widgets need a QApplication, hence the template argument.
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"hoverCalculation", "sceneItemsWithTheRule",
          "hover over 500 item views / scene hit test with the rule (goal 1.5)"}});
}
