// A folder of photos in the photo grid: listing it and showing the first screen, then scrolling
// through all of it, for photos with and without an EXIF block, against the image tools'
// header and thumbnail commands over the same files on all cores.
// TESSARAVOND_BENCH_PHOTOS sets the number of photos (default 200; the goal is told for 2000),
// TESSARAVOND_BENCH_PHOTO_SIZE their size ("2400x1600").
#include "BenchSupport.h"
#include "GridCellReceiver.h"

#include "images/ImageManager.h"
#include "images/LinkPixmapLoadPayload.h"
#include "images/QExifImageHeader.h"
#include "sources/LinkCache.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <memory>
#include <vector>

namespace {

// The grid's cell and how many cells one screen shows.
constexpr int kCell = 124;
constexpr int kScreen = 48;

int photoCount()
{
    // An unset variable or one that is not a number reads as 0, so it gives the default just as
    // zero and negative values do.
    const int count = qEnvironmentVariableIntValue("TESSARAVOND_BENCH_PHOTOS");
    return count > 0 ? count : 200;
}

QSize photoSize()
{
    // "800x600" gives 800 by 600. An unset variable, "800", "0x600" or a capital X fails the check
    // and gives the default size.
    const QStringList sides = qEnvironmentVariable("TESSARAVOND_BENCH_PHOTO_SIZE").split(QLatin1Char('x'));
    if (sides.size() == 2 && sides.at(0).toInt() > 0 && sides.at(1).toInt() > 0)
        return QSize(sides.at(0).toInt(), sides.at(1).toInt());
    return QSize(2400, 1600);
}

// A photo-like picture: smooth shading with grain, so that it compresses as photos do.
QByteArray photoBytes(const QSize& size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator generator(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // One grain value from 0 to 23 goes into all three channels, so it changes brightness
            // more than hue. The mask wraps sums above 255: at x = 2399 of 2400 with seed 0, red
            // is 254 + 23 = 277 at most, which becomes 21. The seed also shifts red by 40 a step,
            // and the fixed seed gives the same picture in every run.
            const int grain = int(generator.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + grain + int(seed) * 40) & 255, (y * 255 / size.height() + grain) & 255,
                           ((x + y) * 127 / (size.width() + size.height()) + grain) & 255);
        }
    }
    return encodedImage(image, "JPG", 90);
}

// The directory is removed from disk when this object goes, so paths is only good while the Folder
// lives. paths keeps the order in which the photos were made, which is also their name order.
struct Folder {
    QTemporaryDir dir;
    QStringList paths;
};

struct Fixture {
    Folder plain;
    Folder withExif;
    QTemporaryDir out;
    ImageManager manager{nullptr};

    Fixture()
    {
        const int count = photoCount();
        QList<QByteArray> variants;
        // Only six pictures are encoded, however many photos are asked for, which keeps the setup
        // short. Photo i takes variant i % 6, so photos 1 and 7 hold the same bytes.
        for (quint32 i = 0; i < 6; ++i)
            variants << photoBytes(photoSize(), i);
        for (int i = 0; i < count; ++i) {
            // Padding to five digits (photo00007.jpg) makes the order by name the same as the
            // order by number.
            const QString name = QStringLiteral("photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
            const QString plainPath = plain.dir.filePath(name);
            const QString exifPath = withExif.dir.filePath(name);
            // Both folders get the same bytes, so the EXIF block added below is the only
            // difference between them. Each file is closed at the end of its turn, and so fully
            // written before saveToJpeg opens the second one again.
            for (const QString& path : {plainPath, exifPath}) {
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(variants.at(i % variants.size())) < 0)
                    std::abort();
            }
            // A small block, as a camera that writes no thumbnail leaves it.
            QExifImageHeader header;
            // Photos are one second apart, so each has its own time: photo 0 is taken at 16:05:09
            // and photo 51 at 16:06:00.
            header.setValue(QExifImageHeader::DateTimeOriginal,
                            QExifValue(QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9)).addSecs(i)));
            if (!header.saveToJpeg(exifPath))
                std::abort();
            plain.paths << plainPath;
            withExif.paths << exifPath;
        }
    }
};

Fixture& fixture()
{
    // Made by the first call and destroyed at exit, which also removes the three temporary
    // folders.
    static Fixture instance;
    return instance;
}

