/*
 * Checks how calendar sheets are drawn in thumbnails, preview files, print files and the editor:
 * the hook, the rings, the hanging hole, the perforations and the month grid with its pixmap
 * cache. A test usually builds its own project through NewCalendar, gets a sheet view from a
 * GraphicsScene of one paint context or from a DrawingView, and then reads the view's geometry or
 * paints it and counts pixels. The catalogue must be loaded before the first project is made,
 * which initTestCase does once. The animation flag sits in a singleton shared by the tests, so
 * cleanup resets it after each of them.
 */
#include "SheetViewSupport.h"

#include "images/ImageHelper.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "order/PdfRender.h"
#include "view/actors/LookFeelActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/CalendarItemGraphics.h"
#include "view/sheets/CalendarPageSheetGraphics.h"
#include "view/sheets/RepeatingGraphicsSvgItem.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsSvgItem>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sheetviews;

namespace {

// A new project of a catalogue product, as the start screen makes it.
struct NewCalendar {
    // Tests declare NewCalendar before their scenes and editors. Locals are destroyed in reverse
    // order, so the views go before the project they show.
    std::unique_ptr<Project> project;

    // A failed build ends the whole program. QVERIFY would only return from the constructor and
    // let the test run on with a null project.
    explicit NewCalendar(const QString& productId)
    {
        QString error;
        project.reset(
            Project::projectFromProduct(ProductManager::instance()->productForId(productId), false, &error));
        if (!project)
            qFatal("no project of %s: %s", qPrintable(productId), qPrintable(error));
    }

    // Counts calendar pages only, so index 0 is the first of them even when another kind of sheet
    // comes before it. With the sheets cover, page, page, index 1 passes the cover, meets the
    // first page at seen == 0 and returns the second. An index past the last page gives null.
    CalendarPageSheet* page(int index = 0) const
    {
        int seen = 0;
        for (Sheet* sheet : project->sheets()) {
            if (auto* page = qobject_cast<CalendarPageSheet*>(sheet)) {
                if (seen++ == index)
                    return page;
            }
        }
        return nullptr;
    }

    // Looks the style up among the values of the project's own product. An id the product does not
    // offer stops the program, so a test cannot go on with the old style unnoticed.
    void setStyle(const QString& id)
    {
        AttributeValue value;
        if (!project->product()->attributeValueById(AttributeName::CalendarStyle, id, &value))
            qFatal("no calendar style %s", qPrintable(id));
        project->setAttribute(AttributeName::CalendarStyle, value);
    }
};

// Looks at direct children only. dynamic_cast also accepts subclasses of T: asking for
// QGraphicsSvgItem yields the RepeatingGraphicsSvgItem children too, which hookAndRingPlaces
// relies on.
template <typename T>
QList<T*> childrenOf(QGraphicsItem* parent)
{
    QList<T*> found;
    for (QGraphicsItem* child : parent->childItems()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.append(typed);
    }
    return found;
}

// Gives null when the sheet is no calendar page, when the page has no calendar item, or when that
// item's view in the scene is of another class. Callers check the result before they use it.
CalendarItemGraphics* gridViewIn(Sheet* sheet, GraphicsScene* scene)
{
    auto* page = qobject_cast<CalendarPageSheet*>(sheet);
    return page && page->calendarItem() ? dynamic_cast<CalendarItemGraphics*>(page->calendarItem()->graphicsItem(scene))
                                        : nullptr;
}

// Meant for images that start out transparent: even the faint alpha of an antialiased edge counts
// as painted.
bool isDrawn(const QColor& color)
{
    return color.alpha() > 0;
}

// A sheet view in a render scene with its look-and-feel actor, as the renderers set it up.
SheetGraphics* renderView(Sheet* sheet, GraphicsScene* scene)
{
    SheetGraphics* view = sheet->sheetGraphics(scene);
    scene->addItem(view);
    // The scene takes ownership of the actor with addItem, so this new needs no delete here.
    auto* actor = new LookFeelActor(view, scene, nullptr);
    scene->addItem(actor);
    // The hook container hangs under this actor, not under the sheet view; hookAndRingPlaces
    // checks that parent.
    view->setParentForLookAndFeelActorItems(actor);
    return view;
}

} // namespace

