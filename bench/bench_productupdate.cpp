// Verification and installation of a downloaded 20 MB product-update data file against md5sum
// plus cp of the same file: the floor for checking and copying those bytes.
#include "BenchSupport.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/ProductManager.h"
#include "online/ProductUpdater.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>

namespace {

// 20,971,520 bytes; the installed file is checked against this size.
constexpr qsizetype kDataSize = 20 * 1024 * 1024;

// Made once and shared, so both benchmarks work on the same bytes. Each of them calls this before
// its loop, which keeps the generation out of the timing.
const QByteArray& data()
{
    static const QByteArray bytes = noiseBytes(kDataSize, 20);
    return bytes;
}

// Hash and size are taken from data() itself, so they match the bytes that handleDataFile gets
// later.
QByteArray control()
{
    return QStringLiteral("<productupdate updateVersion=\"3.0\" minAppVersion=\"0.0\" maxAppVersion=\"999.0\" "
                          "dataFileName=\"data.bin\" dataFileHash=\"%1\" dataFileSize=\"%2\"/>")
        .arg(md5hashForData(data()))
        .arg(data().size())
        .toUtf8();
}

void verifyAndInstall(benchmark::State& state)
{
    // No request leaves the machine: the data download this starts goes to a closed local port.
    ProductUpdater::setRequestBase(QStringLiteral("http://127.0.0.1:9/updates/"));
    // The library may call this function several times while it looks for an iteration count, so
    // each call starts and ends with deleteLocal.
    ProductUpdater::deleteLocal();
    ProductUpdater updater(ProductManager::instance());
    // A true result means that no download is wanted, and then there would be no data file to
    // handle.
    if (updater.handleControlFile(control())) {
        state.SkipWithError("the control file asks for no download");
        return;
    }
    const QString installed = ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("data.bin");
    for (auto _ : state)
        updater.handleDataFile(data());
    // A missing file has size 0 here, so this catches a failed installation as well as a short
    // one.
    if (QFileInfo(installed).size() != kDataSize)
        state.SkipWithError("nothing was installed");
    state.SetBytesProcessed(state.iterations() * kDataSize);
    ProductUpdater::deleteLocal();
}

void md5sumAndCp(benchmark::State& state)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/bench_productupdate");
    QDir().mkpath(folder);
    const QString source = folder + QStringLiteral("/source.bin");
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(data()) != kDataSize) {
        state.SkipWithError("cannot write the source file");
        return;
    }
    // Closing writes out what QFile still buffers, before the shell reads the file.
    file.close();
    // The copy runs only after md5sum succeeds, as the two steps of an installation would. The
    // quotes keep a folder name with spaces in one piece.
    const QString command = QStringLiteral("md5sum '%1' > /dev/null && cp '%1' '%2/copy.bin'").arg(source, folder);
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
        process.waitForFinished(-1);
    }
    state.SetBytesProcessed(state.iterations() * kDataSize);
    QDir(folder).removeRecursively();
}

} // namespace

BENCHMARK(verifyAndInstall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(md5sumAndCp)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The installation goes into a data folder of its own.
    char home[] = "/tmp/bench_productupdate_home.XXXXXX";
    // mkdtemp writes the final name into the array, which is why it is not a pointer to a literal.
    if (!mkdtemp(home))
        return 1;
    // Both variables are set before runBenchmarks, so that paths looked up during the run lead
    // into this folder.
    setenv("HOME", home, 1);
    setenv("XDG_DATA_HOME", home, 1);
    const int result = runBenchmarks(argc, argv,
                                     {{"verifyAndInstall", "md5sumAndCp",
                                       "product update verify + install (20 MB) / md5sum + cp"}});
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return result;
}
