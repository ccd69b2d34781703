// Filling a book with one click: 500 distinct photos, a third of them without a face (and a set of
// 500 without any), placed by the master pack's layouts while their faces are found on pool threads. Against a floor made of
// the same photos hashed and scanned by two detection passes per cascade each, on all cores;
// the walk alone with the faces already stored; and opening the filled project against reading
// and deciphering its document row: the row read, its cipher undone and its XML read through once.
// The row read and deciphered without its XML read, and the XML parsed into a tree, are shown
// beside it for scale.
#include "AutoFillBench.h"

#include "app/UserDefault.h"
#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"

#include <QApplication>
#include <QDomDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

// The saved project of the last fill and its document id, opened by their own benchmarks.
QString& savedProject()
{
    static QString path;
    return path;
}

QString& savedDocumentId()
{
    static QString id;
    return id;
}

// One fill of the photos, faces on; the filled project is saved for the opening benchmarks when
// save is set.
void fillPhotos(benchmark::State& state, const Photos& photos, bool save)
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    for (auto _ : state) {
        state.PauseTiming();
        ImageManager::cleanup();
        std::unique_ptr<Project> project = projectForFill(photos);
        const qint64 before = residentKb("VmRSS:");
        resetPeakResident();
        state.ResumeTiming();
        if (!fill(project.get())) {
            state.SkipWithError("the fill did not complete");
            break;
        }
        state.PauseTiming();
        state.counters["peak growth MB"] = double(residentKb("VmHWM:") - before) / 1024.0;
        report(state, project.get());
        if (save) {
            QString error;
            savedProject() = QDir(photos.folder.path()).filePath(QStringLiteral("filled.tsv"));
            QFile::remove(savedProject());
            if (!project->saveAs(savedProject(), &error))
                state.SkipWithError(qPrintable(error));
            savedDocumentId() = project->documentId();
        }
        state.ResumeTiming();
    }
}

void fillFindingFaces(benchmark::State& state)
{
    fillPhotos(state, photos(), true);
}

void fillFaceFree(benchmark::State& state)
{
    fillPhotos(state, faceFreePhotos(), false);
}

void hashAndTwoPassesPerCascade(benchmark::State& state)
{
    hashAndTwoPasses(state, photos());
}

void hashAndTwoPassesFaceFree(benchmark::State& state)
{
    hashAndTwoPasses(state, faceFreePhotos());
}

void walkWithFacesKnown(benchmark::State& state)
{
    UserDefault::setUseFaceDetection(true);
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    const Photos& p = photos();
    for (auto _ : state) {
        state.PauseTiming();
        ImageManager::cleanup();
        std::unique_ptr<Project> project = projectForFill(p);
        // The photos stored and scanned beforehand: the fill then only looks their faces up.
        QList<QUrl> urls;
        for (const LinkInformation& link : p.links)
            urls.append(link.highRes);
        ImageManager* manager = project->imageManager();
        const QStringList ids = manager->registerImageUrls(urls, DbFile::ImageTypeImage);
        std::atomic_int next{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < std::max(1, QThread::idealThreadCount()); ++w) {
            threads.emplace_back([&] {
                for (int i = next++; i < ids.size(); i = next++)
                    manager->storeFaceCenter(ids.at(i), FaceDetector::instance()->scanImage(
                                                            manager->ensureImageData(ids.at(i), QByteArray()),
                                                            ids.at(i), false, "bench"));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        state.ResumeTiming();
        if (!fill(project.get())) {
            state.SkipWithError("the fill did not complete");
            break;
        }
        state.PauseTiming();
        report(state, project.get());
        state.ResumeTiming();
    }
}

void openFilledProject(benchmark::State& state)
{
    if (savedProject().isEmpty()) {
        state.SkipWithError("no filled project: run fillFindingFaces first");
        return;
    }
    for (auto _ : state) {
        QString error;
        std::unique_ptr<Document> document(Document::createFromFile(savedProject(), &error));
        if (!document) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        state.PauseTiming();
        state.counters["sheets"] = double(Document::toProject(document.get())->sheets().size());
        document.reset();
        state.ResumeTiming();
    }
}

constexpr char kOpenOnly[] = "BENCH_AUTOFILL_OPEN";

// The child's side of openInFreshProcess: opens the project and prints what the open added to
// the resident memory, at its end and at its peak, in kB.
int openAndReportMemory(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    useOneAllocatorArena();
    QApplication application(argc, argv);
    nameApplicationQuietly();
    book();
    const qint64 before = residentKb("VmRSS:");
    resetPeakResident();
    QString error;
    std::unique_ptr<Document> document(Document::createFromFile(qEnvironmentVariable(kOpenOnly), &error));
    if (!document)
        return 2;
    std::printf("%lld %lld\n", residentKb("VmRSS:") - before, residentKb("VmHWM:") - before);
    return 0;
}

// The open in a process of its own, where the memory it takes is not hidden by what the fill
// freed before (the same process would reuse it and show no growth).
void openInFreshProcess(benchmark::State& state)
{
    if (savedProject().isEmpty()) {
        state.SkipWithError("no filled project: run fillFindingFaces first");
        return;
    }
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kOpenOnly), savedProject());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            child.kill();
            state.SkipWithError("the opening process failed");
            return;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        state.counters["growth MB"] = figures.value(0).toDouble() / 1024.0;
        state.counters["peak growth MB"] = figures.value(1).toDouble() / 1024.0;
    }
}