// Qt Test runs each private slot as a test, except that initTestCase runs once before all of them,
// cleanup after every test and data row, and a slot ending in _data before the slot it is named
// after, to fill its table.
class TestCalendarViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void hardwareByProduct_data();
    void hardwareByProduct();
    void hookAndRingPlaces();
    void ringRunsDrawWholeTiles_data();
    void ringRunsDrawWholeTiles();
    void hookHoleInTheShape();
    void thumbnailShowsTheHook();
    void styleCalendarPerforations();

    void newCalendarShowsAndPrintsItsGrid();
    void inactiveCalendarPaintsNothing_data();
    void inactiveCalendarPaintsNothing();
    void overviewCachesTheGrid();
    void cacheIsDroppedOnChanges_data();
    void cacheIsDroppedOnChanges();
    void styleChangeMovesTheGrid();

private:
    // Takes the PDF written by newCalendarShowsAndPrintsItsGrid; the folder and its content are
    // removed with the test object.
    QTemporaryDir mFolder;
};

void TestCalendarViews::initTestCase()
{
    // A failure in initTestCase keeps Qt Test from running the other tests, so none starts without
    // the folder.
    QVERIFY(mFolder.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // NewCalendar asks this catalogue for its product, so it must be filled before the first test.
    ProductManager::instance()->loadProducts();
    // The first test starts from the same state that cleanup restores for the later ones.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestCalendarViews::cleanup()
{
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// The wall calendar has its hook in the thumbnail and the preview file but not in the print file.
// The perforations column is the number of holes expected, which is 2 for the style calendar
// alone.
void TestCalendarViews::hardwareByProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("hook");
    QTest::addColumn<int>("perforations");
    QTest::newRow("wall calendar, thumbnail") << "calendar_a3" << int(PaintContextThumbnail) << true << 0;
    QTest::newRow("wall calendar, preview file") << "calendar_a3" << int(PaintContextPreviewPdf) << true << 0;
    QTest::newRow("wall calendar, print file") << "calendar_a3" << int(PaintContextPrintPdf) << false << 0;
    QTest::newRow("desk calendar") << "deskcalendar_a5" << int(PaintContextThumbnail) << false << 0;
    QTest::newRow("style calendar") << "stylecalendar_a4" << int(PaintContextThumbnail) << false << 2;
}

void TestCalendarViews::hardwareByProduct()
{
    QFETCH(QString, product);
    QFETCH(int, context);
    QFETCH(bool, hook);
    QFETCH(int, perforations);
    NewCalendar made(product);
    GraphicsScene scene{PaintContextType(context)};
    // The first calendar page and the project's first sheet must meet the same expectations. The
    // cast gives both elements of the braced list one type.
    for (Sheet* sheet : {static_cast<Sheet*>(made.page()), made.project->sheets().first()}) {
        auto* view = qobject_cast<CalendarSheetGraphics*>(renderView(sheet, &scene));
        QVERIFY(view);
        QCOMPARE(view->hookContainer() != nullptr, hook);
        // The list of positions has to agree with the container: one position where a hook is
        // drawn, an empty list where it is not.
        QCOMPARE(view->hookPositions().size(), hook ? 1 : 0);
        QCOMPARE(view->perforationRects().size(), perforations);
        // Print files keep the whole sheet: no hole.
        if (context == PaintContextPrintPdf)
            QVERIFY(view->shape().contains(QPointF(sheet->size().width() / 2.0, sheet->cropBox().y() + 1.0)));
    }
}

// Compares scene coordinates directly with sheet millimetres, which works because the view stands
// at the scene's origin; renderView gives it no position.
void TestCalendarViews::hookAndRingPlaces()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = qobject_cast<CalendarSheetGraphics*>(renderView(page, &scene));
    QVERIFY(view && view->hookContainer());
    const double width = page->size().width();
    const QRectF crop = page->cropBox();
    QCOMPARE(view->hookPositions(), QList<QPointF>{QPointF(width / 2.0, crop.y())});
    // The container lies under the look-and-feel actor, above the sheet and its items.
    QVERIFY(qobject_cast<LookFeelActor*>(view->hookContainer()->parentItem()->toGraphicsObject()));

    const QList<QGraphicsSvgItem*> pictures = childrenOf<QGraphicsSvgItem>(view->hookContainer());
    QList<RepeatingGraphicsSvgItem*> runs;
    QGraphicsSvgItem* hook = nullptr;
    for (QGraphicsSvgItem* picture : pictures) {
        // A ring run is a QGraphicsSvgItem as well, so this second cast tells the runs from the
        // one plain picture, the hook.
        if (auto* run = dynamic_cast<RepeatingGraphicsSvgItem*>(picture))
            runs.append(run);
        else
            hook = picture;
    }
    QVERIFY(hook);
    QCOMPARE(runs.size(), 2);
    // The hook is 16 mm high and reaches from 10 mm above the crop box's top edge to 6 mm below
    // it. With a crop top of 3 that is -7 to 9, so part of it lies above the sheet.
    const QRectF hookRect = hook->mapRectToScene(hook->boundingRect());
    QCOMPARE(hook->zValue(), 999999.0);
    QVERIFY(qAbs(hookRect.height() - 16.0) < 1e-6);
    QVERIFY(qAbs(hookRect.center().x() - width / 2.0) < 1e-6);
    QVERIFY(qAbs(hookRect.top() - (crop.y() - 10.0)) < 1e-6);
    QVERIFY(qAbs(hookRect.bottom() - (crop.y() + 6.0)) < 1e-6);

    // Nothing is assumed about the order of the child items: the reversed run is taken as the left
    // one. If both runs were reversed, or neither, the check after the next line fails.
    RepeatingGraphicsSvgItem* left = runs.at(0)->mReversed ? runs.at(0) : runs.at(1);
    RepeatingGraphicsSvgItem* right = left == runs.at(0) ? runs.at(1) : runs.at(0);
    QVERIFY(left->mReversed && !right->mReversed);
    const QRectF leftRect = left->mapRectToScene(left->boundingRect());
    const QRectF rightRect = right->mapRectToScene(right->boundingRect());
    // From the crop box's left edge to 1.5 mm before the hook, and mirrored on the right.
    QVERIFY(qAbs(leftRect.left() - crop.left()) < 1e-6);
    QVERIFY(qAbs(leftRect.right() - (hookRect.left() - 1.5)) < 1e-6);
    QVERIFY(qAbs(rightRect.left() - (hookRect.right() + 1.5)) < 1e-6);
    QVERIFY(qAbs(rightRect.right() - crop.right()) < 1e-6);
    // The rings end at the same depth as the hook. Being 8 mm high, they reach from 2 mm above the
    // crop box's top edge to 6 mm below it.
    QVERIFY(qAbs(leftRect.height() - 8.0) < 1e-6 && qAbs(leftRect.bottom() - (crop.y() + 6.0)) < 1e-6);
    QCOMPARE(left->mSpacing, 1.0);
    QCOMPARE(left->zValue(), 999999.0);
}

// Tile n starts at 4n and needs 3 mm, so a run holds the whole part of (length + 1) / 4 tiles: 21
// / 4 gives 5 for 20 mm, and 20 / 4 gives exactly 5 for 19 mm. A reversed run counts from the far
// end: its first tile starts at 20 - 3 = 17, the next at 13, down to 1, which leaves the spare
// millimetre at the start.
void TestCalendarViews::ringRunsDrawWholeTiles_data()
{
    // The ring picture is 3 × 8: tiles of 3 with gaps of 1.
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<QList<double>>("starts");
    QTest::newRow("spare room at the far end") << 20.0 << false << QList<double>{0.0, 4.0, 8.0, 12.0, 16.0};
    QTest::newRow("reversed: spare room at the start") << 20.0 << true << QList<double>{17.0, 13.0, 9.0, 5.0, 1.0};
    QTest::newRow("exact fit") << 19.0 << false << QList<double>{0.0, 4.0, 8.0, 12.0, 16.0};
    QTest::newRow("reversed exact fit") << 19.0 << true << QList<double>{16.0, 12.0, 8.0, 4.0, 0.0};
    QTest::newRow("no room") << 0.0 << false << QList<double>{};
    QTest::newRow("reversed, no room") << 0.0 << true << QList<double>{};
}

// Tests a run on its own, without scene or sheet: its members are set directly, then both
// tileRects() and the painted ink must fit the table.
void TestCalendarViews::ringRunsDrawWholeTiles()
{
    QFETCH(double, length);
    QFETCH(bool, reversed);
    QFETCH(QList<double>, starts);
    RepeatingGraphicsSvgItem run;
    run.setSharedRenderer(ImageHelper::cachedSvgRendererFromFile(QStringLiteral(":/images/ring_8mm_calendar.svg")));
    run.mSize = QSizeF(length, 8.0);
    run.mReversed = reversed;
    run.mSpacing = 1.0;
    // The bounding rectangle covers the full length, with the spare room, and also when no tile
    // fits.
    QCOMPARE(run.boundingRect(), QRectF(0.0, 0.0, length, 8.0));
    const QList<QRectF> tiles = run.tileRects();
    QCOMPARE(tiles.size(), starts.size());
    for (int i = 0; i < tiles.size(); ++i) {
        // The order counts as well as the places: a reversed run lists its tiles from right to
        // left.
        QVERIFY2(qAbs(tiles.at(i).x() - starts.at(i)) < 1e-9, qPrintable(QString::number(tiles.at(i).x())));
        QCOMPARE(tiles.at(i).size(), QSizeF(3.0, 8.0));
    }

    // Painted: ink inside the tiles only.
    const double k = 10.0;
    // The image is 1 mm longer than the run, so ink past the run's end would be seen and not cut
    // off. It also gives the rows of length 0 a real image to look at.
    const QImage image = paintImage(QSizeF(length + 1.0, 8.0), k, Qt::transparent,
                                    [&](QPainter* p) { run.paint(p, nullptr, nullptr); });
    int outside = 0;
    // Goes through the pixel columns and judges each by its centre: column 35 lies at 3.55 mm, in
    // the gap between the tiles 0 to 3 and 4 to 7. The margin of 0.1 mm, one pixel, on both sides
    // of a tile leaves room for antialiased edges.
    for (int x = 0; x < image.width(); ++x) {
        const double mm = (x + 0.5) / k;
        bool inTile = false;
        for (const QRectF& tile : tiles)
            inTile = inTile || (mm > tile.left() - 0.1 && mm < tile.right() + 0.1);
        if (!inTile)
            outside += countPixels(image, QRectF(x / k, 0.0, 1.0 / k, 8.0), k, isDrawn);
    }
    QCOMPARE(outside, 0);
    // Without this check a run that paints nothing at all would pass, since it has no ink outside
    // its tiles either.
    QCOMPARE(countPixels(image, QRectF(0.0, 0.0, length, 8.0), k, isDrawn) > 0, !tiles.isEmpty());
}

// Probes the view's shape at points given from the hook's place, x to the right and y downwards.
// In the thumbnail (3, 5) and (-9, 3) are cut out, while (0, 11) below the hole and (11, 1) beside
// it still belong to the sheet. The print file keeps the point that the thumbnail loses.
void TestCalendarViews::hookHoleInTheShape()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    const QPointF hook(page->size().width() / 2.0, page->cropBox().y());
    GraphicsScene thumbnails(PaintContextThumbnail);
    const QPainterPath cut = renderView(page, &thumbnails)->shape();
    QVERIFY(!cut.contains(hook + QPointF(3.0, 5.0)));
    QVERIFY(!cut.contains(hook + QPointF(-9.0, 3.0)));
    QVERIFY(cut.contains(hook + QPointF(0.0, 11.0)));
    QVERIFY(cut.contains(hook + QPointF(11.0, 1.0)));

    GraphicsScene print(PaintContextPrintPdf);
    const QPainterPath whole = renderView(page, &print)->shape();
    QVERIFY(whole.contains(hook + QPointF(3.0, 5.0)));
    QVERIFY(whole.contains(QPointF(1.0, 1.0)));
}

