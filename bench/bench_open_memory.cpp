// The memory a 100-sheet book of 500 photos takes when it opens as the program opens it: into the
// workspace, which shows the overview and loads the thumbnails of the sheets in view, nothing
// scrolled. Measured in a fresh process of its own (the same process would reuse what making
// the book freed), as its resident growth against the decoded size of the thumbnails the
// overview asked for. A first open makes the photos' previews; a later one finds them.
#include "BenchSupport.h"

#include "controller/DocumentManager.h"
#include "images/ImageManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/Project.h"
#include "platform/PlatformFunctions.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <malloc.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kSheets = 100;
constexpr int kBoxesPerSheet = 5;
const QSize kPhotoSize(1600, 1200);
const QSize kWindow(1400, 900);
constexpr char kChildBook[] = "BENCH_OPEN_MEMORY_BOOK";

// A camera-sized photo that stays small on disk: flat colours compress to a few kB.
QByteArray photo(int seed)
{
    QImage image(kPhotoSize, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 37 % 360, 160, 200));
    QPainter painter(&image);
    painter.fillRect(QRect(seed % 900, 200, 600, 600), Qt::white);
    painter.end();
    return encodedImage(image, "JPG");
}

// The book, saved in the folder: every sheet holds its photos in boxes fitted to them.
QString saveBook(const QTemporaryDir& dir, QString* error)
{
    ProductManager::instance()->loadProducts();
    Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    std::unique_ptr<Project> project(product ? Project::projectFromProduct(product, true, error) : nullptr);
    if (!project)
        return QString();
    project->lockUndoStack();
    QList<Sheet*> sheets;
    for (int i = 0; i < kSheets; ++i) {
        auto* sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        for (int box = 0; box < kBoxesPerSheet; ++box) {
            const QString id = project->dbFile()->addImage(photo(i * kBoxesPerSheet + box), DbFile::ImageTypeImage, QString());
            auto* item = new ImageItem();
            item->init(QPointF(10.0 + box * 116.0, 60.0), QSizeF(108.0, 81.0));
            item->setImageHash(id);
            item->setImagePos(QPointF(0.0, 0.0));
            item->setImageSize(QSizeF(108.0, 81.0));
            sheet->currentLayer()->appendItem(item);
        }
        sheets.append(sheet);
    }
    project->appendSheets(sheets);
    project->unlockUndoStack();
    const QString file = dir.filePath(QStringLiteral("book.tsv"));
    return project->saveAs(file, error) ? file : QString();
}

// The decoded bytes of the pixmaps in the image cache: what the thumbnails asked for.
qint64 cachedPixmapBytes(int* count)
{
    qint64 bytes = 0;
    *count = 0;
    for (const ImageCacheKey& key : ImageManager::_cache.pixmapKeys()) {
        const QPixmap pixmap = ImageManager::_cache.pixmapForKey(key);
        bytes += qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
        ++*count;
    }
    return bytes;
}

// Where the resident growth lies at a stage of the open, on the error stream for whoever looks.
void printStage(const char* stage, qint64 before)
{
    std::fprintf(stderr, "%-12s resident +%lld kB (anonymous %lld, file %lld, shared %lld kB)\n", stage,
                 residentKb("VmRSS:") - before, residentKb("RssAnon:"), residentKb("RssFile:"),
                 residentKb("RssShmem:"));
}

qint64 heapInUseKb()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
}

