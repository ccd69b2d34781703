// The box style panel taking a selection of 200 image boxes, against reading the same style
// properties of the same boxes by name in a loop: the panel should cost at most three times that.

#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/styles/DefaultItemStyle.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QGraphicsItem>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kBoxes = 200;

// What the panel reads of every style.
const char* const kProperties[] = {"fillColor", "borderColor", "borderWidth", "opacity", "backgroundOpacity",
                                   "borderLineType", "shadowColor", "shadowOpacity", "shadowOffsetX",
                                   "shadowOffsetY", "shadowBlurRadius", "hasShadow", "shapeId", "stencilId"};

// The state both benchmarks share: the panel reads the boxes through record, while the floor reads
// the same boxes' styles directly from styles, in the order the boxes were made.
struct Fixture {
    std::unique_ptr<Project> project;
    DrawingProjectWidget* widget = nullptr;
    DefaultItemStyleWidget* panel = nullptr;
    DrawingProjectWidgetInfo record;
    QList<DefaultItemStyle*> styles;

    // The order matters: the boxes are on the sheet before their views are asked for, the views
    // are selected before record is refreshed, and record is complete before the panel takes it.
    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupUndoStack();
        project->setupCustomObservations();
        // Locked only while the sheet and its boxes are put in place, and unlocked before the
        // widget is made.
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        QList<Item*> boxes;
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new ImageItem();
            // Twenty boxes a row, 14 apart and 12 wide, so they never overlap. The last one, i =
            // 199, is in column 19 and row 9, at (271, 131), and ends at (283, 143), inside the
            // sheet's inner rectangle.
            box->init(QPointF(5.0 + (i % 20) * 14.0, 5.0 + (i / 20) * 14.0), QSizeF(12.0, 12.0));
            sheet->currentLayer()->appendItem(box);
            box->itemStyle()->setShapeId(QStringLiteral("basic_01.svg"));
            boxes << box;
            // The floor uses these pointers without a check, so each box's style has to be a
            // DefaultItemStyle; the cast gives null for another type.
            styles << qobject_cast<DefaultItemStyle*>(box->itemStyle());
        }
        project->unlockUndoStack();
        DocumentManager* manager = DocumentManager::instance();
        widget = new DrawingProjectWidget(project.get(), manager->mainWindow());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        manager->setActiveProject(project.get());
        GraphicsScene* scene = widget->graphicsScene();
        scene->setDisplayMode(DisplayModeSheet, true);
        for (Item* box : std::as_const(boxes)) {
            QGraphicsItem* view = box->graphicsItem(scene);
            if (!view)
                std::abort();
            // A scene lists only its own items as selected, so a view without a scene is added
            // before it is selected.
            if (!view->scene())
                scene->addItem(view);
            view->setSelected(true);
        }
        record.widget = widget;
        record.refresh();
        if (record.selection.selectedItems().size() != kBoxes)
            std::abort();
        panel = new DefaultItemStyleWidget(nullptr, false);
        panel->init(record);
        // One call ahead of the timing takes any first-time cost and shows that the panel edits
        // all 200 styles.
        panel->rowToMask(record);
        if (panel->editedStyles().size() != kBoxes)
            std::abort();
    }
};

// Whichever benchmark runs first builds the fixture, before its timed loop starts.
Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void panelRowToMask(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The selection stays the same between rounds, so this times the panel taking an unchanged
        // record again.
        f.panel->rowToMask(f.record);
        benchmark::DoNotOptimize(f.panel->editedStyles().size());
    }
}

// The floor: every property the panel shows, read by name from every style.
void readPropertiesByName(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        int differing = 0;
        for (const char* name : kProperties) {
            // An unknown name would give an invalid value for every style and count no difference,
            // so the names must match the style's properties.
            const QVariant first = f.styles.first()->property(name);
            // The first style is compared with itself as well: 14 names make 14 first reads and
            // 2,800 in this loop, 2,814 a round.
            for (DefaultItemStyle* style : std::as_const(f.styles)) {
                if (style->property(name) != first)
                    ++differing;
            }
        }
        // Using the count keeps the compiler from dropping the comparisons.
        benchmark::DoNotOptimize(differing);
    }
}

} // namespace

BENCHMARK(panelRowToMask)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(readPropertiesByName)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // With a goal of 3, property reads taking 500 µs would allow the panel 1,500 µs.
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"panelRowToMask", "readPropertiesByName", "box style panel, 200 image boxes / property reads (goal 3)"}});
}