void TestCalendarViews::thumbnailShowsTheHook()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    const QRectF crop = page->cropBox();
    const QImage thumbnail = page->createThumbnail(QSizeF(1000.0, 1000.0), PaintContextThumbnail);
    QVERIFY(!thumbnail.isNull());
    // 10 mm taller than the crop box, for the hook.
    const double aspect = crop.width() / (crop.height() + 10.0);
    // A crop box of 400 × 290 must give 400 / 300 = 1.333. Without the strip for the hook it would
    // be 1.379, far beyond the limit, which only allows for sides rounded to whole pixels.
    QVERIFY2(qAbs(double(thumbnail.width()) / thumbnail.height() - aspect) < 0.005,
             qPrintable(QStringLiteral("%1 × %2").arg(thumbnail.width()).arg(thumbnail.height())));

    // The scale comes from the width because the height holds the additional 10 mm.
    const double k = thumbnail.width() / crop.width();
    // In thumbnail millimetres, whose origin is 10 mm above the crop box's top-left corner.
    auto at = [&](const QPointF& sheetPoint) { return sheetPoint - QPointF(crop.x(), crop.y() - 10.0); };
    const QPointF hook(page->size().width() / 2.0, crop.y());
    // The hook above the page, the rings beside it, along the crop box's top edge.
    QVERIFY(countPixels(thumbnail, QRectF(at(hook + QPointF(-6.0, -10.0)), QSizeF(12.0, 9.0)), k, isInk) > 20);
    // Starts 2 mm above the crop box and is 8 mm high, just the band that the rings fill in
    // hookAndRingPlaces.
    QVERIFY(countPixels(thumbnail, QRectF(at(QPointF(crop.x() + 10.0, crop.y() - 2.0)), QSizeF(100.0, 8.0)), k,
                        isInk)
            > 100);
    // The hole below the hook and the rings shows what lies behind the sheet.
    QCOMPARE(thumbnail.pixelColor((at(hook + QPointF(3.0, 8.0)) * k).toPoint()).alpha(), 0);
    QCOMPARE(thumbnail.pixelColor((at(hook + QPointF(-4.0, 8.0)) * k).toPoint()).alpha(), 0);
    // The page itself is white further down.
    QCOMPARE(thumbnail.pixelColor((at(hook + QPointF(0.0, 40.0)) * k).toPoint()), QColor(Qt::white));
}

