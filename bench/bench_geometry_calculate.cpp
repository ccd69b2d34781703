// The geometry panel's values computed from 300 selected items, against reading the position,
// size and rotation of the same items by name in a loop: the panel should cost at most four
// times that.

#include "BenchSupport.h"

#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/panels/GeometryPropertyWidget.h"

#include <QApplication>

#include <memory>

namespace {

constexpr int kItems = 300;

struct Fixture {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    QList<Item*> items;

    Fixture()
    {
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0));
        project->appendSheets({sheet});
        for (int i = 0; i < kItems; ++i) {
            auto* item = new ImageItem();
            item->init(QPointF(5.0 + (i % 30) * 14.0, 5.0 + (i / 30) * 28.0), QSizeF(12.0, 20.0));
            item->setRotation(double(i % 7));
            sheet->currentLayer()->appendItem(item);
            items << item;
        }
        project->unlockUndoStack();
    }
};

Fixture& fixture()
{
    static Fixture* f = new Fixture;
    return *f;
}

void calculateControlValues(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        GeometryPropertyWidget::GeometryControlProperties record;
        record.calculateControlValues(f.items);
        benchmark::DoNotOptimize(record.xFlag);
    }
}

// The floor: the three values the record starts from, read by name from every item.
void readGeometryByName(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        double sum = 0.0;
        for (Item* item : std::as_const(f.items)) {
            sum += item->property("pos").toPointF().x();
            sum += item->property("size").toSizeF().width();
            sum += item->property("rotation").toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(calculateControlValues)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(readGeometryByName)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"calculateControlValues", "readGeometryByName", "geometry values, 300 items / property reads (goal 4)"}});
}
