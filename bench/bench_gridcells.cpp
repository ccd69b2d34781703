// Painting a grid of 2,000 photo cells whose pixmaps are all cached while scrolling from top to
// bottom, against drawing the same cached pixmaps with QPainter::drawPixmap at the same places:
// what the cells add to drawing their pictures should stay small. The view paints as it does on
// screen, through its viewport's paint event; QGraphicsView::render, which paints every item of
// the scene whatever it shows, is measured beside it for comparison.

#include "BenchSupport.h"

#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/HashPixmapGridItem.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <memory>

namespace {

constexpr int kCells = 2000;
constexpr int kPhotos = 40;

QByteArray photoBytes(int i)
{
    QImage image(320 + i, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 180, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Cells : public GridGraphicsDelegate
{
public:
    GridGraphics *grid = nullptr;
    Document *document = nullptr;
    QStringList ids;

    int gridCount() const override { return kCells; }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override
    {
        return new HashPixmapGridItem(index, grid, document, false, PixmapGridItem::RatingNone,
                                      ids.at(index % ids.size()));
    }
};

struct Fixture {
    std::unique_ptr<Project> project;
    Cells cells;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;
    QImage target;
    // Per cell its scene rectangle and its cached pixmap.
    QList<QRectF> rects;
    QList<QPixmap> pixmaps;

    Fixture()
    {
        project = std::make_unique<Project>();
        QString error;
        if (!project->createFile(&error))
            std::abort();
        for (int i = 0; i < kPhotos; ++i)
            cells.ids << project->dbFile()->addImage(photoBytes(i), DbFile::ImageTypeImage, QString());
        cells.document = project.get();
        view.setScene(&scene);
        view.resize(1000, 800);
        grid = new GridGraphics(&view, &cells);
        cells.grid = grid;
        scene.addItem(grid);
        grid->setPolicy(100, 6, 3, 1.0, -1);
        view.show();
        QCoreApplication::processEvents();
        grid->refresh(false);
        QCoreApplication::processEvents();
        target = QImage(view.viewport()->size(), QImage::Format_RGB32);
        // Every cell painted once, and its load waited for.
        scrollThrough([&] {
            QPainter painter(&target);
            view.render(&painter, QRectF(), view.viewport()->rect());
        });
        QElapsedTimer timer;
        timer.start();
        while (!project->imageManager()->hashPixmapRequests().isEmpty() && timer.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int i = 0; i < kCells; ++i) {
            auto *cell = static_cast<HashPixmapGridItem *>(grid->gridItemForIndex(i));
            rects << cell->mapRectToScene(cell->rect());
            pixmaps << cell->loadPixmap(cell->rect().size().toSize());
            if (pixmaps.last().isNull())
                std::abort();
        }
    }

    template <class Paint> void scrollThrough(const Paint &paint)
    {
        QScrollBar *bar = view.verticalScrollBar();
        for (int value = 0;; value += view.viewport()->height()) {
            bar->setValue(std::min(value, bar->maximum()));
            paint();
            if (value >= bar->maximum())
                break;
        }
    }
};

Fixture &fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture *f = new Fixture;
    return *f;
}

void cellsScrolled(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.scrollThrough([&] { f.view.viewport()->render(&f.target); });
}

void cellsRendered(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.scrollThrough([&] {
            QPainter painter(&f.target);
            f.view.render(&painter, QRectF(), f.view.viewport()->rect());
        });
    }
}

// The floor: the same pixmaps drawn by hand where the cells stand.
void pixmapsDrawn(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        f.scrollThrough([&] {
            QPainter painter(&f.target);
            const QRectF visible = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
            painter.translate(-visible.topLeft());
            for (int i = 0; i < kCells; ++i) {
                if (f.rects.at(i).intersects(visible))
                    painter.drawPixmap(f.rects.at(i), f.pixmaps.at(i), QRectF(f.pixmaps.at(i).rect()));
            }
        });
    }
}

} // namespace

BENCHMARK(cellsScrolled)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cellsRendered)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pixmapsDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"cellsScrolled", "pixmapsDrawn", "2,000 cached photo cells scrolled through / the pixmaps drawn (goal 2)"},
         {"cellsRendered", "pixmapsDrawn", "the same through QGraphicsView::render / the pixmaps drawn"}});
}
