// Container writes: images of 1-6 MB and one document saved several times (so with its
// backups) into a new container, against the same blobs inserted into a bare SQLite table in
// one transaction through the same Qt driver. TESSARAVOND_BENCH_IMAGES sets the image count
// (200 by default, about 700 MB on disk per round).
#include "BenchSupport.h"

#include "app/Utilities.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/DbFileConnector.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>

#include <cmath>

namespace {

// Builds one set of noise images and one XML document, then times four ways of handling them:
// container writes image by image, container writes in one transaction, hashing alone, and plain
// inserts into a SQLite table. The two container loops share writeContainers and differ only in
// the function that adds the images. The set is made once, before any loop's clock starts, and is
// read-only afterwards, so all four loops see the same bytes. main sets each of the first three
// against the plain inserts.
constexpr int kDocumentSaves = 6;

// images and imageIds run in parallel: the id at an index is the digest of the image at that
// index. totalBytes counts the images only, without the document.
struct Blobs {
    QList<QByteArray> images;
    QStringList imageIds;
    QByteArray document;
    qint64 totalBytes = 0;
};

QByteArray jpegOfNoise(int side, quint32 seed)
{
    return noisePicture(side, seed, "JPEG", 95);
}

// A JPEG of noise near the wanted size: one guess, then the side corrected by what it gave.
QByteArray noiseJpeg(qint64 wantedBytes, quint32 seed)
{
    // The guess assumes 1.5 bytes per pixel: 1 MiB wanted gives a side of 836. Size grows with the
    // area, so the side is corrected by the square root of the ratio. If the first picture came
    // out at 2 MiB, the second side would be 836 * sqrt(0.5), which is 591.
    const int guess = int(std::sqrt(double(wantedBytes) / 1.5));
    const QByteArray first = jpegOfNoise(guess, seed);
    return jpegOfNoise(int(guess * std::sqrt(double(wantedBytes) / double(first.size()))), seed);
}

// The same picture with a comment segment of its own after the start marker, so every image
// has its own id.
QByteArray withComment(const QByteArray& jpeg, int number)
{
    const QByteArray text = "image " + QByteArray::number(number);
    char length[2];
    // The segment length is big-endian and counts its own two bytes but not the marker. For "image
    // 7" the text has 7 bytes, so the field holds 9, stored as 00 09.
    qToBigEndian<quint16>(quint16(text.size() + 2), length);
    // Both byte arrays are given an explicit size, because the length field has no terminator and
    // its first byte is zero for such short texts.
    return jpeg.left(2) + QByteArray("\xff\xfe", 2) + QByteArray(length, 2) + text + jpeg.mid(2);
}

const Blobs& blobs()
{
    static const Blobs made = [] {
        Blobs b;
        // A variable that is set but is not a number reads as 0, which leaves only the document to
        // be written.
        const int count = qEnvironmentVariableIsSet("TESSARAVOND_BENCH_IMAGES")
            ? qEnvironmentVariableIntValue("TESSARAVOND_BENCH_IMAGES")
            : 200;
        QList<QByteArray> bases;
        for (int mb = 1; mb <= 6; ++mb)
            bases.append(noiseJpeg(qint64(mb) * 1024 * 1024, quint32(mb)));
        // The six base pictures are used in turn, so encoding noise happens for six sizes and not
        // for each image. Images 0 and 6 share the same picture and differ only in their comment,
        // which is enough to give them different digests.
        for (int i = 0; i < count; ++i) {
            b.images.append(withComment(bases.at(i % bases.size()), i));
            // Hashed here so that the plain inserts have their keys ready and do not pay for the
            // digests; imageIdsOnly measures that cost by itself.
            b.imageIds.append(md5hashForData(b.images.last()));
            b.totalBytes += b.images.last().size();
        }
        QByteArray xml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project>\n");
        // Whole Sheet lines are added until the text reaches 512 KiB, so the document ends
        // slightly above that size.
        for (int i = 0; xml.size() < 512 * 1024; ++i)
            xml += "    <Sheet rect=\"QRectF(0, 0, 210, 297)\" index=\"" + QByteArray::number(i) + "\"/>\n";
        xml += "</Project>\n";
        b.document = xml;
        std::printf("%lld images, %.1f MB in all; document %lld bytes, saved %d times\n",
                    static_cast<long long>(b.images.size()), double(b.totalBytes) / 1048576.0,
                    static_cast<long long>(b.document.size()), kDocumentSaves);
        return b;
    }();
    return made;
}

// SQLite may keep a journal, a write-ahead log or a shared-memory file beside the database. One
// left over from an earlier round could be picked up by a new database of the same name. Removing
// a file that does not exist just returns false.
void removeWithSideFiles(const QString& path)
{
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(side));
}

