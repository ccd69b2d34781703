// Undo and redo of large steps: one macro of 2,000 property changes and one of 500 box removals,
// each against the same changes made directly while the undo stack is locked.

#include "BenchSupport.h"

#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"

#include <QList>
#include <QPointF>
#include <QUndoStack>

#include <memory>

namespace {

// Compares undoing and redoing one large macro with making such edits directly. Each benchmark
// builds a Fixture of its own, because it changes the project; the Fixture starts with all boxes
// in place and an empty undo stack. The undo benchmarks push one macro, check its number of
// children and then loop over undo and redo, so each pass ends in the state it began with. The
// direct ones lock the stack around their edits.
constexpr int kBoxes = 500;
// 500 boxes times 4 changes make the 2,000 children that undoRedoMoves checks for.
constexpr int kChangesPerBox = 4;

struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    // Keeps the boxes in their first order even while they are out of the layer, so index i means
    // the same box throughout.
    QList<Item*> boxes;

    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupUndoStack();
        project->setupCustomObservations();
        // Locked while the sheet is filled, so that the setup does not become undo steps.
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new Item();
            box->init(start(i), QSizeF(14.0, 12.0));
            sheet->currentLayer()->appendItem(box);
            boxes << box;
        }
        project->unlockUndoStack();
        // Starts from an empty stack, so the macro pushed next is its one command.
        project->undoStack()->clear();
    }

    // A grid of 25 columns and 20 rows: box 27 is in column 2 and row 1, at (28, 14.5).
    static QPointF start(int i) { return QPointF(5.0 + (i % 25) * 11.5, 5.0 + (i / 25) * 9.5); }
    // The box's position after the change-th of its changes.
    static QPointF moved(int i, int change) { return start(i) + QPointF(change + 1, 0.5 * (change + 1)); }

    // Every box moved kChangesPerBox times, as one step.
    void pushMoves()
    {
        project->beginMacro(QStringLiteral("moves"));
        // The boxes are the inner loop, so neighbouring changes belong to different boxes. Each
        // change has a new target, so none repeats the current position: box 0 goes from (5, 5) to
        // (6, 5.5) and ends at (9, 7).
        for (int change = 0; change < kChangesPerBox; ++change) {
            for (int i = 0; i < kBoxes; ++i)
                boxes.at(i)->setPos(moved(i, change));
        }
        project->endMacro();
    }

    void pushRemovals()
    {
        Layer* layer = sheet->currentLayer();
        project->beginMacro(QStringLiteral("removals"));
        for (Item* box : std::as_const(boxes))
            layer->removeItem(box);
        project->endMacro();
    }
};

void undoRedoMoves(benchmark::State& state)
{
    Fixture fixture;
    fixture.pushMoves();
    QUndoStack* stack = fixture.project->undoStack();
    // index() is one past the last command done, so index() - 1 is the macro just pushed. The
    // count shows that no changes were merged or dropped.
    if (stack->command(stack->index() - 1)->childCount() != kBoxes * kChangesPerBox) {
        state.SkipWithError("the moves are not one step of single changes");
        return;
    }
    for (auto _ : state) {
        stack->undo();
        stack->redo();
    }
    benchmark::DoNotOptimize(fixture.boxes.first()->pos());
}

// The floor: the same changes backwards and forwards again, straight on the boxes.
void directMoves(benchmark::State& state)
{
    Fixture fixture;
    fixture.project->lockUndoStack();
    for (auto _ : state) {
        // Undoing a change lands on the position before it, so the targets are changes 2, 1 and 0
        // and then the start, for which -1 stands. Box 0 goes through (8, 6.5), (7, 6) and (6,
        // 5.5) to (5, 5). Boxes run backwards too, the reverse of pushMoves.
        for (int change = kChangesPerBox - 2; change >= -1; --change) {
            for (int i = kBoxes - 1; i >= 0; --i)
                fixture.boxes.at(i)->setPos(change < 0 ? Fixture::start(i) : Fixture::moved(i, change));
        }
        for (int change = 0; change < kChangesPerBox; ++change) {
            for (int i = 0; i < kBoxes; ++i)
                fixture.boxes.at(i)->setPos(Fixture::moved(i, change));
        }
    }
    fixture.project->unlockUndoStack();
    benchmark::DoNotOptimize(fixture.boxes.first()->pos());
}

void undoRedoRemovals(benchmark::State& state)
{
    Fixture fixture;
    fixture.pushRemovals();
    QUndoStack* stack = fixture.project->undoStack();
    if (stack->command(stack->index() - 1)->childCount() != kBoxes) {
        state.SkipWithError("the removals are not one step of single removals");
        return;
    }
    for (auto _ : state) {
        stack->undo();
        stack->redo();
    }
    benchmark::DoNotOptimize(fixture.sheet->currentLayer()->items().size());
}

// The floor: the boxes put back at their places and taken out again, straight on the layer.
void directRemovals(benchmark::State& state)
{
    Fixture fixture;
    Layer* layer = fixture.sheet->currentLayer();
    fixture.project->lockUndoStack();
    // Empties the layer before the loop, so each pass begins where an undo of the removals would:
    // with the boxes out.
    for (Item* box : std::as_const(fixture.boxes))
        layer->removeItem(box);
    for (auto _ : state) {
        // Ascending order keeps each index valid: box i goes in when the layer holds exactly i
        // boxes.
        for (int i = 0; i < kBoxes; ++i)
            layer->insertItem(i, fixture.boxes.at(i));
        for (Item* box : std::as_const(fixture.boxes))
            layer->removeItem(box);
    }
    // The boxes are out of the tree: put them back so the project deletes them.
    for (int i = 0; i < kBoxes; ++i)
        layer->insertItem(i, fixture.boxes.at(i));
    // Unlocked after the boxes are back, so that these insertions are not recorded either.
    fixture.project->unlockUndoStack();
    benchmark::DoNotOptimize(layer->items().size());
}

} // namespace

BENCHMARK(undoRedoMoves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(directMoves)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(undoRedoRemovals)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(directRemovals)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"undoRedoMoves", "directMoves", "undo+redo of 2,000 property changes / direct (goal 1.2)"},
                          {"undoRedoRemovals", "directRemovals", "undo+redo of 500 box removals / direct (goal 1.2)"}});
}
