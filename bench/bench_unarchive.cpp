// Unpacking a 50 MB update image through the disk-image unarchiver (the archive tool into a
// private folder, the copy beside the image, the folder removed) against the archive tool
// extracting the same image straight into a folder.
#include "BenchSupport.h"

#include "app/Utilities.h"
#include "platform/PlatformAnswers.h"
#include "platform/Unarchiver.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Builds one disk image of noise files in a temporary folder and times two ways of unpacking it.
// fixture() does this on its first call and aborts if a file or the image could not be written, so
// neither benchmark runs without its input. Each benchmark unpacks to a path of its own and
// removes the result with the clock paused, so the next pass unpacks afresh. The unarchiver
// answers through a signal and needs an event loop, while bsdtar is a blocking child process.
struct Fixture {
    QTemporaryDir dir;
    QString image;
    bool ready = false;

    Fixture()
    {
        const QString content = dir.filePath(QStringLiteral("content/Tessaravond.app"));
        QDir().mkpath(content + QStringLiteral("/Resources"));
        // Five files of 10 MB that do not compress.
        for (int i = 0; i < 5; ++i) {
            QFile file(content + QStringLiteral("/Resources/part%1.bin").arg(i));
            // Returning here leaves ready false, which fixture() turns into an abort.
            if (!file.open(QIODevice::WriteOnly) || file.write(noiseBytes(10 * 1024 * 1024, quint32(i + 1))) < 0)
                return;
        }
        image = dir.filePath(QStringLiteral("download/update.dmg"));
        QDir().mkpath(dir.filePath(QStringLiteral("download")));
        // execute() returns a negative value when the tool cannot start or crashes, so a missing
        // xorriso leaves ready false too. The image lies outside the content folder and so does
        // not pack itself.
        ready = QProcess::execute(QStringLiteral("xorriso"),
                                  {QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"),
                                   QStringLiteral("-R"), QStringLiteral("-o"), image, dir.filePath(QStringLiteral("content"))})
                == 0;
        PlatformAnswers::current().mountRoot = dir.filePath(QStringLiteral("volumes"));
    }
};

Fixture& fixture()
{
    static Fixture instance;
    if (!instance.ready)
        std::abort();
    return instance;
}

void unarchiverDmg(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString unpacked = f.dir.filePath(QStringLiteral("download/Tessaravond.app"));
    for (auto _ : state) {
        std::unique_ptr<Unarchiver> unarchiver(Unarchiver::createUnarchiver(f.image));
        QEventLoop loop;
        // Starts as true, so a loop that ends without the finished signal counts as a failure.
        bool failed = true;
        // The loop is the context object: the connection goes when the loop does, and the captured
        // references cannot be used after that.
        QObject::connect(unarchiver.get(), &Unarchiver::finished, &loop, [&](Unarchiver*, bool hasError) {
            failed = hasError;
            loop.quit();
        });
        unarchiver->start();
        loop.exec();
        if (failed)
            std::abort();
        state.PauseTiming();
        removeDirRecursive(unpacked);
        // The unarchiver and the loop are destroyed after this, so their destruction is timed.
        state.ResumeTiming();
    }
}

void bsdtarExtract(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString target = f.dir.filePath(QStringLiteral("plain"));
    for (auto _ : state) {
        // Made anew in each pass, within the timed part, because bsdtar needs the -C folder to
        // exist and the cleanup removes it.
        QDir().mkpath(target);
        if (QProcess::execute(QStringLiteral("bsdtar"), {QStringLiteral("-xf"), f.image, QStringLiteral("-C"), target}) != 0)
            std::abort();
        state.PauseTiming();
        removeDirRecursive(target);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(unarchiverDmg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(bsdtarExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"unarchiverDmg", "bsdtarExtract", "unpack a 50 MB image / bsdtar -xf (goal 1.5)"}});
}