// Rounds of a new container: its images stored by addImages, then the document saved several
// times, then closed.
template <typename AddImages>
void writeContainers(benchmark::State& state, AddImages addImages)
{
    const Blobs& b = blobs();
    const QString id = QStringLiteral("{6a7b8c9d-0e1f-2a3b-4c5d-6e7f8a9b0c1d}");
    for (auto _ : state) {
        DbFile container;
        QString error;
        if (!container.create(DbFile::DocumentTypeProject, &error)) {
            state.SkipWithError(qPrintable(error));
            // Reporting an error does not leave a range-based loop, so the break is needed.
            break;
        }
        if (!addImages(container, b.images))
            state.SkipWithError("addImage failed");
        // Each save uses the same id, so these are repeated saves of one document and not six
        // documents.
        for (int save = 0; save < kDocumentSaves; ++save)
            container.setDocumentData(id, DbFile::DocumentTypeProject, b.document);
        // Closing is part of the timed work. It also yields the path, which the cleanup needs.
        const QString path = container.close();
        state.PauseTiming();
        removeWithSideFiles(path);
        state.ResumeTiming();
    }
    // The rate counts payload, not file size: the images once and the document six times per
    // round. bareSqliteWrites uses the same sum, so the two rates can be compared.
    state.SetBytesProcessed(state.iterations() * (b.totalBytes + kDocumentSaves * b.document.size()));
}

void containerWrites(benchmark::State& state)
{
    writeContainers(state, [](DbFile& container, const QList<QByteArray>& images) {
        for (const QByteArray& image : images) {
            // An empty id is how addImage reports failure; the first one ends the round's image
            // loop.
            if (container.addImage(image, DbFile::ImageTypeImage, QString()).isEmpty())
                return false;
        }
        return true;
    });
}

// The same through the container's connection overloads, all images in one transaction: what
// a caller that stores many images at once can do.
void containerWritesOneTransaction(benchmark::State& state)
{
    writeContainers(state, [](DbFile& container, const QList<QByteArray>& images) {
        DbFileConnector connector(&container);
        QSqlDatabase connection = connector.db();
        connection.transaction();
        bool added = true;
        for (const QByteArray& image : images) {
            if (container.addImage(connection, image, DbFile::ImageTypeImage, QString()).isEmpty()) {
                added = false;
                break;
            }
        }
        // The commit is reached after a failed add too, so the transaction is not left open when
        // the document saves follow.
        connection.commit();
        return added;
    });
}

// The part of the image ids alone: one digest over every image.
void imageIdsOnly(benchmark::State& state)
{
    const Blobs& b = blobs();
    for (auto _ : state) {
        for (const QByteArray& image : b.images)
            benchmark::DoNotOptimize(md5hashForData(image));
    }
    state.SetBytesProcessed(state.iterations() * b.totalBytes);
}

void bareSqliteWrites(benchmark::State& state)
{
    const Blobs& b = blobs();
    const QString path = QDir::temp().filePath(QStringLiteral("bench-bare.sqlite"));
    for (auto _ : state) {
        removeWithSideFiles(path);
        {
            // The inner braces destroy the query and the database handle before removeDatabase is
            // called below; Qt warns that the connection is still in use if a handle is alive at
            // that point.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            db.setDatabaseName(path);
            if (!db.open()) {
                state.SkipWithError("cannot open the bare file");
                break;
            }
            QSqlQuery query(db);
            query.exec(QStringLiteral("CREATE TABLE blob (id TEXT PRIMARY KEY, data BLOB NOT NULL)"));
            db.transaction();
            // Prepared once and then only rebound, so parsing the statement is not repeated for
            // each blob.
            query.prepare(QStringLiteral("insert into blob (id, data) values (:id, :data)"));
            for (qsizetype i = 0; i < b.images.size(); ++i) {
                query.bindValue(QStringLiteral(":id"), b.imageIds.at(i));
                query.bindValue(QStringLiteral(":data"), b.images.at(i));
                if (!query.exec()) {
                    state.SkipWithError(qPrintable(query.lastError().text()));
                    break;
                }
            }
            for (int save = 0; save < kDocumentSaves; ++save) {
                // The id is the primary key, so each save needs its own: "document 0" to "document
                // 5" become six rows, the counterpart of the container's repeated saves.
                query.bindValue(QStringLiteral(":id"), QStringLiteral("document %1").arg(save));
                query.bindValue(QStringLiteral(":data"), b.document);
                query.exec();
            }
            // Releases the statement, so that no active query stands in the way of the commit and
            // the close.
            query.finish();
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    }
    // Each round clears the path at its start, which leaves the last round's file to be removed
    // here.
    removeWithSideFiles(path);
    state.SetBytesProcessed(state.iterations() * (b.totalBytes + kDocumentSaves * b.document.size()));
}

} // namespace

// A fixed count of two keeps the run short, as each round may write hundreds of megabytes;
// otherwise the library would pick the number of rounds itself.
BENCHMARK(containerWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(containerWritesOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(imageIdsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(bareSqliteWrites)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"containerWrites", "bareSqliteWrites", "container: images + document saves / bare inserts"},
                          {"containerWritesOneTransaction", "bareSqliteWrites",
                           "container, images in one transaction / bare inserts"},
                          {"imageIdsOnly", "bareSqliteWrites", "image ids alone / bare inserts"}});
}
