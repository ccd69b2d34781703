// The first full paint of a layout switcher grid of 60 layouts, each cell rendering its
// thumbnail, against rendering the same 60 thumbnails with Sheet::createLayoutThumbnail at the
// same cell sizes: what the grid adds to the thumbnails themselves should stay small.

#include "BenchSupport.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/TextItem.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/LayoutSwitcherGrid.h"
#include "widgets/workspace/LayoutSwitcherGridItem.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

// Compares painting a whole grid of 60 layout cells with rendering their thumbnails directly. The
// shared fixture saves a theme pack of generated sheets, points the application's pack folder at
// it and then opens a grid on a project with one double page. From the finished cells it records
// sheets, sizes and source rectangles for the direct benchmark. The grid benchmark replaces the
// cells before each round, outside the timed part, and renders the scene into an image. The order
// matters: main redirects the home folders first, and the fixture is built on first use after
// that.
constexpr int kLayouts = 60;
const QString kProduct = QStringLiteral("book_a4");

template <class T> void addBox(Sheet* sheet, const QRectF& rect)
{
    auto* item = new T();
    item->init(rect.topLeft(), rect.size());
    sheet->currentLayer()->appendItem(item);
}

// A double page with one to seven photo boxes and up to two text boxes, different per index.
Sheet* layoutSheet(int index)
{
    auto* sheet = dynamic_cast<Sheet*>(Storable::construct(QStringLiteral("DoublePageSheet")));
    const QSizeF size(600.0, 300.0);
    sheet->init(Sheet::DoublePage, size, QRectF(QPointF(0, 0), size));
    // The two counts and the vertical shift repeat after 7, 3 and 5 sheets, together after 105, so
    // all 60 layouts differ. Index 59 gets 1 + 3 = 4 photo boxes from y 48 and 2 text boxes. The
    // lowest photo box ends at 48 + 110 = 158, above the texts at 240.
    const int images = 1 + index % 7;
    for (int i = 0; i < images; ++i)
        addBox<ImageItem>(sheet, QRectF(10.0 + 80.0 * i, 20.0 + 7.0 * (index % 5), 70.0, 90.0 + 10.0 * (i % 3)));
    for (int i = 0; i < index % 3; ++i)
        addBox<TextItem>(sheet, QRectF(20.0 + 200.0 * i, 240.0, 150.0, 30.0));
    return sheet;
}

struct Fixture {
    // Lies under the home folder that main has redirected. The fixture is not destroyed, so this
    // object's own clean-up does not run; the folder goes with main's temporary home, which
    // contains it.
    QTemporaryDir folder{QDir::homePath() + QStringLiteral("/bench-packs-XXXXXX")};
    std::unique_ptr<Project> project;
    QWidget host;
    LayoutSwitcherGrid* grid = nullptr;
    QImage target;
    QList<QPointer<Sheet>> sheets;
    QList<QSizeF> cellSizes;
    QList<QRectF> sources;
    Product::ProductType productType = Product::Unknown;

    Fixture()
    {
        ProductManager::instance()->loadProducts();
        Product* product = ProductManager::instance()->productForId(kProduct);
        QString error;
        std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
        std::unique_ptr<Project> source(Project::projectFromProduct(product, true, &error));
        // A null product, pack, source or appended project all end in the one abort below.
        Project* templ = product && pack && source ? pack->appendProject(source.get()) : nullptr;
        if (!templ)
            std::abort();
        templ->setProduct(product);
        pack->projectInfos().last()->themePackKey = product->themePackKey();
        templ->lockUndoStack();
        for (int i = 0; i < kLayouts; ++i)
            templ->appendSheets({layoutSheet(i)});
        templ->unlockUndoStack();
        // The pack has to be on disk under the master name before the folder is redirected and the
        // grid, which asks for the master pack, is created.
        if (!pack->saveAs(folder.filePath(ApplicationDefault::masterThemePackFileName()), &error))
            std::abort();
        ApplicationDirectories::overrideThemePackDirectoryResource(folder.path());

        project = std::make_unique<Project>();
        project->setProduct(product);
        project->setupCustomObservations();
        auto* page = dynamic_cast<Sheet*>(Storable::construct(QStringLiteral("DoublePageSheet")));
        page->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(0, 0, 600.0, 300.0));
        project->lockUndoStack();
        project->appendSheets({page});
        project->setCurrentSheet(page);
        project->unlockUndoStack();
        productType = product->productType();

