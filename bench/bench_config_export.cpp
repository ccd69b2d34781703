// The command-line configuration export over the shipped catalogue, against reading and writing
// back every embedded product file with QDomDocument.
#include "BenchSupport.h"

#include "model/catalogue/ProductManager.h"
#include "online/ConfigExporter.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Times the export of the loaded product catalogue into a temporary folder, and as its floor a
// parse and serialisation of each XML file under the embedded products folder. The catalogue is
// loaded once per process, products before groups, ahead of the export's clock; the floor needs no
// loaded catalogue. A failed export or parse aborts the program, so no time is reported for
// incomplete work.
void loadCatalogue()
{
    static bool loaded = false;
    if (loaded)
        return;
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    loaded = true;
}

void exportConfigs(benchmark::State& state)
{
    loadCatalogue();
    // One folder serves all rounds and is deleted when the function returns.
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!ConfigExporter(dir.path()).exportConfigs())
            std::abort();
    }
}

void domRoundTrip(benchmark::State& state)
{
    const QDir catalogue(QStringLiteral(":/products"));
    const QStringList names = catalogue.entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (auto _ : state) {
        qsizetype written = 0;
        for (const QString& name : names) {
            QFile file(catalogue.filePath(name));
            QDomDocument document;
            if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
                std::abort();
            written += document.toByteArray(4).size();
        }
        // The summed sizes keep the serialised text from being optimised away; nothing goes to
        // disk here.
        benchmark::DoNotOptimize(written);
    }
}

} // namespace

BENCHMARK(exportConfigs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(domRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {{"exportConfigs", "domRoundTrip", "export / DOM read and write of the catalogue (goal 3)"}});
}
