// An editor repaint of a sheet with 200 filled image boxes whose pixmaps are cached, against
// drawing the same pixmaps into the same clipped, transformed rectangles with a plain painter:
// the views' work around the drawing should stay small (goal: at most 2 times).

#include "BenchSupport.h"

#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QThreadPool>

#include <memory>

namespace {

// 20 columns by 10 rows give the 200 boxes, and the scale of 4 turns the 300 x 200 sheet into a
// 1200 x 800 image.
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kPhotos = 20;
constexpr double kScale = 4.0;
const QSizeF kSheet(300.0, 200.0);

// Colour and circle position depend on the number, so the 20 pictures differ in their bytes. The
// last circle ends at 100 + 95 + 300 = 495, inside the 600 pixels of width.
QByteArray photoBytes(int i)
{
    QImage image(QSize(600, 400), QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
    QPainter painter(&image);
    painter.setBrush(QColor::fromHsv((i * 37 + 180) % 360, 200, 120));
    painter.drawEllipse(QRect(100 + i * 5, 50, 300, 300));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the plain drawing needs for one box, recorded beforehand so that it never touches the
// items. The frame is in the box's coordinates and the content rectangle in those of the picture;
// contentTransform leads from picture to box, and transform from box to scene.
struct Drawn {
    QTransform transform;
    QTransform contentTransform;
    QRectF frame;
    QRectF content;
    QPixmap pixmap;
};

// Builds the project, the sheet and its view, loads the pictures into the cache and then records
// the boxes for the plain drawing. Each early return leaves ready false, and the benchmarks then
// report an error instead of timing an incomplete sheet.
struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    std::unique_ptr<DrawingView> view;
    GraphicsScene* scene = nullptr;
    QList<ImageItem*> boxes;
    QList<Drawn> drawn;
    QRectF sheetRect;
    QImage target;
    bool ready = false;

    Fixture()
        : project(std::make_unique<Project>())
        , target(QSize(int(kSheet.width() * kScale), int(kSheet.height() * kScale)), QImage::Format_ARGB32_Premultiplied)
    {
        if (!project->createFile(nullptr))
            return;
        project->setupCustomObservations();
        QStringList ids;
        for (int i = 0; i < kPhotos; ++i)
            ids << project->dbFile()->addImage(photoBytes(i), DbFile::ImageTypeImage, QString());
        // The undo stack stays locked until all boxes are in place; the matching unlock follows
        // the loops.
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, kSheet, QRectF(QPointF(3.0, 3.0), kSheet - QSizeF(6.0, 6.0)));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        // A cell is 300 / 20 = 15 wide and 200 / 10 = 20 high. With a gap of 1 on each side the
        // box in it measures 13 x 18.
        const QSizeF cell(kSheet.width() / kColumns, kSheet.height() / kRows);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto* box = new ImageItem();
                box->init(QPointF(column * cell.width() + 1.0, row * cell.height() + 1.0),
                          cell - QSizeF(2.0, 2.0));
                sheet->currentLayer()->appendItem(box);
                // There are as many photos as columns, so a column repeats one photo: row 3,
                // column 5 gives 65 % 20 = 5. Each pixmap is thus shared by ten boxes.
                box->setImageHash(ids.at((row * kColumns + column) % kPhotos));
                // The picture overhangs its frame on every side, as a placed photo does.
                box->setImageSize(QSizeF(cell.width() * 1.2, cell.width() * 0.8));
                box->setImagePos(QPointF(-cell.width() * 0.1, -cell.width() * 0.05));
                boxes << box;
            }
        }
        project->unlockUndoStack();

        view = std::make_unique<DrawingView>(project.get());
        scene = view->graphicsScene();
        scene->setDisplayMode(DisplayModeSheet, true);
        SheetOrbit* orbit = scene->orbit(sheet);
        if (!orbit)
            return;
        // The orbit is added only if it has no scene yet. This comes before sheetRect is taken,
        // which is in scene coordinates.
        if (!orbit->scene())
            scene->addItem(orbit);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        sheetRect = orbit->mapRectToScene(orbit->boundingRect());