        grid = new LayoutSwitcherGrid(project.get(), LayoutSwitcherGrid::MasterThemePack, ThemePack::FullSheetLayout,
                                      &host);
        host.resize(300, 600);
        grid->resize(300, 600);
        host.show();
        QCoreApplication::processEvents();
        refresh();
        if (grid->gridCount() != kLayouts)
            std::abort();
        // Covers the items of the whole scene, so cells outside the 300 by 600 view are painted
        // too.
        const QRectF content = grid->grid()->scene()->itemsBoundingRect();
        target = QImage(content.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < kLayouts; ++i) {
            auto* cell = static_cast<LayoutSwitcherGridItem*>(grid->grid()->gridItemForIndex(i));
            sheets << cell->sheet();
            // Rounded outwards to whole pixels: a side from 0.5 to 90.7 covers 0 to 91 and gives
            // 91.
            cellSizes << QRectF(cell->rect().toAlignedRect()).size();
            sources << cell->bgRect();
        }
    }

    // New cells, laid out and at rest, none of them painted yet.
    void refresh()
    {
        grid->refresh();
        QElapsedTimer timer;
        timer.start();
        // Animations advance through the event loop, so events are processed in slices of up to 10
        // ms until the grid rests or 10 seconds have passed.
        while (grid->grid()->animationIsRunning() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
    }
};

Fixture& fixture()
{
    // Never destroyed: its widgets must not outlive the application object, which goes first.
    static Fixture* f = new Fixture;
    return *f;
}

void gridFirstPaint(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        // Refreshing and clearing stay out of the timing. Without new cells, a later round would
        // paint cells already painted before, which is no first paint.
        f.refresh();
        f.target.fill(Qt::transparent);
        state.ResumeTiming();
        QPainter painter(&f.target);
        QGraphicsScene* scene = f.grid->grid()->scene();
        scene->render(&painter, QRectF(f.target.rect()), scene->itemsBoundingRect());
    }
    // A sum of 60 fits one rendering per cell; a larger one shows that some cell rendered more
    // than once.
    int rendered = 0;
    for (int i = 0; i < kLayouts; ++i)
        rendered += static_cast<LayoutSwitcherGridItem*>(f.grid->grid()->gridItemForIndex(i))->renderCount();
    // Every cell of the last paint drew its thumbnail once.
    state.counters["cells rendered"] = rendered;
}

// The floor: the same thumbnails rendered directly at the cells' sizes.
void thumbnailsRendered(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        for (int i = 0; i < kLayouts; ++i) {
            const QPixmap thumbnail = f.sheets.at(i)->createLayoutThumbnail(f.cellSizes.at(i), f.sources.at(i),
                                                                            f.productType, false);
            benchmark::DoNotOptimize(thumbnail.cacheKey());
        }
    }
}

} // namespace

BENCHMARK(gridFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(thumbnailsRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The theme-pack manager tidies the user's pack folder: the run gets folders of its own.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Set before runBenchmarks, and so before the fixture asks for the home folder. The 1
    // overwrites values already present.
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home.path().toLocal8Bit().constData(), 1);
    return runBenchmarks<QApplication>(
        argc, argv,
        {{"gridFirstPaint", "thumbnailsRendered",
          "first paint of 60 layout cells / their thumbnails rendered (goal 1.3)"}});
}