void TestCalendarViews::styleCalendarPerforations()
{
    NewCalendar made(QStringLiteral("stylecalendar_a4"));
    // In landscape: the holes lie 124 mm either side of the middle.
    auto* page = new CalendarPageSheet();
    // The page is made by hand to get this landscape size. Its crop box has its middle at 3 +
    // 148.5 = 151.5.
    page->init(Sheet::CalenderPage, QSizeF(303.0, 216.0), QRectF(3.0, 3.0, 297.0, 210.0));
    made.project->lockUndoStack();
    // The page knows no product until it is among the project's sheets, and the perforations
    // depend on the product, so it is appended before its view is made.
    made.project->appendSheets({page});
    made.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = qobject_cast<CalendarSheetGraphics*>(renderView(page, &scene));
    QVERIFY(view);
    const QRectF crop = page->cropBox();
    const double centre = crop.x() + crop.width() / 2.0;
    // On this page the holes span x 22.5 to 27.5 and 275.5 to 280.5, both at y 13 to 18: the outer
    // edge of each is 129 mm from the middle, the inner one 124 mm.
    const QList<QRectF> holes = view->perforationRects();
    QCOMPARE(holes, (QList<QRectF>{QRectF(centre - 129.0, crop.y() + 10.0, 5.0, 5.0),
                                   QRectF(centre + 124.0, crop.y() + 10.0, 5.0, 5.0)}));
    const double k = 10.0;
    auto notWhite = [](const QColor& c) { return qGray(c.rgb()) < 200; };
    const QImage image = paintImage(page->size(), k, Qt::white,
                                    [&](QPainter* p) { view->paintLookAndFeel(p, nullptr, nullptr); });
    // Shrunk by 1.5 mm on every side, a hole leaves 2 × 2 mm, which is 400 pixels at 10 per
    // millimetre; more than 150 of them must be darker than the limit.
    for (const QRectF& hole : holes)
        QVERIFY(countPixels(image, hole.adjusted(1.5, 1.5, -1.5, -1.5), k, notWhite) > 150);
    // The band between the holes, 100 mm to either side of the middle, has to stay white.
    QCOMPARE(countPixels(image, QRectF(centre - 100.0, crop.y(), 200.0, 30.0), k, notWhite), 0);
}