        // Repaint until every picture has arrived in the cache and nothing is asked for.
        ImageManager* manager = project->imageManager();
        QElapsedTimer clock;
        clock.start();
        // The body runs before the test, so at least one paint has happened before "nothing
        // loading" can count as done. Each pass gives the thread pool up to 50 ms, then lets
        // queued events be delivered on this thread; after 60 seconds the loop gives up.
        do {
            repaint();
            QThreadPool::globalInstance()->waitForDone(50);
            QCoreApplication::processEvents();
        } while ((anyLoading() || !manager->hashPixmapRequests().isEmpty()) && clock.elapsed() < 60000);
        // The loop also ends on its time limit, so the condition is tested again to tell that from
        // success.
        if (anyLoading() || !manager->hashPixmapRequests().isEmpty())
            return;
        for (ImageItem* box : std::as_const(boxes)) {
            auto* graphics = qobject_cast<ImageItemGraphics*>(box->graphicsItem(scene)->toGraphicsObject());
            const QRectF content = box->imageBoundingRect();
            // Qt applies the left factor first: picture to box, box to scene, then the sheet's
            // corner to the origin, and last scene units to target pixels.
            QTransform world = graphics->contentTransform() * graphics->sceneTransform();
            world *= QTransform::fromTranslate(-sheetRect.left(), -sheetRect.top());
            world *= QTransform::fromScale(target.width() / sheetRect.width(), target.height() / sheetRect.height());
            // The length of the mapped top edge is the picture's width in target pixels, and it
            // stays right for a rotated box. At a scale of 4, a picture 18 units wide comes to 72
            // pixels.
            const double width = QLineF(world.map(content.topLeft()), world.map(content.topRight())).length();
            const QSize size = box->renderImageSize(width, content, true, true);
            // The key has to name the size that the repaint asked for, or the lookup finds no
            // pixmap and the fixture stays unready.
            const QPixmap pixmap = manager->hashPixmap(box->imageCacheKey(size));
            if (pixmap.isNull())
                return;
            drawn.append({graphics->sceneTransform(), graphics->contentTransform(), QRectF(QPointF(0, 0), box->size()), content, pixmap});
        }
        ready = true;
    }

    bool anyLoading() const
    {
        for (const ImageItem* box : boxes) {
            if (box->mLoading)
                return true;
        }
        return false;
    }

    // Paints the sheet's part of the scene over the whole target. It serves both to load the
    // pictures during setup and as the timed work.
    void repaint()
    {
        target.fill(Qt::white);
        QPainter painter(&target);
        scene->render(&painter, QRectF(target.rect()), sheetRect);
    }

    // Fills the same target and draws the recorded pixmaps with no scene or item code, so the
    // difference from repaint is the cost of the views.
    void drawPlain()
    {
        target.fill(Qt::white);
        QPainter painter(&target);
        // The painter applies the later call first: a scene point is moved by the sheet's corner
        // and then scaled, so the top left corner of the sheet lands on (0, 0).
        painter.scale(target.width() / sheetRect.width(), target.height() / sheetRect.height());
        painter.translate(-sheetRect.topLeft());
        for (const Drawn& box : std::as_const(drawn)) {
            painter.save();
            // Passing true multiplies onto the current transform; replacing it would lose the
            // mapping from scene to target.
            painter.setTransform(box.transform, true);
            // The clip is set between the two transforms because the frame is in box coordinates,
            // not in those of the picture.
            painter.setClipRect(box.frame, Qt::IntersectClip);
            painter.setTransform(box.contentTransform, true);
            painter.drawPixmap(box.content, box.pixmap, QRectF(box.pixmap.rect()));
            // Drops the clip and both transforms. Otherwise the next frame would be intersected
            // with this one and nothing of it would show.
            painter.restore();
        }
    }
};

// A QPixmap needs a running GUI application, so the fixture is built on the first call from a
// benchmark and not as a global.
Fixture& fixture()
{
    // Kept to the end of the run: its views must not outlive the application object.
    static Fixture* made = new Fixture();
    return *made;
}

void editorSheetRepaint(benchmark::State& state)
{
    // The first call does all the building and loading, ahead of the timed loop.
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the pictures did not load");
        return;
    }
    for (auto _ : state) {
        f.repaint();
        benchmark::DoNotOptimize(f.target.constBits());
    }
}

void plainPixmapDrawing(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the pictures did not load");
        return;
    }
    for (auto _ : state) {
        f.drawPlain();
        benchmark::DoNotOptimize(f.target.constBits());
    }
}

} // namespace

// Both benchmarks share the one fixture and its target image, so they write to the same memory.
BENCHMARK(editorSheetRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plainPixmapDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"editorSheetRepaint", "plainPixmapDrawing",
          "editor repaint of 200 image boxes / plain clipped pixmap drawing (goal 2)"}});
}
