// Image ids: the digest of a 6 MB file read from disk against the bare digest of the same
// bytes in memory (the file is in the page cache after the first round).
#include "BenchSupport.h"

#include "app/Utilities.h"

#include <QFile>
#include <QTemporaryDir>

#include <openssl/evp.h>

namespace {

// 6,291,456 bytes; the labels in main state the size separately.
constexpr qsizetype kFileSize = 6 * 1024 * 1024;

struct Fixture {
    QTemporaryDir folder;
    QString path;
    QByteArray bytes;

    Fixture()
        : bytes(noiseBytes(kFileSize, 6))
    {
        path = folder.filePath(QStringLiteral("image.jpg"));
        // No explicit close is needed: the QFile is destroyed as the constructor ends, which
        // flushes the bytes before a benchmark opens the path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

Fixture& fixture()
{
    // Built on the first call, which each benchmark makes before its loop, so creating the file is
    // not timed.
    static Fixture instance;
    return instance;
}

void md5hashForFileOnDisk(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const QString id = md5hashForFile(f.path);
        benchmark::DoNotOptimize(id);
    }
    // Turns the time into a throughput: 100 rounds count as 629,145,600 bytes.
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void md5hashForDataInMemory(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const QString id = md5hashForData(f.bytes);
        benchmark::DoNotOptimize(id);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void opensslMd5InMemory(benchmark::State& state)
{
    const Fixture& f = fixture();
    // Sized for the largest digest OpenSSL can produce; MD5 fills the first 16 bytes and sets
    // length to 16.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        // Leaves the digest as raw bytes, so the baseline has no part of making the QString that
        // the two functions above return.
        EVP_Digest(f.bytes.constData(), size_t(f.bytes.size()), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

} // namespace

BENCHMARK(md5hashForFileOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(md5hashForDataInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(opensslMd5InMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // Both rows share one denominator, so the gap between them shows what reading from the file
    // adds.
    return runBenchmarks(argc, argv,
                         {{"md5hashForFileOnDisk", "opensslMd5InMemory", "md5hashForFile (6 MB) / OpenSSL MD5 in memory"},
                          {"md5hashForDataInMemory", "opensslMd5InMemory", "md5hashForData (6 MB) / OpenSSL MD5 in memory"}});
}
