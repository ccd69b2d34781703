// Choosing a layout for every sheet of a book against learning its photos' sizes: the
// candidates are built once per sheet type and their slot counts once per candidate, so
// laying out a book should cost little more than reading the photos' headers.

#include "BenchSupport.h"

#include "images/ImageHelper.h"
#include "model/themepacks/AutoFillSettings.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "model/page/TextItem.h"
#include "sources/AssetInformationList.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

// Times two jobs on the same 400 JPEGs: choosing a layout for each sheet of a 100-sheet book, and
// asking the identify tool for the photos' sizes. Both share one fixture, built on first use, with
// the photo files, a template of 16 filled sheets and a book of empty double pages. In the layout
// run the sizes go into a list, the applier picks a combination per sheet, and the photos it uses
// leave the front of the list before the next sheet. Setup failures abort, while a missing
// identify skips just its own benchmark.
constexpr int kPhotos = 400;
constexpr int kSheets = 100;

// The class name must be one that Storable constructs as a Sheet, otherwise the run aborts. The
// undo stack is locked just around the append. The returned sheet is already in the project, and
// addBoxes fills it afterwards.
Sheet* appendSheet(Project* project, const QString& className, Sheet::Type type, const QSizeF& size)
{
    auto* sheet = dynamic_cast<Sheet*>(Storable::construct(className));
    if (!sheet)
        std::abort();
    sheet->init(type, size, QRectF(QPointF(), size));
    project->lockUndoStack();
    project->appendSheets({sheet});
    project->unlockUndoStack();
    return sheet;
}

// Boxes in a grid over the sheet, every third one portrait, the next square.
void addBoxes(Sheet* sheet, int images, int texts)
{
    const QSizeF size = sheet->size();
    for (int i = 0; i < images; ++i) {
        auto* box = new ImageItem();
        const QSizeF boxSize = i % 3 == 1 ? QSizeF(60, 100) : i % 3 == 2 ? QSizeF(80, 80) : QSizeF(100, 60);
        // The x position wraps at the sheet's width less 110, so a box up to 100 wide ends inside
        // the right edge; the sheet must be wider than 110. On a 600 wide sheet box 4 lands at x
        // 450, y 10, and box 5 at 560 mod 490 = 70, y 120.
        box->init(QPointF(std::fmod(10.0 + 110.0 * i, size.width() - 110.0), 10.0 + 110.0 * (i / 5)), boxSize);
        sheet->currentLayer()->appendItem(box);
    }
    for (int i = 0; i < texts; ++i) {
        auto* text = new TextItem();
        text->init(QPointF(10.0 + 60.0 * i, size.height() - 30.0), QSizeF(50, 20));
        sheet->currentLayer()->appendItem(text);
    }
}

struct Fixture {
    QTemporaryDir folder;
    QStringList paths;
    QString identify;
    std::unique_ptr<Project> templ;
    std::unique_ptr<Project> book;

    Fixture()
    {
        identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
        ProductManager::instance()->loadProducts();
        Product* product = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
        if (!product)
            std::abort();

        // Photos of four shapes, landscape and portrait, as a camera and a phone give them.
        const QList<QSize> shapes{{1200, 800}, {800, 1200}, {1000, 1000}, {1600, 900}};
        QList<QByteArray> encoded;
        for (const QSize& shape : shapes) {
            QImage photo(shape, QImage::Format_RGB32);
            for (int y = 0; y < photo.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
                for (int x = 0; x < photo.width(); ++x)
                    line[x] = qRgb(x % 256, y % 256, (x * y) % 256);
            }
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "JPG", 85);
            encoded.append(jpeg);
        }
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QLatin1Char('0')));
            QFile file(path);
            // 7 shares no factor with the 4 shapes, so the index runs 0, 3, 2, 1 and repeats:
            // neighbouring photos differ in shape and each shape occurs 100 times.
            const QByteArray& bytes = encoded.at((i * 7) % encoded.size());
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
            paths << path;
        }

        // A template of the book: single pages as end-leaf last pages, whole double pages.
        templ = std::make_unique<Project>();
        templ->setProduct(product);
        // Image boxes run from 1 to 4 twice, with a text box on sheets 0, 3 and 6.
        for (int i = 0; i < 8; ++i)
            addBoxes(appendSheet(templ.get(), QStringLiteral("BookEndLeafSheet"), Sheet::LastPage, QSizeF(300, 300)),
                     1 + i % 4, i % 3 == 0 ? 1 : 0);
        for (int i = 0; i < 8; ++i)
            addBoxes(appendSheet(templ.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, QSizeF(600, 300)),
                     2 + i, i % 2);

        book = std::make_unique<Project>();
        book->setProduct(product);
        for (int i = 0; i < kSheets; ++i)
            appendSheet(book.get(), QStringLiteral("DoublePageSheet"), Sheet::DoublePage, QSizeF(600, 300));
    }
};

const Fixture& fixture()
{
    static Fixture f;
    return f;
}

void layoutOfBook(benchmark::State& state)
{
    const Fixture& f = fixture();
    AutoFillSettings settings;
    // 400 photos over 100 sheets of two pages each give 2.0 images per page.
    settings.imagesPerPage = double(kPhotos) / double(2 * kSheets);
    for (auto _ : state) {
        // Filled anew each round because the sheet loop below uses the list up.
        AssetInformationList assets;
        for (const QString& path : f.paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                std::abort();
            ImageItemContent content;
            content.pixelSize = ImageHelper::imageSize(file.readAll());
            assets.appendAsset(AssetInformation(content));
        }
        ThemePackSheetApplier applier(f.templ.get(), f.book.get());
        int chosen = 0;
        for (Sheet* sheet : f.book->sheets()) {
            ThemePackSheetApplier::SheetCombination* combination = applier.findBestCombination(sheet, assets, settings);
            if (combination) {
                ++chosen;
                // The next sheet starts at the photos after these. The minimum covers the end of
                // the list: with 3 photos left and 5 slots, 3 are removed.
                assets.remove(0, std::min<qsizetype>(combination->imageSlots(), assets.size()));
            }
        }
        if (chosen != kSheets)
            std::abort();
        benchmark::DoNotOptimize(chosen);
    }
}

void identifySizes(benchmark::State& state)
{
    const Fixture& f = fixture();
    if (f.identify.isEmpty()) {
        state.SkipWithError("identify is missing");
        return;
    }
    for (auto _ : state) {
        QProcess process;
        // One process takes all 400 paths as separate arguments. The doubled backslash hands
        // identify a backslash and an n, which it turns into the line break itself.
        process.start(f.identify, QStringList{QStringLiteral("-ping"), QStringLiteral("-format"),
                                              QStringLiteral("%w %h\\n")}
                                      + f.paths);
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            std::abort();
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}

} // namespace

BENCHMARK(layoutOfBook)->Unit(benchmark::kMillisecond)->UseRealTime();
// The work happens in a child process, so the CPU time of this process would miss it; real time
// counts it.
BENCHMARK(identifySizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv,
                         {{"layoutOfBook", "identifySizes",
                           "layouts of a 100-sheet book from 400 photos / identify -ping of them (goal 1.5)"}});
}