// The child's side: opens the book into a shown workspace, lets its thumbnails load and prints
// the growth at the end, at the peak, the thumbnails' decoded size (all in kB), their number,
// and the heap's growth with the image caches' holdings.
int openAndReport(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    useOneAllocatorArena();
    QApplication application(argc, argv);
    nameApplicationQuietly();
    // What the program has before any project opens: its manager, products and fonts.
    ProductManager::instance()->loadProducts();
    DocumentManager::instance();
    QFontDatabase::families();
    QApplication::processEvents();
    const qint64 before = residentKb("VmRSS:");
    const qint64 heapBefore = heapInUseKb();
    resetPeakResident();
    printStage("before", before);

    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(qEnvironmentVariable(kChildBook), &error));
    Project* project = document ? Document::toProject(document.get()) : nullptr;
    if (!project)
        return 2;
    printStage("read", before);
    auto widget = std::make_unique<DrawingProjectWidget>(project, nullptr);
    widget->resize(kWindow);
    widget->setActive(nullptr);
    widget->show();
    // As the manager does once it has added a document.
    releaseFreedMemorySoon(widget.get());
    QApplication::processEvents();
    printStage("shown", before);
    // Until the thumbnails stop coming: a second without a new pixmap, or half a minute.
    int count = 0;
    QElapsedTimer quiet;
    QElapsedTimer total;
    quiet.start();
    total.start();
    while (quiet.elapsed() < 1000 && total.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        int now = 0;
        cachedPixmapBytes(&now);
        if (now != count) {
            count = now;
            quiet.restart();
        }
    }
    // The manager's release, due a second after the show, has run by now; let it end.
    QThreadPool::globalInstance()->waitForDone(5000);
    const qint64 thumbnails = cachedPixmapBytes(&count) / 1024;
    printStage("thumbnails", before);
    const qint64 growth = residentKb("VmRSS:") - before;
    const qint64 peak = residentKb("VmHWM:") - before;
    const qint64 heap = heapInUseKb() - heapBefore;
    // What stays once the allocator hands back the free memory it keeps: the part really held.
    malloc_trim(0);
    printStage("trimmed", before);
    std::printf("%lld %lld %lld %d %lld %lld %lld %lld %lld\n", growth, peak, thumbnails, count, heap,
                qint64(ImageManager::_cache.mPlainImageCache.totalCost() / 1024),
                qint64(ImageManager::_cache.mEffectImageCache.totalCost() / 1024),
                qint64(ImageManager::_cache.mPlainImageCache.count()), residentKb("VmRSS:") - before);
    widget->setInActive();
    return 0;
}

// Opens the book in a child process; its figures land in figures when given. False when the
// child failed.
bool openInChild(const QString& book, QList<QByteArray>* figures)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildBook), book);
    child.setProcessEnvironment(environment);
    // The stages of the growth come on the error stream.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        return false;
    }
    if (figures)
        *figures = child.readAllStandardOutput().trimmed().split(' ');
    return true;
}

// With 0 the photos' previews are made during the open (a first open); with 1 an earlier open
// in another process has made them.
void openBookInFreshProcess(benchmark::State& state)
{
    QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("bench-open-memory-XXXXXX")));
    QString error;
    const QString book = dir.isValid() ? saveBook(dir, &error) : QString();
    if (book.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("the book was not saved: ") + error));
        return;
    }
    state.counters["book MB"] = double(QFileInfo(book).size()) / 1048576.0;
    // The previews of the photos live in the user's cache folder (this run's own): the first open
    // makes them, later ones find them.
    const QString cacheFolder = qEnvironmentVariable("XDG_CACHE_HOME");
    const bool previewsCached = state.range(0) != 0;
    for (auto _ : state) {
        QDir(cacheFolder).removeRecursively();
        QDir().mkpath(cacheFolder);
        if (previewsCached && !openInChild(book, nullptr)) {
            state.SkipWithError("the opening process failed");
            return;
        }
        QList<QByteArray> f;
        if (!openInChild(book, &f)) {
            state.SkipWithError("the opening process failed");
            return;
        }
        const double growth = f.value(0).toDouble();
        const double thumbnails = f.value(2).toDouble();
        state.counters["growth MB"] = growth / 1024.0;
        state.counters["peak growth MB"] = f.value(1).toDouble() / 1024.0;
        state.counters["thumbnails MB"] = thumbnails / 1024.0;
        state.counters["thumbnails"] = f.value(3).toDouble();
        state.counters["heap growth MB"] = f.value(4).toDouble() / 1024.0;
        state.counters["decoded images MB"] = f.value(5).toDouble() / 1024.0;
        state.counters["effect images MB"] = f.value(6).toDouble() / 1024.0;
        state.counters["decoded images"] = f.value(7).toDouble();
        state.counters["trimmed growth MB"] = f.value(8).toDouble() / 1024.0;
        // The figure with a goal: growth / thumbnails shown (goal 2).
        state.counters["growth x"] = thumbnails > 0.0 ? growth / thumbnails : 0.0;
    }
}

} // namespace

BENCHMARK(openBookInFreshProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // The child uses the parent's cache folder.
    if (qEnvironmentVariableIsSet(kChildBook))
        return openAndReport(argc, argv);
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    return runBenchmarks<QApplication>(argc, argv, {});
}
