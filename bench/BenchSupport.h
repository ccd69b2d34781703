#pragma once

#include <benchmark/benchmark.h>

#include "platform/PlatformFunctions.h"

#include <QBuffer>
#include <QFile>
#include <QByteArray>
#include <QImage>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The console report, and afterwards each named pair of benchmarks as a ratio: how many times
// the first takes the second's time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Ratio {
        std::string ours;
        std::string floor;
        std::string label;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find('/'));
            if (run.run_type == Run::RT_Aggregate) {
                // Only the aggregates are reported: the median stands for the runs.
                if (run.aggregate_name == "median" && !mSeconds.count(name))
                    mSeconds[name] = run.GetAdjustedRealTime() * timeUnitSeconds(run.time_unit);
                continue;
            }
            // With repetitions the fastest one counts: it has the least noise of other work.
            const double seconds = run.real_accumulated_time / double(run.iterations);
            const auto known = mSeconds.find(name);
            if (known == mSeconds.end() || seconds < known->second)
                mSeconds[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios(const std::vector<Ratio>& ratios) const
    {
        if (ratios.empty())
            return;
        std::printf("\n%-58s %12s %12s %8s\n", "ratio", "ours ms", "floor ms", "x");
        for (const Ratio& ratio : ratios) {
            const auto ours = mSeconds.find(ratio.ours);
            const auto floor = mSeconds.find(ratio.floor);
            if (ours == mSeconds.end() || floor == mSeconds.end() || floor->second <= 0.0)
                continue;
            std::printf("%-58s %12.2f %12.2f %8.2f\n", ratio.label.c_str(), ours->second * 1e3,
                        floor->second * 1e3, ours->second / floor->second);
        }
        std::fflush(stdout);
    }

private:
    static double timeUnitSeconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1.0;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kMicrosecond:
            return 1e-6;
        default:
            return 1e-9;
        }
    }

    std::map<std::string, double> mSeconds;
};

// The program's names on the application object (its settings and cache folders follow them),
// and its logs held back: the code under test logs every save, which would drown the figures.
inline void nameApplicationQuietly()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

// A benchmark program: an application object for the code under test (a QApplication for
// widgets), the benchmarks, then the ratios.
template <class Application = QGuiApplication>
inline int runBenchmarks(int argc, char** argv, const std::vector<RatioReporter::Ratio>& ratios)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The allocator as the program sets it up.
    useOneAllocatorArena();
    int qtArgc = 1;
    Application application(qtArgc, argv);
    nameApplicationQuietly();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(ratios);
    benchmark::Shutdown();
    return 0;
}

// A field of this process's /proc status in kB ("VmRSS:", "VmHWM:"); 0 when unreadable.
inline qint64 residentKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Lets VmHWM start again from the resident size now, so a peak belongs to what follows.
inline void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Points the user's cache folder at a temporary one for the run (photo previews land there, not
// in the user's cache); null when it cannot be made.
inline std::unique_ptr<QTemporaryDir> ownCacheFolder()
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return nullptr;
    setenv("XDG_CACHE_HOME", QFile::encodeName(folder->path()).constData(), 1);
    return folder;
}

// Bytes that do not compress, the same on every run.
inline QByteArray noiseBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / qsizetype(sizeof(quint32)));
    return bytes;
}

// The image encoded in the format (with the quality for lossy ones).
inline QByteArray encodedImage(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A square picture of noise, encoded in the format (with the quality for lossy ones).
inline QByteArray noisePicture(int side, quint32 seed, const char* format, int quality = -1)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator generator(seed);
    for (int y = 0; y < side; ++y)
        generator.fillRange(reinterpret_cast<quint32*>(image.scanLine(y)), side);
    return encodedImage(image, format, quality);
}
