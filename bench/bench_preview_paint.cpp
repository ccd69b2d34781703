// The first paint of a sheet with four 12-MP photos whose previews are on disk, against reading
// and drawing the same four preview files with a plain painter (goal: at most 1.5 times). The
// decoded pictures are forgotten before every paint, as for a sheet shown for the first time.
// A third figure, the same paint decoding the photos themselves, shows what the previews save.

#include "BenchSupport.h"

#include "images/ImageManager.h"
#include "images/ImagePreviewCache.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/items/PaintContext.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kPhotos = 4;
const QSize kPhoto(4000, 3000);
const QSizeF kSheet(300.0, 200.0);
const QSizeF kThumbnail(400.0, 400.0);

// A 12-MP photo with the detail of a real one: noise at a quarter of the size, scaled up.
QByteArray photoBytes(int i)
{
    QImage small(kPhoto / 4, QImage::Format_RGB32);
    QRandomGenerator generator(quint32(1000 + i));
    for (int y = 0; y < small.height(); ++y)
        generator.fillRange(reinterpret_cast<quint32*>(small.scanLine(y)), small.width());
    const QImage image = small.scaled(kPhoto, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

struct Fixture {
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;
    QStringList ids;
    QList<QRectF> cells;
    QSize target;
    bool ready = false;

    Fixture()
        : project(std::make_unique<Project>())
    {
        if (!project->createFile(nullptr))
            return;
        project->setupCustomObservations();
        for (int i = 0; i < kPhotos; ++i) {
            const QByteArray bytes = photoBytes(i);
            const QString id = project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
            if (id.isEmpty() || ImagePreviewCache::instance()->make(id, bytes).isNull())
                return;
            ids << id;
        }
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, kSheet, QRectF(QPointF(3.0, 3.0), kSheet - QSizeF(6.0, 6.0)));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        const QSizeF cell(kSheet.width() / 2, kSheet.height() / 2);
        for (int i = 0; i < kPhotos; ++i) {
            auto* box = new ImageItem();
            const QRectF frame(QPointF((i % 2) * cell.width() + 2.0, (i / 2) * cell.height() + 2.0),
                               cell - QSizeF(4.0, 4.0));
            box->init(frame.topLeft(), frame.size());
            sheet->currentLayer()->appendItem(box);
            box->setImageHash(ids.at(i));
            box->setImageSize(frame.size());
            box->setImagePos(QPointF(0.0, 0.0));
            cells << frame;
        }
        project->unlockUndoStack();
        const QImage first = paintSheet();
        target = first.size() * first.devicePixelRatio();
        ready = !first.isNull();
    }

    static void forgetDecodedPictures()
    {
        ImageManager::_cache.mPlainImageCache.clear();
        ImageManager::_cache.mEffectImageCache.clear();
    }

    QImage paintSheet() const
    {
        forgetDecodedPictures();
        return sheet->createThumbnail(kThumbnail, PaintContextThumbnail);
    }

    QImage drawPreviews() const
    {
        QImage image(target, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(target.width() / kSheet.width(), target.height() / kSheet.height());
        const QString folder = ImagePreviewCache::instance()->folder();
        for (int i = 0; i < kPhotos; ++i) {
            QFile file(folder + QLatin1Char('/') + ids.at(i) + QStringLiteral(".jpg"));
            if (!file.open(QIODevice::ReadOnly))
                return QImage();
            painter.drawImage(cells.at(i), QImage::fromData(file.readAll(), "JPEG"));
        }
        return image;
    }
};

Fixture& fixture()
{
    // Kept to the end of the run: its project must not outlive the application object.
    static Fixture* made = new Fixture();
    return *made;
}

void firstPaintFromPreviews(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the sheet could not be set up");
        return;
    }
    for (auto _ : state) {
        const QImage image = f.paintSheet();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void previewsDrawnByPainter(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the sheet could not be set up");
        return;
    }
    for (auto _ : state) {
        const QImage image = f.drawPreviews();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void firstPaintDecodingPhotos(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.ready) {
        state.SkipWithError("the sheet could not be set up");
        return;
    }
    // The previews' folder is set aside, so every box decodes its photo (and asks the pool for a
    // preview it can no longer keep).
    const QString folder = ImagePreviewCache::instance()->folder();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::rename(folder, folder + QStringLiteral(".aside"));
        state.ResumeTiming();
        const QImage image = f.paintSheet();
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        ImagePreviewCache::instance()->waitForDone();
        QDir(folder).removeRecursively();
        QFile::rename(folder + QStringLiteral(".aside"), folder);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(firstPaintFromPreviews)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(previewsDrawnByPainter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(firstPaintDecodingPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"firstPaintFromPreviews", "previewsDrawnByPainter",
          "first paint of a sheet with four 12-MP photos, previews cached / the same four previews drawn by QPainter (goal 1.5)"},
         {"firstPaintDecodingPhotos", "firstPaintFromPreviews",
          "the same first paint decoding the photos / from the previews"}});
}
