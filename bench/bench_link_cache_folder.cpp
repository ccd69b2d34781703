// Listing a folder into the link cache: 300 small JPEGs with EXIF read with reload, against an
// image reader's size plus the EXIF header over the same files.
#include "BenchSupport.h"

#include "images/QExifImageHeader.h"
#include "sources/LinkCache.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

// Fills a temporary folder once with 300 JPEGs that differ in their EXIF data, then times two ways
// of reading them. One refreshes the folder as a local album through the shared link cache and
// checks the count it reports. The other reads each file for its EXIF date and again for its size,
// and sums the results so that both reads are used.
constexpr int kPhotos = 300;

struct Fixture {
    QTemporaryDir folder;
    QStringList paths;

    Fixture()
    {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkYellow);
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            if (!photo.save(path, "JPG"))
                std::abort();
            QExifImageHeader header;
            // Runs through the eight EXIF orientations: photo 0 gets 1, photo 7 gets 8, photo 8
            // gets 1 again.
            header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(1 + i % 8)));
            // One second apart, from 16:05:09 for photo 0 to 16:10:08 for photo 299.
            header.setValue(QExifImageHeader::DateTimeOriginal,
                            QExifValue(QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9)).addSecs(i)));
            // The header goes into the JPEG saved above, so the image has to be written first.
            if (!header.saveToJpeg(path))
                std::abort();
            paths << path;
        }
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void refreshFolderAlbum(benchmark::State& state)
{
    AlbumKey album;
    album.key = fixture().folder.path();
    album.type = AlbumDataTypes::Local;
    for (auto _ : state) {
        AlbumKey out;
        // A round that does not report all 300 photos aborts, so a short listing cannot pass as a
        // fast one.
        if (LinkCache::instance()->refreshAlbum(album, true, QString(), &out) != 1 || out.lastKnownSize != kPhotos)
            std::abort();
    }
}

void readerSizeAndExif(benchmark::State& state)
{
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString& path : std::as_const(fixture().paths)) {
            QExifImageHeader header;
            header.loadFromJpeg(path);
            sum += header.value(QExifImageHeader::DateTimeOriginal).toDateTime().toSecsSinceEpoch();
            sum += QImageReader(path).size().width();
        }
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(refreshFolderAlbum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readerSizeAndExif)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"refreshFolderAlbum", "readerSizeAndExif",
                           "folder of 300 photos into the link cache / reader size and EXIF (goal 1.5)"}});
}
