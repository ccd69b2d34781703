// Registering many photos at once: 30 JPEGs of 12 megapixels, made here, registered through the
// list form of the registry into a new container, against the sqlite3 command inserting the same
// blobs into a container-shaped table in one transaction, with and without md5sum over the files.
#include "BenchSupport.h"
#include "../tests/TestDocument.h"

#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Thirty pictures of 4000 x 3000 = 12,000,000 pixels each.
constexpr int kPhotoCount = 30;
const QSize kPhotoSize(4000, 3000);

// The three lists run in parallel: entry i of each belongs to photo i. The ids are the MD5 hashes
// of the file bytes, in the order in which registration must return them.
struct Photos {
    QTemporaryDir folder{QDir::temp().filePath(QStringLiteral("bench-register-XXXXXX"))};
    QList<QUrl> urls;
    QStringList paths;
    QStringList ids;
    qint64 totalBytes = 0;
};

// A photo-like picture: soft gradients with fine grain, so it compresses like a camera's JPEG.
QByteArray photoJpeg(int number)
{
    QImage image(kPhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPhotoSize.width(), kPhotoSize.height());
    // Photo 10 starts at hue 370 % 360 = 10 and ends at 130. The remainder keeps the hue in the
    // range that fromHsv accepts.
    gradient.setColorAt(0, QColor::fromHsv((number * 37) % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((number * 37 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    // The painter is ended before the pixels are changed directly below.
    painter.end();
    // A fixed seed per photo gives the same grain in each run and a different one for each photo.
    // The files have to differ, since their hashes become primary keys in the sqlite3 table.
    QRandomGenerator generator(quint32(number + 1));
    for (int y = 0; y < image.height(); ++y) {
        // RGB32 stores one 32-bit value per pixel, which makes the cast to QRgb valid.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The grain runs from -12 to 11 and is the same for all three channels, so it changes
            // brightness rather than tint. The bounds below stop a channel from wrapping: 250 + 11
            // becomes 255.
            const int grain = int(generator.bounded(24u)) - 12;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255),
                           qBound(0, qBlue(p) + grain, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

const Photos& photos()
{
    // The photos are made once, on the first call. The benchmarks call this before their loops, so
    // encoding and writing 30 JPEGs is not measured.
    static const Photos* made = [] {
        auto* p = new Photos;
        for (int i = 0; i < kPhotoCount; ++i) {
            const QByteArray bytes = photoJpeg(i);
            const QString path = p->folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
            QFile file(path);
            // Without its complete set of files no benchmark here means anything, so a failed
            // write ends the program.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the photos");
            p->paths << path;
            p->urls << QUrl::fromLocalFile(path);
            p->ids << md5hashForData(bytes);
            p->totalBytes += bytes.size();
        }
        std::printf("%d JPEGs of %dx%d, %.1f MB in all\n", kPhotoCount, kPhotoSize.width(), kPhotoSize.height(),
                    double(p->totalBytes) / 1048576.0);
        return p;
    }();
    return *made;
}

// Removes an SQLite database with its journal, write-ahead log and shared-memory file; the empty
// suffix stands for the database itself. A journal left behind could be applied to a new database
// of the same name. Files that do not exist are passed over.
void removeWithSideFiles(const QString& path)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
}

// The timed part is creating the container, registering the whole list and closing the file.
// Clearing the cache, checking the ids and deleting the file happen with the timer paused.
void registerList(benchmark::State& state)
{
    const Photos& p = photos();
    for (auto _ : state) {
        state.PauseTiming();
        // Every round loads, measures and stores the files afresh.
        ImageManager::cleanup();
        state.ResumeTiming();
        TestDocument document;
        QString error;
        if (!document.createFile(&error)) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        const QStringList ids = document.imageManager()->registerImageUrls(p.urls, DbFile::ImageTypeImage);
        // Closing counts towards the time, and the path it returns is needed to delete the
        // container.
        const QString path = document.dbFile()->close();
        state.PauseTiming();
        // The lists must agree in length and order, so a photo that is left out or out of place
        // fails the run.
        if (ids != p.ids)
            state.SkipWithError("the list form did not register every photo");
        removeWithSideFiles(path);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * p.totalBytes);
}

// Runs a program to its end with no time limit and returns true only for a normal exit with code
// 0. A program that cannot be started also gives false.
bool run(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    if (!input.isEmpty()) {
        process.write(input);
        // sqlite3 reads its script from standard input and would wait for more if the channel
        // stayed open.
        process.closeWriteChannel();
    }
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The sqlite3 command inserting the blobs of the photos into a container-shaped table in one
// transaction, after md5sum over the files when asked.
void sqlite3Floor(benchmark::State& state, bool withMd5sum)
{
    const Photos& p = photos();
    const QString md5sum = QStandardPaths::findExecutable(QStringLiteral("md5sum"));
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // md5sum is required only by the variant that uses it; sqlite3 is required by both.
    if ((withMd5sum && md5sum.isEmpty()) || sqlite3.isEmpty()) {
        state.SkipWithError("md5sum or sqlite3 is not installed");
        return;
    }
    const QString database = QDir::temp().filePath(QStringLiteral("bench-register-floor.sqlite"));
    // The table is created before BEGIN, so it is committed by itself. The 30 inserts then share a
    // single commit instead of paying for one each.
    QByteArray script = "CREATE TABLE image (img_id TEXT PRIMARY KEY NOT NULL, img_refid TEXT, img_type INTEGER NOT "
                        "NULL, img_width INTEGER NOT NULL, img_height INTEGER NOT NULL, img_data BLOB NOT NULL);\n"
                        "BEGIN;\n";
    for (int i = 0; i < p.paths.size(); ++i) {
        // readfile is a function of the sqlite3 command-line shell: the script carries only paths,
        // and sqlite3 loads the blobs itself.
        script += QStringLiteral("INSERT INTO image VALUES ('%1', '', 0, %2, %3, readfile('%4'));\n")
                      .arg(p.ids.at(i))
                      .arg(kPhotoSize.width())
                      .arg(kPhotoSize.height())
                      .arg(p.paths.at(i))
                      .toUtf8();
    }
    script += "COMMIT;\n";
    for (auto _ : state) {
        state.PauseTiming();
        // CREATE TABLE would fail on the database of an earlier round, so that one is removed
        // first, untimed.
        removeWithSideFiles(database);
        state.ResumeTiming();
        // The hashing finishes before sqlite3 starts, so the two times add up.
        if ((withMd5sum && !run(md5sum, p.paths)) || !run(sqlite3, {database}, script)) {
            state.SkipWithError("md5sum or sqlite3 failed");
            break;
        }
    }
    // Reached after a failed round too, so no database stays behind.
    removeWithSideFiles(database);
    state.SetBytesProcessed(state.iterations() * p.totalBytes);
}

// BENCHMARK registers a function that takes only the state, so each variant has a small wrapper to
// fix the flag.
void md5sumAndSqlite3(benchmark::State& state)
{
    sqlite3Floor(state, true);
}

void sqlite3Alone(benchmark::State& state)
{
    sqlite3Floor(state, false);
}

} // namespace

// One run each: the ratio comes from the same run of both.
BENCHMARK(registerList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(md5sumAndSqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(sqlite3Alone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    // The same registration time is set against both floors, the one with hashing and the one
    // without.
    return runBenchmarks(argc, argv,
                         {{"registerList", "md5sumAndSqlite3", "30 photos registered in one transaction / md5sum + sqlite3"},
                          {"registerList", "sqlite3Alone", "30 photos registered in one transaction / sqlite3 (goal 1.2)"}});
}
