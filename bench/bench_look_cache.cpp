// The look of a double page with its barcode, painted for a repeated 500-pixel thumbnail: from the
// look cache (a hit after the first paint) against the direct painting of the same actor in the
// same run. The cached road should take at most half the time.

#include "BenchSupport.h"

#include "model/page/DoublePageSheet.h"
#include "model/project/Project.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>

namespace {

constexpr double kThumbnailSide = 500.0;

struct Fixture {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    GraphicsScene scene{PaintContextThumbnail};
    LookFeelActor* actor = nullptr;
    QImage image;
    double scale = 1.0;

    Fixture()
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        auto* sheet = new DoublePageSheet();
        // The first and last spread carries the barcode.
        sheet->init(Sheet::FirstAndLast, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
        project->appendSheets({sheet});
        project->unlockUndoStack();
        SheetGraphics* view = sheet->sheetGraphics(&scene);
        if (!view || !sheet->needsToDrawBarcode())
            std::abort();
        scene.addItem(view);
        actor = new LookFeelActor(view, &scene, nullptr);
        scene.addItem(actor);
        view->setParentForLookAndFeelActorItems(actor);
        scale = kThumbnailSide / sheet->size().width();
        image = QImage(QSizeF(sheet->size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    }

    void paint()
    {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        painter.scale(scale, scale);
        actor->paint(&painter, nullptr, nullptr);
    }
};

Fixture& fixture()
{
    // Never destroyed: its scene must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void cachedLook(benchmark::State& state)
{
    Fixture& f = fixture();
    f.project->setIsDrawingViewScaling(false);
    f.paint();
    for (auto _ : state) {
        f.paint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// The floor: while the view zooms the actor paints the same look directly.
void directLook(benchmark::State& state)
{
    Fixture& f = fixture();
    f.project->setIsDrawingViewScaling(true);
    for (auto _ : state) {
        f.paint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    f.project->setIsDrawingViewScaling(false);
}

} // namespace

BENCHMARK(cachedLook)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);
BENCHMARK(directLook)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, {{"cachedLook", "directLook", "Double-page look from the cache / direct"}});
}
