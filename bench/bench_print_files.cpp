// The print files of a filled book, rendered as the order wizard renders them, against the image
// tools on the same photos: each photo scaled to its 300-dpi print size on all cores, then the
// scaled photos put into one PDF without encoding them again. Both run in the same round and the
// ratio is its counter.
// TESSARAVOND_BENCH_BOOK_PHOTOS sets the photos filled into the book (default 100; the goal is told for
// 500, which the fill lays on about 130 sheets); AUTOFILL_BENCH_PHOTO_SIZE sets their size.
#include "AutoFillBench.h"
#include "PdfRenderReceiver.h"

#include "app/UserDefault.h"
#include "images/ImageCacheKey.h"
#include "images/ImageManager.h"
#include "model/catalogue/Product.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfImageDecoder.h"
#include "order/PdfRenderInfo.h"
#include "order/PdfRenderPayload.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>

#include <memory>

namespace {

int photoCount()
{
    const int count = qEnvironmentVariableIntValue("TESSARAVOND_BENCH_BOOK_PHOTOS");
    return count > 0 ? count : 100;
}

// A photo at its print size: what the print files hold of it.
struct PrintPhoto {
    QString path;
    QSize size;
};

struct Fixture {
    Photos photos;
    std::unique_ptr<Project> project;
    QList<PrintPhoto> printPhotos;
    QTemporaryDir out;

    Fixture()
    {
        const int count = photoCount();
        QHash<QString, QString> pathOfId;
        for (int i = 0; i < count; ++i) {
            const QByteArray bytes = photo(i, true);
            const QString path = photos.folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write the photos");
            photos.paths << path;
            photos.links << LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)};
            photos.totalBytes += bytes.size();
            QString id;
            ImageManager::prepareImageInfo(bytes, &id, nullptr);
            pathOfId.insert(id, path);
        }
        UserDefault::setUseFaceDetection(false);
        UserDefault::setUseFaceDetectionWithAutoFill(false);
        project = projectForFill(photos, bookWithPages(count));
        if (!fill(project.get()))
            qFatal("the fill did not complete");
        for (Sheet* sheet : project->sheets()) {
            for (const ImageCacheKey& key : PdfImageDecoder::printKeys(sheet)) {
                const QString path = pathOfId.value(key.imageHash());
                if (!path.isEmpty())
                    printPhotos << PrintPhoto{path, key.size()};
            }
        }
        std::printf("%lld photos of %dx%d (%.1f MB) in a book of %lld sheets, %lld placed at their print size\n",
                    qlonglong(photos.paths.size()), kPhotoSize.width(), kPhotoSize.height(),
                    double(photos.totalBytes) / 1048576.0, qlonglong(project->sheets().size()),
                    qlonglong(printPhotos.size()));
        std::fflush(stdout);
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

// The print files with no decoded picture of an earlier round in the cache.
bool renderAfresh(Project* project, const QString& folder)
{
    ImageManager::cleanup();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return renderPrintFiles(project, folder);
}

bool finished(QProcess* process)
{
    return process->waitForFinished(600000) && process->exitStatus() == QProcess::NormalExit
           && process->exitCode() == 0;
}

// Each photo scaled to its print size (the quality the PDF engine writes its pictures at), as many
// commands at a time as there are cores, each command taking the photos of one size in turn; then
// one PDF of them all.
bool toolPrintFiles(const QList<PrintPhoto>& printPhotos, const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const int cores = qMax(1, QThread::idealThreadCount());
    QMap<QPair<int, int>, QStringList> pathsOfSize;
    for (const PrintPhoto& p : printPhotos)
        pathsOfSize[{p.size.width(), p.size.height()}] << p.path;
    struct Job {
        QSize size;
        QStringList paths;
    };
    QList<Job> jobs;
    const int share = qMax(1, int((printPhotos.size() + cores - 1) / cores));
    for (auto it = pathsOfSize.cbegin(); it != pathsOfSize.cend(); ++it) {
        for (int from = 0; from < it.value().size(); from += share)
            jobs << Job{QSize(it.key().first, it.key().second), it.value().mid(from, share)};
    }
    QStringList scaled;
    QList<QProcess*> running;
    bool ok = true;
    for (const Job& job : jobs) {
        while (running.size() >= cores) {
            ok = finished(running.first()) && ok;
            delete running.takeFirst();
        }
        const QString suffix = QStringLiteral("-%1x%2").arg(job.size.width()).arg(job.size.height());
        for (const QString& path : job.paths)
            scaled << QDir(folder).filePath(QFileInfo(path).completeBaseName() + suffix + QStringLiteral(".jpg"));
        auto* process = new QProcess;
        process->start(QStringLiteral("vipsthumbnail"),
                       QStringList{QStringLiteral("-s"),
                                   QStringLiteral("%1x%2").arg(job.size.width()).arg(job.size.height()),
                                   QStringLiteral("-o"),
                                   QDir(folder).filePath(QStringLiteral("%s") + suffix + QStringLiteral(".jpg[Q=94]"))}
                           + job.paths);
        running << process;
    }
    for (QProcess* process : running) {
        ok = finished(process) && ok;
        delete process;
    }
    if (!ok)
        return false;
    QProcess pdf;
    pdf.start(QStringLiteral("img2pdf"), QStringList{QStringLiteral("-o"), QDir(folder).filePath(QStringLiteral("book.pdf"))}
                                             + scaled);
    return finished(&pdf);
}

double millisecondsSince(QElapsedTimer& clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

// Ours and the tools' in turn (ours, tools, ours, tools); the pair of the quietest round (the least
// time of both) counts, so that a burst of other work on the shared machine weighs on both alike.
void printFilesAgainstTools(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString ourFolder = f.out.filePath(QStringLiteral("ours"));
    const QString toolFolder = f.out.filePath(QStringLiteral("tools"));
    for (auto _ : state) {
        double oursMs = 0;
        double toolsMs = 0;
        QElapsedTimer clock;
        for (int round = 0; round < 2; ++round) {
            clock.start();
            if (!renderAfresh(f.project.get(), ourFolder)) {
                state.SkipWithError("the print render failed");
                return;
            }
            const double ours = millisecondsSince(clock);
            if (!toolPrintFiles(f.printPhotos, toolFolder)) {
                state.SkipWithError("vipsthumbnail or img2pdf failed");
                return;
            }
            const double tools = millisecondsSince(clock);
            if (round == 0 || ours + tools < oursMs + toolsMs) {
                oursMs = ours;
                toolsMs = tools;
            }
            std::printf("round %d: print files %.0f ms, tools %.0f ms, %.2fx\n", round + 1, ours, tools, ours / tools);
            std::fflush(stdout);
        }
        state.SetIterationTime(oursMs / 1e3);
        state.counters["ours_ms"] = oursMs;
        state.counters["tools_ms"] = toolsMs;
        state.counters["ratio"] = oursMs / toolsMs;
        state.counters["print_files"] = double(QDir(ourFolder).entryList(QDir::Files).size());
        std::printf("quietest round: print files %.0f ms / tools %.0f ms = %.2fx (goal 1.0)\n", oursMs, toolsMs,
                    oursMs / toolsMs);
        std::fflush(stdout);
    }
}

} // namespace

BENCHMARK(printFilesAgainstTools)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv, {});
}
