// A paste of 1,000 photo boxes into a shown sheet through the Edit menu's paste (the clipboard's
// XML, the photo records, the layout buttons beside the sheet), against adding the same boxes
// and photos through the model directly.
#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QUndoStack>

#include <cstdlib>
#include <memory>

namespace {

// Builds one fixture on first use and lets both benchmarks work on the same sheet of its target
// project. The boxes to copy stay in a second project and reach the clipboard once, after the
// target is shown and made active. Each iteration adds the boxes with the clock running, then
// stops it and calls reset, so the next one starts with no boxes and no undo history. A box count
// that is off aborts the run, so a partial paste never yields a figure.
constexpr int kBoxes = 1000;
constexpr int kPhotos = 50;

// The entries of copied are the boxes on the source project's own sheet, not copies. They are read
// again in every run of addThroughModel, so source has to live as long as the fixture and its
// boxes must not be deleted.
struct Fixture {
    std::unique_ptr<Project> source;
    std::unique_ptr<Project> target;
    DrawingProjectWidget* widget = nullptr;
    QList<Item*> copied;
    QList<ImageRaw> raws;

    Fixture()
    {
        ProductManager::instance()->loadProducts();
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        QString error;
        source.reset(Project::projectFromProduct(product, false, &error));
        target.reset(Project::projectFromProduct(product, false, &error));
        if (!source || !target)
            std::abort();
        // The boxes to copy, sharing a few photos, on a sheet of their own project.
        QStringList ids;
        for (int i = 0; i < kPhotos; ++i)
            ids << source->dbFile()->addImage(noisePicture(64, quint32(i + 1), "PNG"), DbFile::ImageTypeImage, QString());
        Sheet* from = source->sheets().at(2);
        source->lockUndoStack();
        QList<ImageItem*> boxes;
        for (int i = 0; i < kBoxes; ++i) {
            auto* box = new ImageItem();
            // Forty boxes to a row at a pitch of 7, each 6 wide, so neighbours keep a gap of 1.
            // Box 41 is column 1, row 1 and lands at (12, 12); the last, 999, is column 39, row 24
            // at (278, 173).
            box->init(QPointF(5.0 + (i % 40) * 7.0, 5.0 + (i / 40) * 7.0), QSizeF(6.0, 6.0));
            from->currentLayer()->appendItem(box);
            box->setImageHash(ids.at(i % kPhotos));
            boxes << box;
            copied << box;
        }
        source->unlockUndoStack();
        raws = source->imageRawDataList(boxes);

        DocumentManager* manager = DocumentManager::instance();
        QWidget* mainWindow = manager->mainWindow();
        mainWindow->resize(1300, 1000);
        mainWindow->show();
        widget = new DrawingProjectWidget(target.get(), mainWindow);
        widget->setGeometry(0, 0, 1200, 900);
        widget->show();
        manager->setActiveProject(target.get());
        target->lockUndoStack();
        target->setAutoLayoutActive(false);
        // Whatever the product puts on this sheet has to go, because pasteBoxes expects exactly
        // kBoxes items on the layer afterwards.
        clear(target->sheets().at(2));
        target->setCurrentSheet(target->sheets().at(2));
        target->unlockUndoStack();
        widget->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
        widget->drawingView()->adjustGeometry(false);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        QApplication::processEvents();

        ApplicationClipboard* clipboard = ApplicationClipboard::instance();
        clipboard->begin();
        clipboard->setItems(copied, {});
        clipboard->commit();
        clipboard->refresh();
        // A trial read of the clipboard, before anything is timed: fewer boxes here would make the
        // paste look faster than it is.
        if (clipboard->createItems().size() != kBoxes)
            std::abort();
    }

    static void clear(Sheet* sheet)
    {
        Layer* layer = sheet->currentLayer();
        // The loop runs over its own list, as removeItem changes the layer's. Each item leaves the
        // layer before it is deleted, so the layer is not left with a dangling pointer.
        const QList<Item*> items = layer->items();
        for (Item* item : items) {
            layer->removeItem(item);
            delete item;
        }
    }

    Sheet* sheet() const { return target->sheets().at(2); }

    void reset()
    {
        // The boxes are deleted directly, not undone, so the commands of the timed run are dropped
        // as well. Processing events here keeps leftover work out of the next iteration's time.
        target->lockUndoStack();
        clear(sheet());
        target->unlockUndoStack();
        target->undoStack()->clear();
        QApplication::processEvents();
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void pasteBoxes(benchmark::State& state)
{
    Fixture& f = fixture();
    ActionHandler* handler = DocumentManager::instance()->actionHandler();
    for (auto _ : state) {
        // Timed together with the paste itself.
        handler->updateEditMenu();
        handler->onPaste();
        // The layout buttons rank after the batch: that belongs to the paste.
        QApplication::processEvents();
        state.PauseTiming();
        if (f.sheet()->currentLayer()->items().size() != kBoxes)
            std::abort();
        f.reset();
        state.ResumeTiming();
    }
}

// The floor: copies of the same boxes and their photos, added to the sheet through the model as
// one undo step.
void addThroughModel(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        QList<Item*> copies;
        // Fresh copies for each iteration, since reset deletes those that were put on the sheet.
        // Cloning happens with the clock stopped, so only the adding is measured.
        for (const Item* item : std::as_const(f.copied))
            copies << Storable::clone<Item>(item);
        state.ResumeTiming();
        f.target->setImageRawDataList(f.raws);
        f.sheet()->beginMacro(QStringLiteral("add"));
        for (Item* copy : std::as_const(copies))
            f.sheet()->currentLayer()->appendItem(copy);
        f.sheet()->endMacro();
        QApplication::processEvents();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}

} // namespace

// Wall time is reported, so work done on other threads counts too. Three iterations are fixed
// instead of leaving the number to the library.
BENCHMARK(pasteBoxes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(addThroughModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    // The benchmarks are named by strings here, so renaming one of the functions above means
    // changing its name here too.
    return runBenchmarks<QApplication>(argc, argv,
                                       {{"pasteBoxes", "addThroughModel", "paste of 1,000 boxes / model adds (goal 3)"}});
}
