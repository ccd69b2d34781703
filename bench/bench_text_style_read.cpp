// The text panel reading 50 selected text boxes of 2,000 characters each, against walking the
// same documents' blocks and fragments: the panel should cost at most three times that.

#include "BenchSupport.h"
#include "SelectedItemsFixture.h"

#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/TextStyleWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>
#include <memory>

namespace {

// Times one property read over all selected text boxes and sets it against a single visit to each
// block and fragment. Both benchmarks take the Fixture that the first call to fixture() builds, so
// they read the same documents. Its constructor lets the base class work with the boxes made in
// the lambda, collects the documents from the selected views and then hands the panel a refreshed
// record. A wrong count aborts the program before anything is timed.
constexpr int kBoxes = 50;

// 2,000 characters in words, every fifth one bold.
QString longText()
{
    QString html = QStringLiteral("<p>");
    // Counts the visible text without the tags. Each word with its space is 8 characters ("word007
    // "), so the loop ends after 250 words at exactly 2000, 50 of them bold.
    int length = 0;
    for (int word = 0; length < 2000; ++word) {
        const QString text = QStringLiteral("word%1 ").arg(word % 100, 3, 10, QLatin1Char('0'));
        html += word % 5 == 0 ? QStringLiteral("<b>%1</b>").arg(text) : text;
        length += int(text.size());
    }
    return html + QStringLiteral("</p>");
}

struct Fixture : SelectedItemsFixture {
    TextStyleWidget* panel = nullptr;
    QList<QTextDocument*> documents;

    Fixture()
        : SelectedItemsFixture([](Layer* layer) {
            QList<Item*> boxes;
            const QString html = longText();
            for (int i = 0; i < kBoxes; ++i) {
                auto* box = new TextItem();
                // Ten columns by five rows, spaced wider than a box so that none overlap: box 37
                // is in column 7 and row 3, at (285, 170).
                box->init(QPointF(5.0 + (i % 10) * 40.0, 5.0 + (i / 10) * 55.0), QSizeF(38.0, 50.0));
                layer->appendItem(box);
                box->setHtmlStringNoUndo(html);
                boxes << box;
            }
            return boxes;
        })
    {
        GraphicsScene* scene = widget->graphicsScene();
        for (QGraphicsItem* view : scene->selectedItems()) {
            // toGraphicsObject() gives null for an item that is no QGraphicsObject, and
            // qobject_cast passes null on, so the one check below covers both cases.
            auto* graphics = qobject_cast<TextItemGraphics*>(view->toGraphicsObject());
            if (!graphics || !graphics->document())
                std::abort();
            documents << graphics->document();
        }
        // With fewer documents the floor would walk less text than the panel reads, and the ratio
        // would mean nothing.
        if (documents.size() != kBoxes)
            std::abort();
        DrawingProjectWidgetInfo record;
        record.widget = widget;
        record.refresh();
        panel = new TextStyleWidget();
        panel->init(record);
        panel->rowToMask(record);
        // Confirms that the panel took in the whole selection; otherwise the benchmark would time
        // a smaller job.
        if (panel->items().size() != kBoxes)
            std::abort();
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void calculateProperties(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const TextStyleWidget::TextControlProperties record = f.panel->calculateProperties();
        benchmark::DoNotOptimize(record.boldFlag);
    }
}

// The floor: every fragment's character format and every block's format, read once.
void walkFragments(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The sum has no meaning of its own; it gives the reads a use so that they cannot be
        // optimised away. It starts at zero in each pass and so does not grow with the iteration
        // count.
        int weights = 0;
        for (QTextDocument* document : std::as_const(f.documents)) {
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                weights += int(block.blockFormat().alignment());
                for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                    weights += it.fragment().charFormat().fontWeight();
            }
        }
        benchmark::DoNotOptimize(weights);
    }
}

} // namespace

BENCHMARK(calculateProperties)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(walkFragments)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The scene and the panel are widgets, which need a QApplication to exist before they are
    // made.
    return runBenchmarks<QApplication>(
        argc, argv, {{"calculateProperties", "walkFragments", "text panel, 50 boxes of 2,000 characters / fragment walk (goal 3)"}});
}
