// Rebuilding and laying out a thumbnail grid of 5,000 cells of mixed shapes with captions,
// against creating and placing as many plain rectangle items with a rectangle and a path child
// each: the grid's own work on top of the scene's should stay small.

#include "BenchSupport.h"

#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QApplication>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainterPath>

#include <memory>

namespace {

constexpr int kCells = 5000;

class ShapedCell : public GridDelegateItem
{
public:
    ShapedCell(int index, GridGraphics *grid, double ratio)
        : GridDelegateItem(index, grid)
        , mRatio(ratio)
    {
    }
    double gridAspectRatio() const override { return mRatio; }

private:
    double mRatio;
};

class Cells : public GridGraphicsDelegate
{
public:
    GridGraphics *grid = nullptr;

    int gridCount() const override { return kCells; }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override
    {
        static const double ratios[] = {1.5, 0.75, 1.0, 16.0 / 9.0, 0.5625};
        return new ShapedCell(index, grid, ratios[index % 5]);
    }
    QString gridCaptionForIndex(int index) const override
    {
        // Every third caption is too long for its column and is elided.
        if (index % 3 == 0)
            return QStringLiteral("Summer holiday at the lake, second week, picture %1").arg(index);
        return QStringLiteral("IMG_%1.jpg").arg(index, 4, 10, QLatin1Char('0'));
    }
};

struct Fixture {
    Cells cells;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;

    Fixture()
    {
        view.setScene(&scene);
        view.resize(1000, 800);
        grid = new GridGraphics(&view, &cells);
        cells.grid = grid;
        scene.addItem(grid);
        grid->setFeatures(false, false, true);
        grid->setPolicy(100, 6, 3, 1.0, -1);
        view.show();
        QCoreApplication::processEvents();
        grid->refresh(false);
        QCoreApplication::processEvents();
        if (grid->containers().size() != kCells)
            std::abort();
    }
};

Fixture &fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture *f = new Fixture;
    return *f;
}

void gridRebuild(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.grid->refresh(false);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void gridLayoutOnResize(benchmark::State &state)
{
    Fixture &f = fixture();
    int width = 1000;
    for (auto _ : state) {
        // Another column width every time, so every caption is laid out again.
        width = width == 1000 ? 1013 : 1000;
        f.view.resize(width, 800);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The floor: the items the grid makes per cell, created, placed and deleted by hand.
void plainItems(benchmark::State &state)
{
    Fixture &f = fixture();
    QPainterPath plate;
    plate.addRoundedRect(QRectF(-40, 5, 80, 20), 4, 4);
    for (auto _ : state) {
        auto *root = new QGraphicsRectItem;
        f.scene.addItem(root);
        for (int i = 0; i < kCells; ++i) {
            auto *item = new QGraphicsRectItem(root);
            item->setPos((i % 6) * 160.0, (i / 6) * 170.0);
            item->setRect(0, 0, 160, 170);
            auto *child = new QGraphicsRectItem(item);
            child->setPos(10, 10);
            child->setRect(0, 0, 140, 120);
            auto *path = new QGraphicsPathItem(plate, item);
            path->setPos(80, 140);
        }
        delete root;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(gridRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(gridLayoutOnResize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plainItems)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"gridRebuild", "plainItems", "refresh of a 5,000-cell grid / 5,000 plain items made (goal 3)"},
         {"gridLayoutOnResize", "plainItems", "layout of a 5,000-cell grid on resize / 5,000 plain items made (goal 2)"}});
}
