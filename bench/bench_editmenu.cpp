// The Edit menu's update with 500 boxes selected in sheet display, against refreshing the same
// workspace record once: the update should cost little more than that refresh. And building the
// context menu from the Edit menu's entries, against filling a menu with as many plain actions.

#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/Menu.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

// Sets up a project with 500 selected image boxes and times two pairs of loops on it. The first
// pair sets the action handler's Edit menu update against one refresh of a workspace record. The
// second sets a context menu made from the Edit menu's actions against a menu of plain actions of
// the same number. The handler is reached through the DocumentManager, so the fixture must have
// made its project the active one before any loop runs.
constexpr int kBoxes = 500;

// The steps build on each other: the sheet and boxes come first, then the workspace widget for the
// project, then the display mode, and last the selection, which needs the scene's graphics items.
struct Fixture {
    std::unique_ptr<Project> project;
    DrawingProjectWidget* widget = nullptr;

    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupUndoStack();
        project->setupCustomObservations();
        // The undo stack stays locked while the sheet and its boxes are put together.
        project->lockUndoStack();
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        QList<Item*> boxes;
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new ImageItem();
            // Twenty-five boxes to a row, twenty rows. Box 27 is in column 2 of row 1, at (28,
            // 14.5). The boxes are larger than the pitch of 11.5 by 9.5, so neighbours overlap by
            // 2.5 each way; the last one ends at (295, 197.5), inside the 300 by 200 sheet.
            box->init(QPointF(5.0 + (i % 25) * 11.5, 5.0 + (i / 25) * 9.5), QSizeF(14.0, 12.0));
            sheet->currentLayer()->appendItem(box);
            boxes << box;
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
            // An item that already belongs to the scene must not be added again, as Qt warns about
            // it.
            if (!view->scene())
                scene->addItem(view);
            view->setSelected(true);
        }
        DrawingProjectWidgetInfo record;
        record.widget = widget;
        record.refresh();
        // Checks that the whole selection reaches the record; with fewer boxes the timings would
        // not stand for 500.
        if (record.selection.selectedItems().size() != kBoxes)
            std::abort();
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void updateEditMenu(benchmark::State& state)
{
    fixture();
    ActionHandler* handler = DocumentManager::instance()->actionHandler();
    for (auto _ : state)
        handler->updateEditMenu();
}

// The floor: the one refresh of the workspace record that the update needs.
void refreshWorkspaceRecord(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new record each round, so no round can profit from what an earlier refresh left in it.
        DrawingProjectWidgetInfo record;
        record.widget = f.widget;
        record.refresh();
        benchmark::DoNotOptimize(record.selection.flags);
    }
}

void buildContextMenu(benchmark::State& state)
{
    fixture();
    ActionHandler* handler = DocumentManager::instance()->actionHandler();
    // The menu is brought up to date once before its actions are listed, so the loop times only
    // the building of the context menu.
    handler->updateEditMenu();
    const QList<QAction*> entries = handler->editMenu()->actions();
    for (auto _ : state) {
        // The menu is created and destroyed inside the clock, here and in fillPlainMenu, so that
        // cost weighs equally on both sides.
        Menu menu;
        handler->contextMenuActionHelper(&menu, entries);
        benchmark::DoNotOptimize(menu.actions().size());
    }
}

// The floor: a menu filled with as many plain actions.
void fillPlainMenu(benchmark::State& state)
{
    fixture();
    // Taken from the real Edit menu, so the floor follows when entries are added or removed.
    const int count = int(DocumentManager::instance()->actionHandler()->editMenu()->actions().size());
    QList<QAction*> plain;
    QObject owner;
    // The actions belong to owner, not to the menus, since addAction takes no ownership. They
    // therefore survive each menu and can be added again in the next round.
    for (int i = 0; i < count; ++i)
        plain << new QAction(QStringLiteral("entry"), &owner);
    for (auto _ : state) {
        Menu menu;
        for (QAction* action : std::as_const(plain))
            menu.addAction(action);
        benchmark::DoNotOptimize(menu.actions().size());
    }
}

} // namespace

BENCHMARK(updateEditMenu)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(refreshWorkspaceRecord)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(buildContextMenu)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(fillPlainMenu)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The names must match the registered functions, as each row picks its measured loop and its
    // floor by them.
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"updateEditMenu", "refreshWorkspaceRecord", "Edit menu update, 500 boxes selected / record refresh (goal 1.5)"},
         {"buildContextMenu", "fillPlainMenu", "context menu from the Edit menu / plain menu (goal 2)"}});
}