void TestCalendarViews::newCalendarShowsAndPrintsItsGrid()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    // An inactive calendar paints no grid, so the counts below mean something only while it is
    // active.
    QVERIFY(page && page->calendarItem() && made.project->calendar()->isActive());
    const QRectF grid(page->calendarItem()->pos(), page->calendarItem()->size());
    const QRectF crop = page->cropBox();
    QVERIFY(grid.width() > 100.0 && grid.height() > 20.0);

    const QImage thumbnail = page->createThumbnail(QSizeF(1200.0, 1200.0), PaintContextThumbnail);
    const double k = thumbnail.width() / crop.width();
    // The thumbnail begins 10 mm above the crop box: with a crop corner of (3, 3), a grid at (20,
    // 200) on the sheet lands at (17, 207).
    const QRectF inThumbnail = grid.translated(-crop.x(), -(crop.y() - 10.0));
    // Day numbers and names in dark ink across the grid, not a white page.
    QVERIFY2(countPixels(thumbnail, inThumbnail, k, isInk) > 2000,
             qPrintable(QString::number(countPixels(thumbnail, inThumbnail, k, isInk))));
    // Ink in the grid's left, middle and right thirds.
    for (int third = 0; third < 3; ++third) {
        // A grid drawn in one part only could still reach the total above, so each third needs ink
        // of its own.
        const QRectF part(inThumbnail.x() + third * inThumbnail.width() / 3.0, inThumbnail.y(),
                          inThumbnail.width() / 3.0, inThumbnail.height());
        QVERIFY(countPixels(thumbnail, part, k, isInk) > 200);
    }

    const QString path = mFolder.filePath(QStringLiteral("month.pdf"));
    // The PDF page has the size of the whole sheet, so the grid's rectangle is used below without
    // the shift that the thumbnail needs.
    QVERIFY(writePdf(path, page->size(), [&](QPainter* p) {
        PdfRender::paintSheet(p, page, PaintContextPrintPdf, QRectF(QPointF(0.0, 0.0), page->size()),
                              page->boundingRect(), 0.0, nullptr);
    }));
    const QImage printed = pdfPage(path, 5.0);
    QVERIFY(!printed.isNull());
    QVERIFY2(countPixels(printed, grid, 5.0, isInk) > 1000,
             qPrintable(QString::number(countPixels(printed, grid, 5.0, isInk))));
    // No hook, rings or hole in print: the top edge is the page's own.
    const QPointF hook(page->size().width() / 2.0, crop.y());
    // Covers the 10 mm above the crop box and the 6 mm below its edge, 30 mm to both sides, where
    // the thumbnail has its hook and rings.
    QCOMPARE(countPixels(printed, QRectF(hook - QPointF(30.0, 10.0), QSizeF(60.0, 16.0)), 5.0, isInk), 0);
}