// The filled project's document row, read and deciphered; empty, with the run stopped, when it
// cannot be read.
QByteArray readDecipheredRow(benchmark::State& state)
{
    DbFile file;
    QString error;
    if (file.open(savedProject(), &error) != DbFile::DocumentTypeProject) {
        state.SkipWithError(qPrintable(error));
        return QByteArray();
    }
    const QByteArray xml = file.documentData(savedDocumentId(), true);
    file.close();
    if (xml.isEmpty())
        state.SkipWithError("the document row did not read");
    return xml;
}

// Each round reads and deciphers the row, then hands it to use; a false answer stops the run.
template <typename Use>
void forEachDecipheredRow(benchmark::State& state, Use use)
{
    if (savedProject().isEmpty()) {
        state.SkipWithError("no filled project: run fillFindingFaces first");
        return;
    }
    for (auto _ : state) {
        const QByteArray xml = readDecipheredRow(state);
        if (xml.isEmpty() || !use(xml))
            break;
    }
}

void readDocumentRow(benchmark::State& state)
{
    forEachDecipheredRow(state, [&state](const QByteArray& xml) {
        state.counters["bytes"] = double(xml.size());
        return true;
    });
}

// The same, and the bytes parsed into a DOM tree as an opening parses them.
void readAndParseDocumentRow(benchmark::State& state)
{
    forEachDecipheredRow(state, [&state](const QByteArray& xml) {
        QDomDocument dom;
        if (dom.setContent(xml))
            return true;
        state.SkipWithError("the document row did not parse");
        return false;
    });
}

// The same, and the bytes read through once as XML, every element and attribute, without a tree.
void readAndStreamDocumentRow(benchmark::State& state)
{
    forEachDecipheredRow(state, [&state](const QByteArray& xml) {
        QXmlStreamReader reader(xml);
        qint64 attributes = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement)
                attributes += reader.attributes().size();
        }
        if (reader.hasError()) {
            state.SkipWithError("the document row did not read as XML");
            return false;
        }
        state.counters["attributes"] = double(attributes);
        return true;
    });
}

} // namespace

// One fill each: the ratios come from the same run.
BENCHMARK(fillFindingFaces)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(hashAndTwoPassesPerCascade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(fillFaceFree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(hashAndTwoPassesFaceFree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(walkWithFacesKnown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(openFilledProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(openInFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(readDocumentRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(readAndStreamDocumentRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(readAndParseDocumentRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kOpenOnly))
        return openAndReportMemory(argc, argv);
    const auto cache = ownCacheFolder();
    if (!cache)
        return 1;
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"fillFindingFaces", "hashAndTwoPassesPerCascade",
          "fill of 500 photos, faces found / hash + 2 passes per cascade (goal 1.5)"},
         {"fillFaceFree", "hashAndTwoPassesFaceFree",
          "fill of 500 face-free photos / hash + 2 passes per cascade (goal 1.1)"},
         {"openFilledProject", "readDocumentRow", "opening the filled project / reading its document row"},
         {"openFilledProject", "readAndStreamDocumentRow", "opening the filled project / reading and deciphering its row (goal 5)"},
         {"openFilledProject", "readAndParseDocumentRow", "opening the filled project / reading and parsing the row"}});
}
