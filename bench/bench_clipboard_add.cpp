// One box into an item clipboard that already keeps 100 boxes and about 20 MB of photos (copy
// of the box, save of the clipboard project, compaction of its file), against a plain SQLite
// VACUUM of a copy of the same file through the same Qt driver.
#include "BenchSupport.h"

#include "app/ApplicationDirectories.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

constexpr int kBoxes = 100;
constexpr qint64 kPhotoBytes = 20 * 1024 * 1024;

QByteArray noisePng(int side, quint32 seed)
{
    return noisePicture(side, seed, "PNG");
}

struct Fixture {
    std::unique_ptr<Project> source;
    std::unique_ptr<ItemClipboardWidget> clipboard;
    ImageItem* box = nullptr;

    Fixture()
    {
        ProductManager::instance()->loadProducts();
        QFile::remove(ApplicationDirectories::applicationClipboardDirectory() + QStringLiteral("/applicationclipboard.bin"));
        QString error;
        source.reset(Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error));
        clipboard = std::make_unique<ItemClipboardWidget>();
        clipboard->loadItems();
        // One photo per box, together about 20 MB that PNG cannot shrink.
        const int side = int(std::sqrt(double(kPhotoBytes / kBoxes) / 4.0));
        for (int i = 0; i < kBoxes; ++i) {
            ImageItem* photo = makeBox(noisePng(side, quint32(i + 1)));
            addToClipboard(photo);
        }
        box = makeBox(noisePng(side, 9999));
    }

    ImageItem* makeBox(const QByteArray& png)
    {
        auto* photo = new ImageItem();
        photo->init(QPointF(10, 10), QSizeF(60, 40));
        source->lockUndoStack();
        source->sheets().first()->currentLayer()->appendItem(photo);
        photo->setImageHash(source->dbFile()->addImage(png, DbFile::ImageTypeImage, QString()));
        photo->setImageSize(QSizeF(60, 40));
        source->unlockUndoStack();
        return photo;
    }

    void addToClipboard(ImageItem* photo)
    {
        clipboard->addItem({Storable::clone<Item>(photo)}, {QPixmap(8, 8)}, source->imageRawDataList({photo}));
        // The next add would wait for the cell's flight.
        while (clipboard->pendingAdds() > 0 || clipboard->grid()->animationIsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

Fixture& fixture()
{
    // Never destroyed: its widget and projects must not outlive the application object, which
    // goes first (a static one was torn down after it and crashed the program at its exit).
    static Fixture* made = new Fixture;
    return *made;
}

void addOneBox(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Copy, store, save and compact; the cell's fly-in afterwards is not the add's work.
        f.clipboard->addItem({Storable::clone<Item>(f.box)}, {QPixmap(8, 8)}, f.source->imageRawDataList({f.box}));
        state.PauseTiming();
        while (f.clipboard->pendingAdds() > 0 || f.clipboard->grid()->animationIsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        f.clipboard->gridWillDeleteIndices({f.clipboard->gridCount() - 1});
        state.ResumeTiming();
    }
}

void plainVacuum(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString original = f.clipboard->clipboardSavePath();
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("copy.bin"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        QFile::copy(original, copy);
        state.ResumeTiming();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_vacuum"));
            db.setDatabaseName(copy);
            db.open();
            QSqlQuery(db).exec(QStringLiteral("VACUUM"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench_vacuum"));
    }
}

} // namespace

BENCHMARK(addOneBox)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(plainVacuum)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    // The clipboard file lives in the data folder: keep the user's own out of reach.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    return runBenchmarks<QApplication>(argc, argv, {{"addOneBox", "plainVacuum", "clipboard add / SQLite VACUUM"}});
}
