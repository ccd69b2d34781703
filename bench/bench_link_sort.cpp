// Sorting 20,000 links by name in natural order, against a numeric collator sorting the same names.
#include "BenchSupport.h"

#include "sources/LinkInformation.h"
#include "sources/LinkInformationSorting.h"

#include <QCollator>

#include <algorithm>

namespace {

// Builds one list of links with random names on first use and gives both sorts a copy of it in
// each round. Sorting the shared list itself would leave later rounds with sorted input. QList
// shares its data until the first change, so the real copying falls into the timed part of both
// benchmarks.
constexpr int kLinks = 20000;

const QList<LinkInformation>& links()
{
    static const QList<LinkInformation> list = [] {
        QList<LinkInformation> result;
        // The fixed seed gives the same names in every run.
        QRandomGenerator random(7);
        for (int i = 0; i < kLinks; ++i) {
            LinkInformation link;
            // The numbers have no leading zeros, so plain character order would put IMG_1000
            // before IMG_900, while natural order puts it after.
            link.name = QStringLiteral("IMG_%1 holiday %2").arg(random.bounded(100000)).arg(random.bounded(40));
            result.append(link);
        }
        return result;
    }();
    return list;
}

void linkNameSort(benchmark::State& state)
{
    for (auto _ : state) {
        QList<LinkInformation> copy = links();
        LinkInformationSorting::sortLinks(&copy, AlbumDataTypes::NameAscending);
        benchmark::DoNotOptimize(copy.constData());
    }
}

void collatorNameSort(benchmark::State& state)
{
    QCollator collator;
    collator.setNumericMode(true);
    for (auto _ : state) {
        QList<LinkInformation> copy = links();
        std::stable_sort(copy.begin(), copy.end(), [&collator](const LinkInformation& a, const LinkInformation& b) {
            return collator.compare(a.name, b.name) < 0;
        });
        benchmark::DoNotOptimize(copy.constData());
    }
}

} // namespace

BENCHMARK(linkNameSort)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(collatorNameSort)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"linkNameSort", "collatorNameSort", "20,000 links by name / numeric collator (goal 1)"}});
}