// The grid's cells decoded side by side on all cores, as the grid's loads do; the pictures are
// kept, as the pixmap cache keeps them.
QList<QImage> cellImages(const QStringList& paths)
{
    ImageManager& manager = fixture().manager;
    // The call returns when all paths are done, with the pictures in the order of the paths. The
    // pool's threads share the one manager, so localLinkImage has to stay callable from several
    // threads at once.
    return QtConcurrent::blockingMapped<QList<QImage>>(paths, [&manager](const QString& path) {
        QImage image;
        const Link link =
            manager.localLinkImage(QUrl::fromLocalFile(path), true, QSize(kCell, kCell), Qt::KeepAspectRatio, &image);
        // A photo that fails to decode ends the run, as it would otherwise count as a very quick
        // one.
        if (link.isEmpty() || image.isNull())
            std::abort();
        return image;
    });
}

void listAndFirstScreen(benchmark::State& state, const Folder& folder)
{
    for (auto _ : state) {
        const QList<LinkInformation> links = LinkCache::readFolder(folder.dir.path());
        if (links.size() != folder.paths.size())
            std::abort();
        // The cells come from the fixture's own paths, not from the links just read; the listing
        // is only checked for its length. With fewer than 48 photos, mid gives those there are.
        benchmark::DoNotOptimize(cellImages(folder.paths.mid(0, kScreen)));
    }
}

void scrollThrough(benchmark::State& state, const Folder& folder)
{
    qint64 growthKb = 0;
    for (auto _ : state) {
        const qint64 before = residentKb("VmRSS:");
        // The baseline is read first and the peak reset after it, so the peak read below belongs
        // to this pass. The pictures are still held at that point and count towards the growth.
        resetPeakResident();
        const QList<QImage> images = cellImages(folder.paths);
        growthKb = qMax<qint64>(0, residentKb("VmHWM:") - before);
        benchmark::DoNotOptimize(images);
    }
    // Four bytes for each pixel of a full square cell: 200 photos make 200 * 124 * 124 * 4 bytes,
    // about 11.7 MB. The pictures keep their aspect ratio, so a 3:2 photo needs less than this.
    const double decodedMb = double(folder.paths.size()) * kCell * kCell * 4 / (1024.0 * 1024.0);
    state.counters["growth_MB"] = double(growthKb) / 1024.0;
    state.counters["decoded_MB"] = decodedMb;
}

// The grid's own road: each screen's cells ask for their pictures through the side-bar queue as
// they are shown, and the user goes on to the next screen as soon as the last is shown. With
// ahead, the screen after is asked for ahead, as the grid does.
void scrollThroughGrid(benchmark::State& state, const Folder& folder, bool ahead)
{
    ImageManager& manager = fixture().manager;
    const QSize cell(kCell, kCell);
    qint64 growthKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Done with the clock stopped. A pixmap that is still in the cache afterwards would be
        // counted as shown below without being loaded.
        ImageManager::cleanup();
        state.ResumeTiming();
        const qint64 before = residentKb("VmRSS:");
        resetPeakResident();
        for (qsizetype from = 0; from < folder.paths.size(); from += kScreen) {
            const QStringList screen = folder.paths.mid(from, kScreen);
            // The receivers hold pointers to loop and shown. Declared after both, cells is
            // destroyed before them at the end of each screen, so this order has to stay.
            QEventLoop loop;
            int shown = 0;
            std::vector<std::unique_ptr<GridCellReceiver>> cells;
            for (const QString& path : screen) {
                const QUrl url = QUrl::fromLocalFile(path);
                // A picture that is already cached, as after a fetch ahead, counts as shown at
                // once and gets no receiver.
                if (ImageManager::_cache.hasLinkPixmap(url, cell, Qt::KeepAspectRatio)) {
                    ++shown;
                    continue;
                }
                cells.push_back(std::make_unique<GridCellReceiver>(&shown, int(screen.size()), &loop));
                // The slot is named by a string that is looked up at run time, so a change to
                // onLoaded or its argument does not show up when compiling.
                LinkPixmapLoadPayload payload(cells.back().get(), SLOT(onLoaded(LinkPixmapLoadPayload)));
                payload.mUrl = url;
                payload.mSize = cell;
                payload.mUseThumbnail = true;
                manager.loadLinkPixmapAsync(payload);
            }
            if (ahead) {
                QList<QUrl> next;
                // With 200 photos the screens start at 0, 48, 96, 144 and 192. From 144 only 8
                // photos are left to fetch ahead, and from 192 the list is empty.
                for (const QString& path : folder.paths.mid(from + kScreen, kScreen))
                    next << QUrl::fromLocalFile(path);
                manager.fetchLinkPixmapsAhead(next, QList<QSize>(next.size(), cell));
            }
            // Only a receiver can end this loop. When the whole screen came from the cache there
            // is none, and exec would wait forever, hence the check.
            if (shown < screen.size())
                loop.exec();
        }
        growthKb = qMax<qint64>(0, residentKb("VmHWM:") - before);
    }
    const double decodedMb = double(folder.paths.size()) * kCell * kCell * 4 / (1024.0 * 1024.0);
    state.counters["growth_MB"] = double(growthKb) / 1024.0;
    state.counters["decoded_MB"] = decodedMb;
}