// The mode matters to the editor rows alone; the others carry 0, which the test does not use.
void TestCalendarViews::inactiveCalendarPaintsNothing_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::newRow("editor sheet") << int(PaintContextEditor) << int(DisplayModeSheet);
    QTest::newRow("editor overview") << int(PaintContextEditor) << int(DisplayModeOverview);
    QTest::newRow("print file") << int(PaintContextPrintPdf) << 0;
    QTest::newRow("preview file") << int(PaintContextPreviewPdf) << 0;
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << 0;
    QTest::newRow("grid") << int(PaintContextGrid) << 0;
}

// Paints the same view twice, first active and then with the style "style-none". The first count
// proves that the view can paint, so the zero afterwards comes from the change of style.
void TestCalendarViews::inactiveCalendarPaintsNothing()
{
    QFETCH(int, context);
    QFETCH(int, mode);
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    // Only one of these two owners is filled, and scene points into it, so both have to live until
    // the end of the test.
    std::unique_ptr<DrawingView> editor;
    std::unique_ptr<GraphicsScene> own;
    GraphicsScene* scene = nullptr;
    if (context == PaintContextEditor) {
        editor = std::make_unique<DrawingView>(made.project.get());
        scene = editor->graphicsScene();
        scene->setDisplayMode(DisplayMode(mode), true);
        scene->orbit(page);
    } else {
        own = std::make_unique<GraphicsScene>(PaintContextType(context));
        scene = own.get();
        renderView(page, scene);
    }
    CalendarItemGraphics* view = gridViewIn(page, scene);
    QVERIFY(view);
    const QSizeF size = page->calendarItem()->size();
    // Each call paints the view's present state into a fresh transparent image, past the scene, so
    // that no other item adds pixels to the count.
    auto paintGrid = [&] {
        return paintImage(size, 4.0, Qt::transparent, [&](QPainter* p) { view->paint(p, nullptr, nullptr); });
    };
    QVERIFY(countPixels(paintGrid(), QRectF(QPointF(0.0, 0.0), size), 4.0, isDrawn) > 500);

    made.setStyle(QStringLiteral("style-none"));
    QVERIFY(!made.project->calendar()->isActive());
    QCOMPARE(countPixels(paintGrid(), QRectF(QPointF(0.0, 0.0), size), 4.0, isDrawn), 0);
}

