// Filling a book with one click: 500 distinct photos, a third of them without a face (and a set of
// 500 without any), placed by the master pack's layouts while their faces are found on pool threads. Against a floor made of
// the same photos hashed and scanned by two detection passes per cascade each, on all cores;
// the walk alone with the faces already stored; and opening the filled project against reading
// and deciphering its document row: the row read, its cipher undone and its XML read through once.
// The row read and deciphered without its XML read, and the XML parsed into a tree, are shown
// beside it for scale.
#include "BenchSupport.h"

#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "images/FaceDetector.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/project/AutoFillPayload.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "sources/LinkInformation.h"

#include "../tests/FacePictures.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QXmlStreamReader>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kPhotoCount = 500;
const QSize kPhotoSize(1600, 1200);
constexpr int kGrainTile = 509;

struct Photos {
    QTemporaryDir folder{QDir::temp().filePath(QStringLiteral("bench-autofill-XXXXXX"))};
    QStringList paths;
    QList<LinkInformation> links;
    qint64 totalBytes = 0;
};

// Photo number i: one or two faces in two of three (none in any when faceFree), with grain as a
// camera gives it.
QByteArray photo(int i, bool faceFree)
{
    QList<DrawnFace> faces;
    if (i % 3 != 2 && !faceFree)
        faces.append(DrawnFace{{0.25 + 0.5 * ((i * 37) % 100) / 100.0, 0.35 + 0.3 * ((i * 53) % 100) / 100.0},
                               0.1 + 0.1 * ((i * 29) % 100) / 100.0});
    if (i % 3 == 1 && !faceFree)
        faces.append(DrawnFace{{0.2 + 0.05 * (i % 5), 0.7}, 0.08});
    // The face-free set differs from the other in every photo, so no id is shared between them.
    QImage image = facePicture(kPhotoSize, faces, i * 7 + (faceFree ? 3 : 0));
    // A tile of grain, laid from a place of its own in each photo so that every file differs.
    static const std::vector<int> grain = [] {
        std::vector<int> values(size_t(kGrainTile * kGrainTile));
        QRandomGenerator generator(7);
        for (int& value : values)
            value = int(generator.bounded(16u)) - 8;
        return values;
    }();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int* row = grain.data() + size_t(((y + i * 13) % kGrainTile) * kGrainTile);
        for (int x = 0; x < image.width(); ++x) {
            const int g = row[(x + i * 31) % kGrainTile];
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + g, 255), qBound(0, qGreen(p) + g, 255), qBound(0, qBlue(p) + g, 255));
        }
    }
    return encodedPicture(image);
}

const Photos* makePhotos(bool faceFree)
{
    auto* p = new Photos;
    QList<QByteArray> encoded(kPhotoCount);
    std::vector<std::thread> threads;
    const int workers = std::max(1, QThread::idealThreadCount());
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&encoded, w, workers, faceFree] {
            for (int i = w; i < kPhotoCount; i += workers)
                encoded[i] = photo(i, faceFree);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < kPhotoCount; ++i) {
        const QString path = p->folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(encoded.at(i)) != encoded.at(i).size())
            qFatal("cannot write the photos");
        p->paths << path;
        p->links << LinkInformation{QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)};
        p->totalBytes += encoded.at(i).size();
    }
    std::printf("%d JPEGs of %dx%d%s, %.1f MB in all\n", kPhotoCount, kPhotoSize.width(), kPhotoSize.height(),
                faceFree ? " without faces" : "", double(p->totalBytes) / 1048576.0);
    return p;
}

const Photos& photos()
{
    static const Photos* made = makePhotos(false);
    return *made;
}

const Photos& faceFreePhotos()
{
    static const Photos* made = makePhotos(true);
    return *made;
}

Product* book()
{
    static Product* product = [] {
        ProductManager::instance()->loadProducts();
        Product* found = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        if (!found || !ThemePackManager::instance()->masterThemePackProjectForProduct(found))
            qFatal("no book or no master pack");
        return found;
    }();
    return product;
}

std::unique_ptr<Project> projectForFill(const Photos& photos)
{
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(book());
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(book(), templ, true, -1, -1, nullptr, nullptr));
    if (!project)
        qFatal("cannot create the project");
    project->setAutoFillList(photos.links);
    project->setAutoLayoutActive(true);
    return project;
}

// Runs the fill to its end on this (the GUI) thread's event loop.
bool fill(Project* project)
{
    project->applyAutoFill(AutoFillPayload());
    while (!project->watcher()->runners().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A completed fill sets up the project's observations, and so its undo stack.
    return project->undoStack() != nullptr;
}

int placedPhotos(const Project* project)
{
    int placed = 0;
    for (const Sheet* sheet : project->sheets()) {
        for (const Layer* layer : sheet->layers()) {
            for (const Item* item : layer->items()) {
                const auto* box = qobject_cast<const ImageItem*>(item);
                placed += box && !box->imageHash().isEmpty() ? 1 : 0;
            }
        }
    }
    return placed;
}

void report(benchmark::State& state, const Project* project)
{
    state.counters["sheets"] = double(project->sheets().size());
    state.counters["placed"] = double(placedPhotos(project));
}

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

// The classifiers of one worker, as the scan loads them.
std::vector<std::unique_ptr<cv::CascadeClassifier>> cascades()
{
    std::vector<std::unique_ptr<cv::CascadeClassifier>> loaded;
    for (const QString& path : FaceDetector::instance()->faceCascadePaths() + FaceDetector::instance()->otherCascadePaths())
        loaded.push_back(std::make_unique<cv::CascadeClassifier>(path.toStdString()));
    return loaded;
}

void hashAndTwoPasses(benchmark::State& state, const Photos& p)
{
    const int workers = std::max(1, QThread::idealThreadCount());
    for (auto _ : state) {
        std::atomic_int next{0};
        std::atomic_int passes{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < workers; ++w) {
            threads.emplace_back([&] {
                auto classifiers = cascades();
                for (int i = next++; i < p.paths.size(); i = next++) {
                    QFile file(p.paths.at(i));
                    if (!file.open(QIODevice::ReadOnly))
                        std::abort();
                    const QByteArray bytes = file.readAll();
                    benchmark::DoNotOptimize(createHash(bytes));
                    const QSize full = ImageHelper::imageSize(bytes);
                    const QImage scan = ImageHelper::scaledImageFromImageData(bytes, FaceDetector::scanSize(full), QRect())
                                            .convertToFormat(QImage::Format_RGB32);
                    const cv::Mat matrix(scan.height(), scan.width(), CV_8UC4, const_cast<uchar*>(scan.constBits()),
                                         size_t(scan.bytesPerLine()));
                    cv::Mat grey;
                    cv::Mat equalised;
                    cv::cvtColor(matrix, grey, cv::COLOR_BGRA2GRAY);
                    cv::equalizeHist(grey, equalised);
                    for (auto& classifier : classifiers) {
                        for (double scaleFactor : {1.4, 1.3}) {
                            benchmark::DoNotOptimize(FaceDetector::candidates(classifier.get(), equalised, scaleFactor));
                            ++passes;
                        }
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        state.counters["passes"] = double(passes);
    }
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
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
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
