// One snapping step of a move on a sheet with 300 boxes (1,800 box lines and the sheet's six),
// against a plain loop that meets the same mapped lines with the same five item lines: the
// snapping's own work on top of the intersections should stay small.

#include "BenchSupport.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/GeometryChangeAction.h"
#include "edit/MagnetDefinition.h"
#include "edit/Magnetizer.h"
#include "edit/RectExtended.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kBoxes = 300;

struct Fixture {
    std::unique_ptr<Project> project;
    std::unique_ptr<GraphicsScene> scene;
    ItemGraphics* view = nullptr;
    std::unique_ptr<Magnetizer> magnetizer;
    RectExtended start;
    // Two displacements taken in turn, each bringing the box within range of other boxes' lines.
    QPointF displacements[2];

    Fixture()
        : project(std::make_unique<Project>())
    {
        UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
        project->setupCustomObservations();
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(426.0, 216.0), QRectF(3.0, 3.0, 420.0, 210.0));
        project->appendSheets({sheet});
        // 20 columns by 15 rows of boxes on a pitch that is not a whole number.
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new TextItem();
            box->init(QPointF(4.0 + (i % 20) * 20.7, 4.0 + (i / 20) * 13.9), QSizeF(15.3, 9.1));
            sheet->currentLayer()->appendItem(box);
        }
        auto* own = new TextItem();
        own->init(QPointF(150.0, 100.0), QSizeF(30.0, 20.0));
        sheet->currentLayer()->appendItem(own);
        project->unlockUndoStack();

        // Without a drawing view: the views only have to map, not to paint.
        scene = std::make_unique<GraphicsScene>(PaintContextEditor);
        scene->addItem(sheet->graphicsItem(scene.get()));
        view = dynamic_cast<ItemGraphics*>(own->graphicsItem(scene.get()));
        if (!view)
            std::abort();
        magnetizer = std::make_unique<Magnetizer>(view);
        if (magnetizer->magnetDefinition()->magneticLines(255).size() != 6 * kBoxes + 6)
            std::abort();
        start = RectExtended(QRectF(QPointF(0.0, 0.0), own->size()), view->geometryChangeConstraints(nullptr));
        displacements[0] = QPointF(12.3, 7.1);
        displacements[1] = QPointF(-33.2, 21.6);
    }
};

Fixture& fixture()
{
    // Never destroyed: its views must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void calculateMagnetsForAMove(benchmark::State& state)
{
    Fixture& f = fixture();
    int turn = 0;
    int snaps = 0;
    for (auto _ : state) {
        RectExtended rect = f.start;
        rect.change(GeometryChangeMove, 16, f.displacements[turn]);
        MagnetDefinition* definition = f.magnetizer->calculateMagnets(&rect, 16, GeometryChangeMove);
        snaps += definition->bestMagnet() ? 1 : 0;
        benchmark::DoNotOptimize(rect);
        turn = 1 - turn;
    }
    if (snaps == 0)
        state.SkipWithError("nothing snapped");
}

// The floor: every mapped line met by the five perpendicular lines of the moved box, the
// nearest meeting kept; no constraints, no second snap.
void plainIntersectionLoop(benchmark::State& state)
{
    Fixture& f = fixture();
    const QList<MagnetDefinition::Magnet*> magnets = f.magnetizer->magnetDefinition()->magneticLines(255);
    int turn = 0;
    int found = 0;
    for (auto _ : state) {
        const QRectF rect = f.start.translated(f.displacements[turn]);
        const QPointF points[] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(),
                                  rect.center()};
        double best = 2.5;
        const MagnetDefinition::Magnet* nearest = nullptr;
        for (const MagnetDefinition::Magnet* magnet : magnets) {
            for (const QPointF& point : points) {
                const QLineF itemLine = perpendicularThroughPoint(point, magnet->mappedLine);
                QPointF crossing;
                if (magnet->mappedLine.intersects(itemLine, &crossing) == QLineF::NoIntersection)
                    continue;
                const double distance = QLineF(crossing, point).length();
                if (distance < best) {
                    best = distance;
                    nearest = magnet;
                }
            }
        }
        found += nearest ? 1 : 0;
        benchmark::DoNotOptimize(nearest);
        turn = 1 - turn;
    }
    if (found == 0)
        state.SkipWithError("nothing found");
}

} // namespace

BENCHMARK(calculateMagnetsForAMove)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(plainIntersectionLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"calculateMagnetsForAMove", "plainIntersectionLoop",
          "snapping a move among 1,806 lines / plain intersections (goal 2)"}});
}