// Runs the tool over the files split into one share per core, all at once.
void runOnAllCores(const QString& program, const QStringList& options, const QStringList& paths)
{
    const int cores = qMax(1, QThread::idealThreadCount());
    // Rounded up, so there are never more processes than cores: 200 paths on 16 cores give shares
    // of 13, with 5 left for the last. No paths give a share of 0, but then the loop below is not
    // entered.
    const int share = (int(paths.size()) + cores - 1) / cores;
    QList<QProcess*> processes;
    for (int from = 0; from < paths.size(); from += share) {
        auto* process = new QProcess;
        // The output is thrown away, so no tool can stall on a pipe that nobody reads.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(program, options + paths.mid(from, share));
        processes << process;
    }
    for (QProcess* process : processes) {
        // Waiting starts only once all processes are running, which is what makes them work side
        // by side. Each wait may take up to ten minutes. A tool that is not installed is noticed
        // here too, as start itself reports nothing.
        if (!process->waitForFinished(600000) || process->exitStatus() != QProcess::NormalExit
            || process->exitCode() != 0) {
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
            std::abort();
        }
        delete process;
    }
}

QStringList thumbnailOptions()
{
    // The tool puts the input's base name in place of %s. Those names are unique within a folder,
    // so processes running at once do not write to the same file.
    return {QStringLiteral("-s"), QString::number(kCell), QStringLiteral("-o"),
            fixture().out.filePath(QStringLiteral("%s.jpg"))};
}

void listPlain(benchmark::State& state)
{
    listAndFirstScreen(state, fixture().plain);
}

void listWithExif(benchmark::State& state)
{
    listAndFirstScreen(state, fixture().withExif);
}

void toolHeadersAndFirstScreen(benchmark::State& state)
{
    const QStringList& paths = fixture().plain.paths;
    for (auto _ : state) {
        // The two steps run one after the other and both count: headers for all files, as the
        // listing covers all, but thumbnails for the first screen only.
        runOnAllCores(QStringLiteral("vipsheader"), {}, paths);
        runOnAllCores(QStringLiteral("vipsthumbnail"), thumbnailOptions(), paths.mid(0, kScreen));
    }
}

void scrollPlain(benchmark::State& state)
{
    scrollThrough(state, fixture().plain);
}

void scrollWithExif(benchmark::State& state)
{
    scrollThrough(state, fixture().withExif);
}

void gridPlain(benchmark::State& state)
{
    scrollThroughGrid(state, fixture().plain, true);
}

void gridPlainNothingAhead(benchmark::State& state)
{
    // The same folder as gridPlain, so the gap between the two figures is what asking ahead
    // brings.
    scrollThroughGrid(state, fixture().plain, false);
}

void gridWithExif(benchmark::State& state)
{
    scrollThroughGrid(state, fixture().withExif, true);
}

void toolThumbnails(benchmark::State& state)
{
    for (auto _ : state)
        runOnAllCores(QStringLiteral("vipsthumbnail"), thumbnailOptions(), fixture().plain.paths);
}

} // namespace

BENCHMARK(listPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(listWithExif)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(toolHeadersAndFirstScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
// One iteration is one full pass through the folder, repeated three times to show the spread. The
// memory counters are then those of a single pass.
BENCHMARK(scrollPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(scrollWithExif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(gridPlain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(gridPlainNothingAhead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(gridWithExif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(toolThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    // Pairs are given by benchmark name, so a renamed function has to be renamed here as well.
    return runBenchmarks(
        argc, argv,
        {{"listPlain", "listWithExif", "list + first screen, photos without / with EXIF (goal 1.2)"},
         {"listPlain", "toolHeadersAndFirstScreen", "list + first screen / tool headers + first screen (goal 1.2)"},
         {"scrollPlain", "toolThumbnails", "scroll through, without EXIF / tool thumbnails on all cores (goal 1.3)"},
         {"scrollWithExif", "toolThumbnails", "scroll through, with EXIF / tool thumbnails on all cores (goal 1.3)"},
         {"gridPlain", "toolThumbnails", "grid screen by screen, without EXIF / tool thumbnails on all cores (goal 1.3)"},
         {"gridWithExif", "toolThumbnails", "grid screen by screen, with EXIF / tool thumbnails on all cores (goal 1.3)"},
         {"gridPlain", "gridPlainNothingAhead", "grid screen by screen, next screen ahead / nothing ahead"}});
}
