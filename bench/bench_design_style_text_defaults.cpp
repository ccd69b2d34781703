// The design panel passing a new font family into 400 text boxes that follow the design style,
// against writing the same 400 documents' prepared HTML: the panel should cost at most half as
// much again.

#include "BenchSupport.h"
#include "SelectedItemsFixture.h"

#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Layer.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/ProjectDesignStyleWidget.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QUndoStack>

#include <cstdlib>

namespace {

// Lays out 400 captioned text boxes in a project with a design style, then times two ways of
// giving them all another font family. One goes through the panel's updateTextItems, the other
// hands each box HTML that the fixture prepared for that family. Both loops use the same fixture,
// switch between the two families each round, and clear the undo stack off the clock.
constexpr int kBoxes = 400;
const QStringList kFamilies{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};

struct Fixture : SelectedItemsFixture {
    ProjectDesignStyleWidget* panel = nullptr;
    QList<TextItem*> boxes;
    // Per family, the HTML each box ends with.
    QList<QStringList> prepared;

    Fixture()
        : SelectedItemsFixture([](Layer* layer) {
            // This runs while the base is being built, before panel, boxes and prepared exist, so
            // it captures nothing and only returns the items it made.
            QList<Item*> made;
            for (int i = 0; i < kBoxes; ++i) {
                auto* box = new TextItem();
                // Twenty boxes to a row, on a pitch of 20 by 14 that leaves a gap of 1 around the
                // 19 by 13 boxes. Box 21 lands in column 1 of row 1, at (25, 19).
                box->init(QPointF(5.0 + (i % 20) * 20.0, 5.0 + (i / 20) * 14.0), QSizeF(19.0, 13.0));
                layer->appendItem(box);
                box->setHtmlStringNoUndo(QStringLiteral("<p>A short caption %1</p>").arg(i));
                made << box;
            }
            return made;
        })
    {
        project->setDesignStyle(new ProjectDesignStyle(project.get()));
        GraphicsScene* scene = widget->graphicsScene();
        boxes = project->itemsOfType<TextItem>();
        // The prepared lists are matched to the boxes by index, so a missing or extra box stops
        // the program.
        if (boxes.size() != kBoxes)
            std::abort();
        for (const QString& family : kFamilies) {
            QStringList html;
            for (TextItem* box : std::as_const(boxes)) {
                TextItemGraphics* graphics = box->drawingSceneTextItemGraphics(scene);
                if (!graphics || !graphics->document())
                    std::abort();
                // Works on a clone, so the boxes still have their original text when timing
                // starts.
                std::unique_ptr<QTextDocument> copy(graphics->document()->clone());
                QTextCursor cursor(copy.get());
                cursor.select(QTextCursor::Document);
                QTextCharFormat change;
                change.setFontFamilies({family});
                // Merging sets the family alone and keeps the other character properties, whereas
                // setting the format would replace them.
                cursor.mergeCharFormat(change);
                html << copy->toHtml();
            }
            prepared << html;
        }
        // The record is refreshed only after its widget is set, and the panel is filled from it
        // last, when style and boxes are in place.
        DrawingProjectWidgetInfo record;
        record.widget = widget;
        record.refresh();
        panel = new ProjectDesignStyleWidget();
        panel->init(record);
        panel->rowToMask(record);
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void updateTextItems(benchmark::State& state)
{
    Fixture& f = fixture();
    int round = 0;
    for (auto _ : state) {
        QTextCharFormat change;
        // Round 0 takes the first family, round 1 the second, and so on. With a single family,
        // later rounds would ask for what the boxes already have.
        change.setFontFamilies({kFamilies.at(round++ % 2)});
        f.panel->updateTextItems(change, OverrideFontFamily, true);
        state.PauseTiming();
        // Clearing drops the commands of this round, so the stack does not grow with the number of
        // rounds.
        f.project->undoStack()->clear();
        state.ResumeTiming();
    }
}

// The floor: the same boxes given their finished HTML.
void setPreparedHtml(benchmark::State& state)
{
    Fixture& f = fixture();
    int round = 0;
    for (auto _ : state) {
        // Follows the same alternation as updateTextItems, so each round here replaces the text
        // with the other family's version.
        const QStringList& html = f.prepared.at(round++ % 2);
        for (int i = 0; i < f.boxes.size(); ++i)
            f.boxes.at(i)->setHtmlString(html.at(i));
        state.PauseTiming();
        f.project->undoStack()->clear();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(updateTextItems)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(setPreparedHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv, {{"updateTextItems", "setPreparedHtml", "design family into 400 text boxes / prepared HTML (goal 1.5)"}});
}
