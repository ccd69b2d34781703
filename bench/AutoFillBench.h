#pragma once

// The photos (with faces and without), the book and the fill shared by the benchmarks of the
// automatic fill, and the floor they are measured against.
#include "BenchSupport.h"

#include "app/AsyncWatcher.h"
#include "app/Utilities.h"
#include "images/FaceDetector.h"
#include "images/ImageHelper.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/AutoFillPayload.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackManager.h"
#include "sources/LinkInformation.h"

#include "../tests/FacePictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

constexpr int kPhotoCount = 500;
// 1600x1200 keeps a run to minutes; AUTOFILL_BENCH_PHOTO_SIZE (e.g. "4000x3000") takes the photos
// to camera size for the memory figure of a 12-MP fill.
inline const QSize kPhotoSize = [] {
    const QStringList sides = qEnvironmentVariable("AUTOFILL_BENCH_PHOTO_SIZE").split(QLatin1Char('x'));
    const QSize asked = sides.size() == 2 ? QSize(sides.at(0).toInt(), sides.at(1).toInt()) : QSize();
    return asked.isValid() && !asked.isEmpty() ? asked : QSize(1600, 1200);
}();
constexpr int kGrainTile = 509;

struct Photos {
    QTemporaryDir folder{QDir::temp().filePath(QStringLiteral("bench-photos-XXXXXX"))};
    QStringList paths;
    QList<LinkInformation> links;
    qint64 totalBytes = 0;
};

// Photo number i: one or two faces in two of three (none in any when faceFree), with grain as a
// camera gives it.
inline QByteArray photo(int i, bool faceFree)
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

inline const Photos* makePhotos(bool faceFree)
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

inline const Photos& photos()
{
    static const Photos* made = makePhotos(false);
    return *made;
}

inline const Photos& faceFreePhotos()
{
    static const Photos* made = makePhotos(true);
    return *made;
}

inline Product* book()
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

// The master pack's book with room for the given pages: the stored book ends at 130. Its id and
// pack key stay, so the pack's layouts fill it and a reopened project finds its product.
inline Product* bookWithPages(int pages)
{
    book();
    QFile file(QStringLiteral(":/products/book_a4.xml"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no stored book");
    QByteArray data = file.readAll();
    data.replace("<max>130</max>", QByteArray("<max>") + QByteArray::number(qMax(130, pages)) + "</max>");
    QDomDocument document;
    if (!document.setContent(data))
        qFatal("the stored book does not read");
    auto* made = new Product(document.firstChildElement(), QStringLiteral("book_a4"));
    if (made->pageCountMax() < pages || !ThemePackManager::instance()->masterThemePackProjectForProduct(made))
        qFatal("no book of that many pages");
    return made;
}

// A project of the product from its master pack, with the photos set for the fill.
inline std::unique_ptr<Project> projectForFill(const Photos& photos, Product* product = book())
{
    Project* templ = ThemePackManager::instance()->masterThemePackProjectForProduct(product);
    std::unique_ptr<Project> project(
        Project::projectFromThemePackProject(product, templ, true, -1, -1, nullptr, nullptr));
    if (!project)
        qFatal("cannot create the project");
    project->setAutoFillList(photos.links);
    project->setAutoLayoutActive(true);
    return project;
}

// Runs the fill to its end on this (the GUI) thread's event loop.
inline bool fill(Project* project)
{
    project->applyAutoFill(AutoFillPayload());
    while (!project->watcher()->runners().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A completed fill sets up the project's observations, and so its undo stack.
    return project->undoStack() != nullptr;
}

inline int placedPhotos(const Project* project)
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

inline void report(benchmark::State& state, const Project* project)
{
    state.counters["sheets"] = double(project->sheets().size());
    state.counters["placed"] = double(placedPhotos(project));
}

// The classifiers of one worker, as the scan loads them.
inline std::vector<std::unique_ptr<cv::CascadeClassifier>> cascades()
{
    std::vector<std::unique_ptr<cv::CascadeClassifier>> loaded;
    for (const QString& path : FaceDetector::instance()->faceCascadePaths() + FaceDetector::instance()->otherCascadePaths())
        loaded.push_back(std::make_unique<cv::CascadeClassifier>(path.toStdString()));
    return loaded;
}

// The floor of a fill that finds faces: every photo hashed, decoded at scan size and scanned by two
// detection passes per cascade, on all cores. Answers the number of passes run.
inline int hashAndScanAllPhotos(const Photos& p)
{
    const int workers = std::max(1, QThread::idealThreadCount());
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
    return passes;
}

// That floor as a benchmark of its own, on the given photos.
inline void hashAndTwoPasses(benchmark::State& state, const Photos& p)
{
    for (auto _ : state)
        state.counters["passes"] = double(hashAndScanAllPhotos(p));
}