// Paints one view at several zooms in turn. The order matters, because each step is compared with
// the cache that the paint before it has left.
void TestCalendarViews::overviewCachesTheGrid()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    DrawingView editor(made.project.get());
    GraphicsScene* scene = editor.graphicsScene();
    scene->setDisplayMode(DisplayModeOverview, true);
    SheetOrbit* orbit = scene->orbit(page);
    CalendarItemGraphics* view = gridViewIn(page, scene);
    QVERIFY(orbit && view);
    const QSizeF size = page->calendarItem()->size();

    // The overview shows the sheet small: its orbit scales it down.
    orbit->setScale(0.5);
    // Two pixels per millimetre times the scale of 0.5 make one pixel per sheet millimetre, so a
    // grid 300 mm wide must be cached about 300 pixels wide. The size check allows one pixel for
    // rounding.
    const QImage small = paintImage(size * 0.5, 2.0, Qt::transparent, [&](QPainter* p) {
        p->scale(0.5, 0.5);
        view->paint(p, nullptr, nullptr);
    });
    const QSize first = view->pixmapCache().size();
    QVERIFY(!first.isEmpty());
    QVERIFY2(qAbs(first.width() - size.width()) <= 1 && qAbs(first.height() - size.height()) <= 1,
             qPrintable(QStringLiteral("%1 × %2").arg(first.width()).arg(first.height())));
    QVERIFY(countPixels(small, QRectF(QPointF(0.0, 0.0), size * 0.5), 2.0, isDrawn) > 200);

    // The same zoom paints from the cache: the pixmap stays the very same.
    const qint64 key = view->pixmapCache().cacheKey();
    paintImage(size * 0.5, 2.0, Qt::transparent, [&](QPainter* p) {
        p->scale(0.5, 0.5);
        view->paint(p, nullptr, nullptr);
    });
    QCOMPARE(view->pixmapCache().cacheKey(), key);

    // Zoomed in, the grid is rendered again at the new size ...
    paintImage(size * 0.5, 6.0, Qt::transparent, [&](QPainter* p) {
        p->scale(0.5, 0.5);
        view->paint(p, nullptr, nullptr);
    });
    // Six pixels per millimetre are three times the first zoom, so the pixmap must be three times
    // as wide. Tripling the first width also triples its rounding, hence the limit of 3.
    const QSize zoomed = view->pixmapCache().size();
    QVERIFY(qAbs(zoomed.width() - 3 * first.width()) <= 3);
    QVERIFY(view->pixmapCache().cacheKey() != key);

    // ... and no larger than 4000 pixels a side however far the zoom goes.
    QImage target(400, 100, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        painter.scale(60.0, 60.0);
        view->paint(&painter, nullptr, nullptr);
    }
    const QSize capped = view->pixmapCache().size();
    // The longer side must reach the limit exactly; staying below it is not enough.
    QVERIFY2(qMax(capped.width(), capped.height()) == CalendarItemGraphics::kMaxCacheSide,
             qPrintable(QStringLiteral("%1 × %2").arg(capped.width()).arg(capped.height())));
    // The shorter side shrinks along with it: a grid of 300 × 150 mm is kept at 4000 × 2000.
    QVERIFY(qAbs(double(capped.width()) / capped.height() - size.width() / size.height()) < 0.01);
}

