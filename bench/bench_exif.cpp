// EXIF reading: capture date, pixel size, orientation and thumbnail of 100 photos of
// 3000 x 2000 with a 160 x 120 thumbnail, against exiftool reading the same over the same files.
#include "BenchSupport.h"

#include "images/QExifImageHeader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The labels in main say 100 in plain text and do not follow this constant.
constexpr int kPhotos = 100;

// Built once and then only read. The temporary folder and its photos go away when the fixture is
// destroyed.
struct Fixture {
    QTemporaryDir folder;
    QStringList paths;
    QString exiftool;

    Fixture()
    {
        // The result is empty when the tool is not installed; the exiftool benchmarks test for
        // that and skip, while our own reading still runs.
        exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
        QImage photo(3000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            // Red and green repeat every 256 pixels and blue follows the product: x = 300, y = 2
            // gives 44, 2 and 600 % 256 = 88. The largest product, 2999 * 1999, fits an int.
            for (int x = 0; x < photo.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
        }
        // The picture is encoded once; the files start from the same bytes and differ just in the
        // EXIF data added below.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPG", 85);
        // scaled() ignores the aspect ratio by default, so the 3:2 photo is squeezed to exactly
        // 160 x 120.
        const QImage thumbnail = photo.scaled(160, 120);

        for (int i = 0; i < kPhotos; ++i) {
            // The number is padded to three digits: i = 7 gives photo007.jpg.
            const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
                std::abort();
            // Closing flushes the JPEG to disk before saveToJpeg opens the same path by name.
            file.close();
            QExifImageHeader header;
            header.setValue(QExifImageHeader::ImageWidth, QExifValue(quint32(3000)));
            header.setValue(QExifImageHeader::ImageLength, QExifValue(quint32(2000)));
            // Runs through the eight EXIF orientations: i = 0 gives 1, i = 7 gives 8 and i = 8
            // starts again at 1.
            header.setValue(QExifImageHeader::Orientation, QExifValue(quint16(1 + i % 8)));
            header.setValue(QExifImageHeader::Make, QExifValue(QStringLiteral("Kamera")));
            // Each photo is one second later than the one before; i = 59 gives 16:06:08.
            header.setValue(QExifImageHeader::DateTimeOriginal,
                            QExifValue(QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9)).addSecs(i)));
            header.setValue(QExifImageHeader::PixelXDimension, QExifValue(quint32(3000)));
            header.setValue(QExifImageHeader::PixelYDimension, QExifValue(quint32(2000)));
            header.setThumbnail(thumbnail);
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

void exifHeadersOfPhotos(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        // Every value read goes into the sum, and DoNotOptimize keeps it, so the compiler cannot
        // drop the reads as unused.
        qint64 sum = 0;
        for (const QString& path : f.paths) {
            QExifImageHeader header;
            if (!header.loadFromJpeg(path))
                std::abort();
            sum += header.value(QExifImageHeader::DateTimeOriginal).toDateTime().toSecsSinceEpoch();
            sum += header.value(QExifImageHeader::ImageWidth).toLong();
            sum += header.value(QExifImageHeader::ImageLength).toLong();
            sum += header.value(QExifImageHeader::Orientation).toShort();
            // Asking for the width makes the thumbnail part of the measured work.
            sum += header.thumbnail().width();
        }
        benchmark::DoNotOptimize(sum);
    }
}

void runExiftool(benchmark::State& state, const QStringList& arguments)
{
    const Fixture& f = fixture();
    if (f.exiftool.isEmpty()) {
        state.SkipWithError("exiftool is missing");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        // All paths go into one command, so a round pays for starting exiftool once, not once per
        // photo.
        process.start(f.exiftool, arguments + f.paths);
        // waitForFinished gives false on a failed start or after 120,000 ms, which is two minutes.
        // QProcess collects the output while waiting, so a full pipe does not block the tool.
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            std::abort();
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}

void exiftoolValues(benchmark::State& state)
{
    // -s3 prints bare values without tag names, and -fast2 makes exiftool skip parts of the file
    // such as the maker notes.
    runExiftool(state, {QStringLiteral("-fast2"), QStringLiteral("-s3"), QStringLiteral("-DateTimeOriginal"),
                        QStringLiteral("-ImageWidth"), QStringLiteral("-ImageHeight"), QStringLiteral("-Orientation")});
}

void exiftoolThumbnails(benchmark::State& state)
{
    // -b writes the thumbnails as raw binary, one after another, to standard output.
    runExiftool(state, {QStringLiteral("-b"), QStringLiteral("-ThumbnailImage")});
}

// Both exiftool runs together: the values and the thumbnails that ours gives in one pass.
void exiftoolValuesAndThumbnails(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess values;
        QProcess thumbnails;
        const Fixture& f = fixture();
        if (f.exiftool.isEmpty()) {
            state.SkipWithError("exiftool is missing");
            return;
        }
        values.start(f.exiftool, QStringList{QStringLiteral("-fast2"), QStringLiteral("-s3"),
                                             QStringLiteral("-DateTimeOriginal"), QStringLiteral("-ImageWidth"),
                                             QStringLiteral("-ImageHeight"), QStringLiteral("-Orientation")}
                                     + f.paths);
        values.waitForFinished(120000);
        // Started after the wait for the first process, so a round costs the sum of both runs, not
        // the longer of the two.
        thumbnails.start(f.exiftool, QStringList{QStringLiteral("-b"), QStringLiteral("-ThumbnailImage")} + f.paths);
        thumbnails.waitForFinished(120000);
        benchmark::DoNotOptimize(values.readAllStandardOutput());
        benchmark::DoNotOptimize(thumbnails.readAllStandardOutput());
    }
}

} // namespace

BENCHMARK(exifHeadersOfPhotos)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall-clock time is needed here: the work happens in a child process, which this process's CPU
// time would leave out.
BENCHMARK(exiftoolValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(exiftoolThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(exiftoolValuesAndThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    // Our single pass is the numerator of both rows. A goal of 0.25 means 25 ms for ours where the
    // two exiftool runs take 100 ms.
    return runBenchmarks(argc, argv,
                         {{"exifHeadersOfPhotos", "exiftoolValues", "100 EXIF headers with thumbnails / exiftool values"},
                          {"exifHeadersOfPhotos", "exiftoolValuesAndThumbnails",
                           "100 EXIF headers with thumbnails / exiftool values and thumbnails (goal 0.25)"}});
}
