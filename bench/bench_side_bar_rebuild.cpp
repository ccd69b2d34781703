// The Details side bar's rebuild with 200 selected image boxes and every panel already made,
// against refreshing the selection record and asking the chosen panels for their rows directly:
// the column around them should cost at most half as much again.

#include "BenchSupport.h"
#include "SelectedItemsFixture.h"

#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/PropertyWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QMetaObject>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kBoxes = 200;

struct Fixture : SelectedItemsFixture {
    SensitiveSideBar* bar = nullptr;
    QList<PropertyWidget*> chosen;

    Fixture()
        : SelectedItemsFixture([](Layer* layer) {
            QList<Item*> boxes;
            for (int i = 0; i < kBoxes; ++i) {
                auto* box = new ImageItem();
                box->init(QPointF(5.0 + (i % 20) * 14.0, 5.0 + (i / 20) * 14.0), QSizeF(12.0, 12.0));
                layer->appendItem(box);
                boxes << box;
            }
            return boxes;
        })
    {
        bar = widget->sensitiveSideBar();
        DrawingProjectWidgetInfo record = info();
        if (record.selection.selectedItems().size() != kBoxes)
            std::abort();
        // Every panel class made once, as a long session leaves the cache.
        for (const QString& name : SensitiveSideBar::registeredPanelClasses())
            bar->widgetForClassName(name, record);
        rebuild();
        chosen = bar->shownPanels();
        if (chosen.isEmpty())
            std::abort();
    }

    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo record;
        record.widget = widget;
        record.refresh();
        return record;
    }
    void rebuild() const { QMetaObject::invokeMethod(bar, "onTimerTimeOut", Qt::DirectConnection); }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void sideBarRebuild(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.rebuild();
        // The replaced column is deleted later, as in the running program.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        benchmark::DoNotOptimize(f.bar->shownPanels().size());
    }
}

// The floor: the record refreshed and the chosen panels asked for their rows.
void refreshAndRowToMask(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const DrawingProjectWidgetInfo record = f.info();
        for (PropertyWidget* panel : std::as_const(f.chosen))
            panel->rowToMask(record);
        benchmark::DoNotOptimize(record.selection.objects.size());
    }
}

} // namespace

BENCHMARK(sideBarRebuild)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(refreshAndRowToMask)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"sideBarRebuild", "refreshAndRowToMask", "side bar rebuild, 200 image boxes / refresh and rows (goal 1.5)"}});
}