// The last branch of the test takes whatever the first three do not match, so another row needs a
// branch of its own.
void TestCalendarViews::cacheIsDroppedOnChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("calendar's start month") << "month";
    QTest::newRow("animation state") << "animation";
    QTest::newRow("theme pack") << "themepack";
    QTest::newRow("calendar style") << "style";
}

// Fills the cache, makes one change and expects the pixmap to be gone at once, before anything is
// painted again.
void TestCalendarViews::cacheIsDroppedOnChanges()
{
    QFETCH(QString, change);
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    DrawingView editor(made.project.get());
    GraphicsScene* scene = editor.graphicsScene();
    scene->setDisplayMode(DisplayModeOverview, true);
    scene->orbit(page);
    CalendarItemGraphics* view = gridViewIn(page, scene);
    QVERIFY(view);
    // The size of this image is of no interest: a single paint in the overview fills the cache.
    paintImage(QSizeF(100.0, 100.0), 1.0, Qt::transparent, [&](QPainter* p) { view->paint(p, nullptr, nullptr); });
    QVERIFY(!view->pixmapCache().isNull());

    // In the animation and theme pack rows the test only sends the signal and sets nothing, so the
    // cache must be dropped on the notice alone.
    Project* project = made.project.get();
    // Goes on to the next month and wraps round: 5 gives 6 and 12 gives 1, so the month really
    // changes and stays within 1 to 12.
    if (change == QLatin1String("month"))
        project->calendar()->setStartMonth(project->calendar()->startMonth() % 12 + 1);
    else if (change == QLatin1String("animation"))
        project->emitFakePropertyChange(project, PropertyKeys::animationStateChanged, QVariant(), QVariant());
    else if (change == QLatin1String("themepack"))
        Q_EMIT project->thempackChanged();
    else
        made.setStyle(QStringLiteral("style-bottom-big"));
    QVERIFY(view->pixmapCache().isNull());
}

void TestCalendarViews::styleChangeMovesTheGrid()
{
    NewCalendar made(QStringLiteral("calendar_a3"));
    CalendarPageSheet* page = made.page();
    DrawingView editor(made.project.get());
    GraphicsScene* scene = editor.graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    scene->orbit(page);
    CalendarItemGraphics* view = gridViewIn(page, scene);
    QVERIFY(view);
    const QPointF before = view->pos();
    QCOMPARE(before, page->calendarItem()->pos());

    made.setStyle(QStringLiteral("style-bottom-big"));
    const QPointF after = page->calendarItem()->pos();
    // If both styles placed the grid alike, the next check would pass without the view having
    // moved.
    QVERIFY2(after != before, "the styles place the grid alike");
    // No event loop runs after setStyle, so the view has to follow the item within that call.
    QCOMPARE(view->pos(), after);
    QCOMPARE(view->boundingRect().size(), page->calendarItem()->size());
}

// Provides main() with the application object that widgets and pixmaps need. The .moc include
// after it is required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestCalendarViews)
#include "tst_calendarviews.moc"
