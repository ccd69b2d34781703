/*
 * Drives the grid's pixmap cells through real loads and checks what they paint, pixel by pixel.
 * Each test row gets a new project container with one red photo in it, builds a grid whose cells
 * come from a lambda, and paints a cell alone with renderCell(). In most tests that first paint
 * puts a request into the image manager's table; the test then waits until the cell has left the
 * table and paints again to see the outcome. Effect previews follow the same path, but take their
 * image and effects from a box on the sheet. Teardown has a fixed order, because cells, project
 * and image cache depend on one another.
 */
#include "GridCellsSupport.h"
#include "StartSupport.h"
#include "QueueBlock.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "widgets/browser/ImageDetailOverlayWidget.h"
#include "images/ImageCacheKey.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/PropertyObserver.h"
#include "view/scene/ProgressIndicator.h"
#include "widgets/toolkit/HashPixmapGridItem.h"
#include "widgets/toolkit/ImageEffectGraphics.h"
#include "widgets/toolkit/ImageEffectPixmapGridItem.h"
#include "widgets/toolkit/ItemClipboardPixmapGridItem.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"
#include "widgets/toolkit/MarkableLinkPixmapGridItem.h"
#include "widgets/toolkit/ResourcePixmapGridItem.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QMutex>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextDocument>
#include <QUndoStack>
#include <QtTest>

namespace {

// Chosen far from kGround and from pure red: the red channel alone is 55 away from Qt::red, so
// neither the tolerance of 2 nor that of 40 can take the error band for the photo.
const QColor kPhoto(200, 20, 20);
const QColor kBadge(QStringLiteral("#09AD16"));
// White differs from this yellow by 255 in the blue channel, so even a tolerance of 40 keeps the
// two stars apart.
const QColor kYellowStar(QStringLiteral("#ffd600"));

// Counts lines, not occurrences: a line that holds the part twice adds one. It sees what has been
// logged since init() cleared the list, so a test may compare with an absolute number.
int logCount(const QString &part)
{
    // Held for the whole walk, so that a writer taking the same lock cannot change the list under
    // the loop.
    QMutexLocker locker(&sLogMutex);
    int count = 0;
    for (const QString &line : sLog)
        count += line.contains(part) ? 1 : 0;
    return count;
}

// Keeps the order of the container, so a comparison with an expected list also checks which effect
// comes first.
QStringList classesOf(const ImageEffectContainer &effects)
{
    QStringList names;
    for (const ImageEffect *effect : effects.effects())
        names << effect->className();
    return names;
}

// A clipboard cell that counts how often it is painted.
class CountingCell : public ItemClipboardPixmapGridItem
{
public:
    using ItemClipboardPixmapGridItem::ItemClipboardPixmapGridItem;
    // A paint asks the cell for its pixmap through this call, which is why the calls can stand for
    // paints. The base class still does the work, so the cell behaves as it would without the
    // counter.
    QPixmap loadPixmap(const QSize &size) override
    {
        ++paints;
        return ItemClipboardPixmapGridItem::loadPixmap(size);
    }
    int paints = 0;
};

// The size also decides the ratio of the cell built on it: 60 x 30 gives 2.0.
QPixmap filled(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

// The pixmap cells of the thumbnail grid and the effect previews, with real photos in a
// project's container and local files, their background loads, and their pixels.
class TestGridCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void storedPhotoCells_data();
    void storedPhotoCells();
    void linkThatDoesNotDecode_data();
    void linkThatDoesNotDecode();
    void loadOutcome_data();
    void loadOutcome();
    void fastSubstitute_data();
    void fastSubstitute();
    void useBadges_data();
    void useBadges();
    void linkCorners_data();
    void linkCorners();
    void starPressTogglesTheFavourite();
    void previewPressTogglesTheOverlay();
    void tooltipShowsNamesAsText();
    void alignment_data();
    void alignment();
    void positionBadges();
    void effectKeyLeavesOutWhatChangesNothing();
    void effectsChangedFollowsTheWorkingList();
    void savedEffectsAreOneUndoStep();
    void effectPreviewPaintsAndWaitsForTheZoom();
    void cellLeavingTheViewCancelsItsQueuedLoad();
    void cellsOfARebuiltGridHearTheScrollBar();
    void scrolledViewShowsEveryCellInIt();

private:
    // Held by pointer so that cleanup() can destroy the fixture at a chosen point, before the
    // deferred deletions and the image manager's own cleanup.
    std::unique_ptr<CellsFixture> f;
    // Id of the 120 x 80 photo, ratio 1.5. It is stored again for each row, since the container is
    // new each time.
    QString mPhotoId;
};

void TestGridCells::initTestCase()
{
    // Stays installed for the whole run; logCount() relies on it to have the messages collected.
    qInstallMessageHandler(captureMessage);
    // Creates the main window that the preview corner talks to.
    QVERIFY(DocumentManager::instance());
}

// Runs before each data row, not once per test function, so no row sees boxes, favourites or undo
// steps of another.
void TestGridCells::init()
{
    UserDefault::setPerformanceOption(0);
    f = std::make_unique<CellsFixture>();
    QVERIFY(f->folder.isValid());
    mPhotoId = f->storePhoto(pngBytes(kPhoto, QSize(120, 80)));
    QVERIFY(!mPhotoId.isEmpty());
    // The log is cleared last, so that lines written while the fixture was set up do not count in
    // the test.
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

// Runs after a failed test too, so a test that returns early needs no teardown of its own for the
// fixture.
void TestGridCells::cleanup()
{
    // Gives the event loop a moment to deliver what is still pending while the cells and the
    // project it may concern are alive.
    QTest::qWait(20);
    f.reset();
    // Objects released with deleteLater() while the fixture went down are deleted here instead of
    // lingering into the next row. The image manager is cleaned up after that, when none of them
    // is left to use it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ImageManager::cleanup();
}

void TestGridCells::storedPhotoCells_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("stored photo") << "photo";
    QTest::newRow("bytes that do not decode") << "undecodable";
    QTest::newRow("empty id") << "empty";
}

// Paints once to start the load, waits, and paints again to see the result. The three kinds part
// after the first paint: an empty id asks for nothing, a photo replaces the placeholder, and
// undecodable bytes lead to the error look.
void TestGridCells::storedPhotoCells()
{
    QFETCH(QString, kind);
    QString id;
    if (kind == QLatin1String("photo"))
        id = mPhotoId;
    else if (kind == QLatin1String("undecodable"))
        id = f->storePhoto(undecodablePng());
    // The factory keeps this lambda, and it refers to locals of the test. Cells may therefore be
    // made only while the test function runs; a later refresh of the grid would read variables
    // that are gone.
    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new HashPixmapGridItem(index, grid, f->project.get(), true, PixmapGridItem::RatingNone, id);
    });
    auto *cell = f->cell<HashPixmapGridItem>(0);
    QVERIFY(cell);
    const QString debugLine = QStringLiteral("HashPixmapGridItem::loadPixmap() -> hasPixmapError");

    // The first paint shows the placeholder: the outline on the ground.
    QImage shown = renderCell(cell);
    const QPoint centre = shown.rect().center();
    // The placeholder leaves the middle bare, so the ground shows through there. At the corner the
    // wider tolerance is still selective: the ground's blue of 160 is 130 away from the outline's
    // 30.
    QVERIFY(nearColour(shown.pixelColor(centre), kGround));
    QVERIFY(nearColour(shown.pixelColor(0, 0), QColor(QStringLiteral("#1e1e1e")), 40));
    // Without an id there is nothing to wait for: each paint logs the line and leaves the error
    // flag alone. Two paints since init() cleared the log make exactly two lines.
    if (kind == QLatin1String("empty")) {
        QVERIFY(!f->images()->hashPixmapRequests().contains(cell));
        renderCell(cell);
        QCOMPARE(logCount(debugLine), 2);
        QVERIFY(!cell->hasPixmapError());
        return;
    }
    // The paint itself registers the request, and no event has been handled since, so the cell
    // must still be in the table. The waits that follow run the event loop, in which the indicator
    // appears and the result is delivered.
    QVERIFY(f->images()->hashPixmapRequests().contains(cell));
    QTRY_VERIFY(cell->loadingIndicator()->isShown());
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(cell));

    shown = renderCell(cell);
    if (kind == QLatin1String("photo")) {
        QVERIFY(!cell->hasPixmapError());
        QVERIFY2(nearColour(shown.pixelColor(centre), kPhoto), qPrintable(shown.pixelColor(centre).name()));
        QTRY_VERIFY(!cell->loadingIndicator()->isShown());
        // The cell takes the photo's shape from its registered size; the photo fills it.
        QCOMPARE(shown.size(), QSize(100, 67));
        // 120 x 80 at a width of 100 gives a height of 66.7, rounded to 67. The last pixel is
        // therefore (99, 66), and these two samples lie one pixel inside opposite corners.
        QVERIFY(nearColour(shown.pixelColor(1, 1), kPhoto));
        QVERIFY(nearColour(shown.pixelColor(98, 65), kPhoto));
        return;
    }
    // The error look: the red band across the middle, beside its text, over the red hatch.
    QVERIFY(cell->hasPixmapError());
    QVERIFY(nearColour(shown.pixelColor(3, centre.y()), Qt::red));
    // Samples thirty pixels along row 10, away from the band. A solid red fill would leave ground
    // at 0 and a cell without the hatch would leave red at 0, so both counts must be above 0.
    int red = 0;
    int ground = 0;
    for (int x = 0; x < 30; ++x) {
        red += nearColour(shown.pixelColor(x, 10), Qt::red, 40) ? 1 : 0;
        ground += nearColour(shown.pixelColor(x, 10), kGround) ? 1 : 0;
    }
    QVERIFY(red > 0 && ground > 0);
    // Never loaded again, logged on every paint.
    const int before = logCount(debugLine);
    renderCell(cell);
    QVERIFY(!f->images()->hashPixmapRequests().contains(cell));
    QCOMPARE(logCount(debugLine), before + 1);
}

void TestGridCells::linkThatDoesNotDecode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // A busy picture, so that the cut falls into the pixels and not into the header.
    QImage photo(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    // Keeping the first third leaves the header whole and ends the data in the middle of the
    // pixels.
    const QByteArray jpeg = encodedImage(photo, "JPG");
    QTest::newRow("scrambled pixels") << "broken.png" << undecodablePng();
    // Its header gives a size, and the decoder greys out the missing rest without complaint.
    QTest::newRow("cut-off photo") << "cut.jpg" << jpeg.left(jpeg.size() / 3);
    QTest::newRow("text named as a photo") << "list.jpg" << QByteArray("a shopping list, not a photo\n");
}

// Three kinds of broken file must end in the same state: error set, tooltip replaced, detail view
// and star gone, and no request left behind.
void TestGridCells::linkThatDoesNotDecode()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    LinkInformation link;
    link.highRes = f->writeFile(name, bytes);
    // Thumbnail and full size are the same file, so the cell meets the broken bytes whichever of
    // the two it loads.
    link.thumb = link.highRes;
    link.name = QStringLiteral("broken");
    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new LinkPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, link);
    });
    auto *cell = f->cell<LinkPixmapGridItem>(0);
    // Switched on before the load, so that finding it off afterwards can be put down to the error
    // and not to the default.
    cell->setUseDetailView(true);
    renderCell(cell);
    QTRY_VERIFY(cell->hasPixmapError());
    QCOMPARE(cell->toolTip(), QStringLiteral("Unreadable Image File!"));
    QVERIFY(!cell->useDetailView());
    QVERIFY(!cell->favoriteHotZone()->isVisible());
    const QImage shown = renderCell(cell);
    QVERIFY(nearColour(shown.pixelColor(3, shown.height() / 2), Qt::red));
    // The paint just above came after the error; the cell's absence here shows that painting a
    // failed cell does not ask for the file again.
    QVERIFY(!f->images()->linkPixmapRequests().contains(cell));
}

void TestGridCells::loadOutcome_data()
{
    // The first five columns are the starting state and the arguments for didLoad(), the last
    // three the state expected after it.
    QTest::addColumn<bool>("startInError");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<double>("delivered");
    QTest::addColumn<bool>("superseded");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("open");

    // The cell starts with the ratio 2 of its pixmap, closed.
    QTest::newRow("success, same ratio") << false << false << true << 2.0 << false << false << 2.0 << false;
    QTest::newRow("success, other ratio") << false << false << true << 0.5 << false << false << 0.5 << false;
    // A failure does not take over the delivered ratio: the cell keeps 2.0, and because 0.5
    // differs from it the ratio is marked open.
    QTest::newRow("failure") << false << false << false << 0.5 << false << true << 2.0 << true;
    QTest::newRow("success clears the error") << true << false << true << 2.0 << false << false << 2.0 << false;
    QTest::newRow("superseded failure") << false << false << false << 0.5 << true << false << 2.0 << false;
    // The setup has left the cell in error with ratio 2.0, open. A superseded result changes none
    // of that: although it succeeded, it neither clears the error nor brings in its 0.5.
    QTest::newRow("superseded success on an error") << true << false << true << 0.5 << true << true << 2.0 << true;
    QTest::newRow("cancelled") << false << true << true << 0.5 << false << false << 2.0 << false;
    // Being cancelled outweighs success: the error stays and the 0.5 is dropped.
    QTest::newRow("cancelled on an error") << true << true << true << 0.5 << false << true << 2.0 << true;
}

// Hands the outcome to didLoad() directly, without a loader, so that each combination of flags can
// be set exactly and no timing decides which result arrives.
void TestGridCells::loadOutcome()
{
    QFETCH(bool, startInError);
    QFETCH(bool, cancelled);
    QFETCH(bool, succeeded);
    QFETCH(double, delivered);
    QFETCH(bool, superseded);
    QFETCH(bool, error);
    QFETCH(double, ratio);
    QFETCH(bool, open);

    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new CountingCell(index, grid, filled(QSize(60, 30), kPhoto));
    });
    auto *cell = f->cell<CountingCell>(0);
    QCOMPARE(cell->aspectRatio(), 2.0);
    QVERIFY(!cell->aspectRatioIsOpen());
    if (startInError) {
        // A failed load of another ratio leaves the ratio open.
        cell->didLoad(false, false, 0.5, false);
        QVERIFY(cell->hasPixmapError());
    }
    // The last check needs real repaints, and those come only for a view on screen.
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    QTRY_VERIFY(cell->paints > 0);
    // Lets the paints caused by showing the window run out before the count is taken. One arriving
    // later would satisfy the final check even if didLoad() had asked for no repaint.
    QTest::qWait(50);
    const int paints = cell->paints;

    cell->didLoad(cancelled, succeeded, delivered, superseded);
    QCOMPARE(cell->hasPixmapError(), error);
    QCOMPARE(cell->aspectRatio(), ratio);
    QCOMPARE(cell->aspectRatioIsOpen(), open);
    QCOMPARE(cell->gridAspectRatio(), ratio);
    // Whatever the outcome, the cell is painted again.
    QTRY_VERIFY(cell->paints > paints);
}

void TestGridCells::fastSubstitute_data()
{
    // The photo is first brought into the cache at the size "cached", then requested at "asked".
    // The column "loads" tells whether that second request also queues a background load for the
    // exact size.
    QTest::addColumn<QSize>("cached");
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<bool>("gridZooming");
    QTest::addColumn<bool>("loads");

    QTest::newRow("larger cached") << QSize(120, 80) << QSize(60, 40) << false << true;
    QTest::newRow("larger cached while zooming") << QSize(120, 80) << QSize(60, 40) << true << false;
    // The closest width may be a smaller one.
    QTest::newRow("smaller cached") << QSize(30, 20) << QSize(60, 40) << false << true;
    QTest::newRow("smaller cached while zooming") << QSize(30, 20) << QSize(60, 40) << true << false;
    // With the exact size in the cache there is nothing better to load, so no request is made even
    // though the grid is not zooming.
    QTest::newRow("exact size cached") << QSize(60, 40) << QSize(60, 40) << false << false;
}

void TestGridCells::fastSubstitute()
{
    QFETCH(QSize, cached);
    QFETCH(QSize, asked);
    QFETCH(bool, gridZooming);
    QFETCH(bool, loads);

    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new HashPixmapGridItem(index, grid, f->project.get(), true, PixmapGridItem::RatingNone, mPhotoId);
    });
    auto *cell = f->cell<HashPixmapGridItem>(0);
    // Nothing is cached yet, so the call returns a null pixmap and queues the load. This is how
    // the row gets its one cached size.
    QVERIFY(cell->loadPixmap(cached).isNull());
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(cell));
    // The zoom starts after the cached size is in place, so it affects just the request under
    // test.
    if (gridZooming)
        f->grid->setZoomScale(1.5);
    QCOMPARE(cell->needsFastScale(), gridZooming);

    const QPixmap pixmap = cell->loadPixmap(asked);
    QVERIFY(!pixmap.isNull());
    // The substitute is already scaled to the size asked for: a cached 30 x 20 comes back as 60 x
    // 40.
    QCOMPARE(pixmap.size(), asked);
    // No event is handled between loadPixmap() and this line, so a queued load cannot have
    // finished and left the table unnoticed.
    QCOMPARE(f->images()->hashPixmapRequests().contains(cell), loads);
    QTRY_VERIFY(!cell->loadingIndicator()->isShown());
}

void TestGridCells::useBadges_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("check mark") << int(PixmapGridItem::RatingCheckMark) << false;
    QTest::newRow("count") << int(PixmapGridItem::RatingCount) << true;
    QTest::newRow("none") << int(PixmapGridItem::RatingNone) << false;
    QTest::newRow("unknown type counts as none") << 7 << false;
}

// Paints one cell while its photo is used 0, 1 and 12 times and looks at the bottom right corner,
// where the badge sits one pixel in from both edges.
void TestGridCells::useBadges()
{
    QFETCH(int, rating);
    QFETCH(bool, numbered);
    const auto type = PixmapGridItem::RatingType(rating);
    const bool badged = type == PixmapGridItem::RatingCount || type == PixmapGridItem::RatingCheckMark;

    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new HashPixmapGridItem(index, grid, f->project.get(), false, type, mPhotoId);
    });
    auto *cell = f->cell<HashPixmapGridItem>(0);
    renderCell(cell);
    // The photo must be loaded first: with no use the corner has to show the photo's colour, not
    // the placeholder.
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(cell));

    // Measured after the load, since the cell then has the photo's shape. For 100 x 67 the
    // numbered badge starts at (77, 50), because 100 - 22 - 1 = 77 and 67 - 16 - 1 = 50; the check
    // mark starts at (75, 42).
    const QSize cellSize = renderCell(cell).size();
    const QSize badgeSize = numbered ? QSize(22, 16) : QSize(24, 24);
    const QRect badge(cellSize.width() - badgeSize.width() - 1, cellSize.height() - badgeSize.height() - 1,
                      badgeSize.width(), badgeSize.height());
    // A point of the badge that neither the number nor the check mark covers.
    const QPoint inside = numbered ? badge.topLeft() + QPoint(4, 8) : badge.topLeft() + QPoint(12, 4);
    QList<QImage> badges;
    int boxes = 0;
    // The inner loop adds just the boxes still lacking: none, then one, then eleven more. The
    // pictures therefore end up in the list by round, with index 1 for one use and index 2 for
    // twelve.
    for (int count : {0, 1, 12}) {
        for (; boxes < count; ++boxes)
            f->addBox(mPhotoId, mPhotoId);
        QTRY_COMPARE(f->project->imageUniqueIdUsedCount(mPhotoId), count);
        // Asks the cell to bring its rating up to date before it is painted with the new count.
        cell->triggerRatingUpdate();
        const QImage shown = renderCell(cell);
        const bool green = nearColour(shown.pixelColor(inside), kBadge, 8);
        QCOMPARE(green, badged && count > 0);
        if (count == 0)
            QVERIFY(nearColour(shown.pixelColor(inside), kPhoto));
        badges << shown.copy(badge);
    }
    if (!badged)
        return;
    // White marks in the badge: the number or the check.
    int white = 0;
    // Looks at the picture for twelve uses. The wide tolerance lets in the softened edges of the
    // thin strokes, while the badge's green and the photo's red stay far outside it.
    for (int y = 0; y < badge.height(); ++y)
        for (int x = 0; x < badge.width(); ++x)
            white += nearColour(badges.at(2).pixelColor(x, y), Qt::white, 60) ? 1 : 0;
    QVERIFY(white > 3);
    // The check mark is the same for one use or many; the number is not.
    QCOMPARE(badges.at(1) == badges.at(2), !numbered);
}

// The rows spell out the rule for the two corners. Without the detail view both stay empty; with
// it a favourite shows its yellow star hovered or not, while the white star and the search icon
// need the pointer over the cell.
void TestGridCells::linkCorners_data()
{
    QTest::addColumn<bool>("detailView");
    QTest::addColumn<bool>("favourite");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QString>("star");
    QTest::addColumn<bool>("search");

    QTest::newRow("no detail view, favourite") << false << true << false << "" << false;
    QTest::newRow("no detail view, hovered") << false << false << true << "" << false;
    QTest::newRow("favourite, not hovered") << true << true << false << "yellow" << false;
    QTest::newRow("not favourite, not hovered") << true << false << false << "" << false;
    QTest::newRow("not favourite, hovered") << true << false << true << "white" << true;
    QTest::newRow("favourite, hovered") << true << true << true << "yellow" << true;
}

void TestGridCells::linkCorners()
{
    QFETCH(bool, detailView);
    QFETCH(bool, favourite);
    QFETCH(bool, hovered);
    QFETCH(QString, star);
    QFETCH(bool, search);

    LinkInformation link;
    link.highRes = f->writeFile(QStringLiteral("photo.png"), pngBytes(kPhoto, QSize(90, 90)));
    link.thumb = link.highRes;
    // Marked before the grid is built, so the cell has to find the favourite in the project by
    // itself.
    if (favourite)
        f->project->updateImageIsFavorite(link.uniqueId());
    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new LinkPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, link);
    });
    auto *cell = f->cell<LinkPixmapGridItem>(0);
    cell->setUseDetailView(detailView);
    QCOMPARE(cell->isFavorite(), favourite);
    renderCell(cell);
    QTRY_VERIFY(!f->images()->linkPixmapRequests().contains(cell));
    // Sets the hover state on the cell's container directly, so the result does not depend on
    // where the pointer is.
    cell->gridContainer()->setGridHovered(hovered);
    const QImage shown = renderCell(cell);

    // The star's centre, and the search icon's ring at the top right.
    const QColor starColour = shown.pixelColor(5 + 7, 5 + 7);
    if (star == QLatin1String("yellow"))
        QVERIFY2(nearColour(starColour, kYellowStar, 4), qPrintable(starColour.name()));
    else if (star == QLatin1String("white"))
        QVERIFY2(nearColour(starColour, Qt::white, 4), qPrintable(starColour.name()));
    else
        QVERIFY2(nearColour(starColour, kPhoto), qPrintable(starColour.name()));
    // Scans a 14 x 14 square set 5 pixels in from the top and right edges: x runs from 81 to 94, y
    // from 5 to 18. More than ten nearly white pixels count as the icon, since a thin ring covers
    // just part of the square.
    int white = 0;
    for (int y = 5; y < 19; ++y)
        for (int x = 100 - 24 + 5; x < 100 - 5; ++x)
            white += nearColour(shown.pixelColor(x, y), Qt::white, 60) ? 1 : 0;
    QCOMPARE(white > 10, search);

    if (detailView)
        return;
    // Without the detail view the corners are plain parts of the photo.
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    auto *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
    // The main window outlives the single tests, so the panel's present state is noted and
    // compared instead of being taken for hidden.
    const bool overlay = !window->imageDetailOverlayWidget()->isHidden();
    const QStringList favourites = f->project->favoriteImageIds();
    // The two points lie in the star's corner and in the search icon's corner of the 100 pixel
    // wide cell. They are given in cell coordinates and mapped through the scene to the viewport,
    // where the click is sent.
    for (const QPointF &corner : {QPointF(6, 6), QPointF(94, 6)})
        QTest::mouseClick(f->view.viewport(), Qt::LeftButton, {}, f->view.mapFromScene(cell->mapToScene(corner)));
    QCOMPARE(f->project->favoriteImageIds(), favourites);
    QCOMPARE(!window->imageDetailOverlayWidget()->isHidden(), overlay);
}

// Clicks the star twice and follows the favourite through the project's list, the painted star and
// the tooltip. The wait before the first click lets the load started by showing the view finish,
// so later paints have the photo beneath the star.
void TestGridCells::starPressTogglesTheFavourite()
{
    LinkInformation link;
    link.highRes = f->writeFile(QStringLiteral("photo.png"), pngBytes(kPhoto, QSize(90, 90)));
    link.thumb = link.highRes;
    f->build(2, 100, [&](int index, GridGraphics *grid) {
        return new LinkPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, link);
    });
    auto *cell = f->cell<LinkPixmapGridItem>(0);
    cell->setUseDetailView(true);
    QCOMPARE(cell->favoriteHotZone()->toolTip(), QStringLiteral("Set as Favorite"));
    QCOMPARE(cell->previewHotZone()->toolTip(), QStringLiteral("Show Image Preview"));
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    QTRY_VERIFY(!f->images()->linkPixmapRequests().contains(cell));

    // (12, 12) is the middle of the star: 5 pixels of margin plus half of its 14.
    const QPoint star = f->view.mapFromScene(cell->mapToScene(QPointF(12, 12)));
    QTest::mouseClick(f->view.viewport(), Qt::LeftButton, {}, star);
    QCOMPARE(f->project->favoriteImageIds(), QStringList{link.uniqueId()});
    // The press went on to the frame: the cell is selected too.
    QCOMPARE(f->grid->selectedIndices(), QList<int>{0});
    // The list in the project has changed already; the cell is asked to update before its star and
    // tooltip are read.
    cell->triggerRatingUpdate();
    QVERIFY(nearColour(renderCell(cell).pixelColor(12, 12), kYellowStar, 4));
    QCOMPARE(cell->favoriteHotZone()->toolTip(), QStringLiteral("Remove from favorites"));

    QTest::mouseClick(f->view.viewport(), Qt::LeftButton, {}, star);
    QVERIFY(f->project->favoriteImageIds().isEmpty());
    cell->triggerRatingUpdate();
    // The pointer still hovers the cell: the white star of a photo that is no favourite.
    QVERIFY(!nearColour(renderCell(cell).pixelColor(12, 12), kYellowStar, 40));
    QCOMPARE(cell->favoriteHotZone()->toolTip(), QStringLiteral("Set as favorite"));
}

// The first press opens the panel, the second closes it. Thumbnail and full size are separate
// files here, so the address shown by the panel tells which of them was opened.
void TestGridCells::previewPressTogglesTheOverlay()
{
    LinkInformation link;
    link.highRes = f->writeFile(QStringLiteral("full.png"), pngBytes(kPhoto, QSize(90, 90)));
    link.thumb = f->writeFile(QStringLiteral("thumb.png"), pngBytes(kPhoto, QSize(30, 30)));
    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new LinkPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, link);
    });
    auto *cell = f->cell<LinkPixmapGridItem>(0);
    cell->setUseDetailView(true);
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    auto *window = qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
    ImageDetailOverlayWidget *preview = window->imageDetailOverlayWidget();
    QVERIFY(preview->isHidden());
    QVERIFY(completeApplicationStart());
    // The mirror image of the star's point: 12 pixels in from the right edge of a cell 100 wide.
    const QPoint corner = f->view.mapFromScene(cell->mapToScene(QPointF(88, 12)));
    QTest::mouseClick(f->view.viewport(), Qt::LeftButton, {}, corner);
    QVERIFY(!preview->isHidden());
    // The full-size photo arrives from the link loader once the panel has risen.
    QTRY_COMPARE(preview->url(), link.highRes);
    QTRY_VERIFY(!preview->pixmap().isNull());
    QTest::mouseClick(f->view.viewport(), Qt::LeftButton, {}, corner);
    // The preview slides out before it hides.
    QTRY_VERIFY(preview->isHidden());
    // Neither press in this corner may reach the star's action.
    QVERIFY(f->project->favoriteImageIds().isEmpty());
}

void TestGridCells::tooltipShowsNamesAsText()
{
    LinkInformation link;
    link.highRes = f->writeFile(QStringLiteral("named.png"), pngBytes(kPhoto, QSize(60, 40)));
    link.thumb = link.highRes;
    // A name that would turn into bold text if it went into the tooltip's markup unescaped.
    link.name = QStringLiteral("<b>x</b>");
    link.fileSize = 2048;
    link.size = QSize(60, 40);
    link.creationDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    f->build(1, 100, [&](int index, GridGraphics *grid) {
        return new LinkPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, link);
    });
    auto *cell = f->cell<LinkPixmapGridItem>(0);
    // The tooltip is filled by the finished load, so it is empty until a paint has started one and
    // the result has come in.
    QVERIFY(cell->toolTip().isEmpty());
    renderCell(cell);
    QTRY_VERIFY(!cell->toolTip().isEmpty());
    // The load's ratio of the file's pixel size.
    QCOMPARE(cell->aspectRatio(), 1.5);

    const QString html = cell->toolTip();
    QVERIFY(!html.contains(QStringLiteral("<b>x</b>")));
    // Reads the tooltip as rich text, the way a user would see it. The raw markup must not contain
    // the tag, yet the displayed text must show the name letter for letter; a name that was merely
    // dropped would pass the first check but fail this one.
    QTextDocument document;
    document.setHtml(html);
    const QString text = document.toPlainText();
    QVERIFY2(text.contains(QStringLiteral("<b>x</b>")), qPrintable(text));
    QVERIFY(html.contains(QStringLiteral("<tr><td>File Name : </td><td>&lt;b&gt;x&lt;/b&gt;</td></tr>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>Pixel : </td><td>60x40</td></tr>")));
    // Checks just the start of the row, leaving the wording of the formatted file size open.
    QVERIFY(html.contains(QStringLiteral("<tr><td>Size : </td><td>")));
    QVERIFY(html.contains(QStringLiteral("<tr><td>Creation Date : </td><td>") + link.creationDate.toString()));
}

void TestGridCells::alignment_data()
{
    QTest::addColumn<bool>("bottomAligned");
    QTest::newRow("centred") << false;
    QTest::newRow("bottom-aligned") << true;
}

// Paints a picture much wider than its cell and finds out from a few points of the middle column
// where it was put.
void TestGridCells::alignment()
{
    QFETCH(bool, bottomAligned);
    // The resource cell learns its ratio from its first paint and never asks for a new layout:
    // the cell stays square, the wide picture lower than it.
    QImage wide(200, 50, QImage::Format_RGB32);
    wide.fill(kPhoto);
    const QString path = f->folder.filePath(QStringLiteral("wide.png"));
    QVERIFY(wide.save(path));
    f->build(
        1, 100, [&](int index, GridGraphics *grid) { return new ResourcePixmapGridItem(index, grid, path); },
        bottomAligned);
    auto *cell = f->cell<ResourcePixmapGridItem>(0);
    const QImage shown = renderCell(cell);
    QCOMPARE(shown.size(), QSize(100, 100));
    QCOMPARE(cell->aspectRatio(), 4.0);
    // At ratio 4 the picture is 100 x 25 in the square of 100. Aligned to the bottom it covers
    // rows 75 to 99, so 99 and 80 are red and 50 is not; centred it covers about 37 to 62, so just
    // 50 is red. Row 2 is ground in both cases.
    QCOMPARE(nearColour(shown.pixelColor(50, 99), kPhoto), bottomAligned);
    QCOMPARE(nearColour(shown.pixelColor(50, 50), kPhoto), !bottomAligned);
    QCOMPARE(nearColour(shown.pixelColor(50, 80), kPhoto), bottomAligned);
    QVERIFY(nearColour(shown.pixelColor(50, 2), kGround));
    // The drag picture is the file's picture for the square asked.
    QCOMPARE(cell->gridDragThumbnail(50).width(), 50);
}

// Builds two cells of one class over separate files and checks that each paints its own number.
// The photos have the same colour, so a difference between the two corners comes from the badge.
void TestGridCells::positionBadges()
{
    QList<LinkInformation> links;
    for (int i = 0; i < 2; ++i) {
        LinkInformation link;
        link.highRes = f->writeFile(QStringLiteral("auto%1.png").arg(i), pngBytes(kPhoto, QSize(90, 90)));
        link.thumb = link.highRes;
        links << link;
    }
    f->build(2, 100, [&](int index, GridGraphics *grid) {
        return new MarkableLinkPixmapGridItem(index, grid, f->project.get(), false, links.value(index));
    });
    QList<QImage> badges;
    for (int i = 0; i < 2; ++i) {
        auto *cell = f->cell<MarkableLinkPixmapGridItem>(i);
        // The constructor was given no rating type; this one comes with the class.
        QCOMPARE(cell->ratingType(), PixmapGridItem::RatingCheckMark);
        renderCell(cell);
        QTRY_VERIFY(!f->images()->linkPixmapRequests().contains(cell));
        const QImage shown = renderCell(cell);
        // The badge at the top left in the highlight colour, with the number in white.
        QVERIFY2(nearColour(shown.pixelColor(4, 12), ApplicationDefault::highlightColor(), 8),
                 qPrintable(shown.pixelColor(4, 12).name()));
        badges << shown.copy(0, 0, 24, 24);
        int white = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                white += nearColour(badges.last().pixelColor(x, y), Qt::white, 60) ? 1 : 0;
        QVERIFY(white > 3);
    }
    // "1" and "2".
    QVERIFY(badges.at(0) != badges.at(1));
}

void TestGridCells::effectKeyLeavesOutWhatChangesNothing()
{
    ImageItem *box = f->addBox(QStringLiteral("u"), mPhotoId);
    // The undo stack is locked while the box is prepared, so the setup leaves no undo steps.
    f->project->lockUndoStack();
    // The box receives this correction, and the pointer is kept to change it further down, after
    // the cells have been made.
    auto *correction = new ImageCorrectionEffect();
    box->setImageCorrectionEffect(correction);
    ImageEffectContainer own;
    own.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    box->setImageEffects(own);
    f->project->unlockUndoStack();

    ImageEffectContainer plain;
    plain.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    // Starts as a copy of the plain list and then gets a disabled effect on top. The plain list
    // must stay as it was, for the two cells are compared with each other.
    ImageEffectContainer withIdle = plain;
    ImageEffect *idle = ImageEffectFactory::createEffect(QStringLiteral("SharpenEffect"));
    idle->setEnabled(false);
    withIdle.appendWithoutUndo(idle);

    // Made without a grid and on the stack, so both cells are gone before cleanup() takes down the
    // project and the box they refer to.
    ImageEffectPixmapGridItem a(0, nullptr, box, plain, false);
    ImageEffectPixmapGridItem b(1, nullptr, box, withIdle, false);
    QCOMPARE(a.imageId(), mPhotoId);
    QCOMPARE(a.ratingType(), PixmapGridItem::RatingNone);
    // A correction with its default values changes nothing and stays out, as the idle effect.
    QCOMPARE(classesOf(a.effectContainer()), QStringList{"BlurEffect"});
    QCOMPARE(classesOf(b.effectContainer()), QStringList{"BlurEffect"});
    const QSize size(60, 40);
    // Equal hashes for the same photo and size are what lets the two cells share one cache entry.
    QCOMPARE(ImageCacheKey(mPhotoId, a.effectContainer(), size).hash(),
             ImageCacheKey(mPhotoId, b.effectContainer(), size).hash());
    QVERIFY(!a.hasModifications());
    // The disabled effect is left out of the cache key but still counts as a modification: the
    // working list differs from the box's own, although the picture would look the same.
    QVERIFY(b.hasModifications());

    // One cached pixmap serves both lists.
    QVERIFY(a.loadPixmap(size).isNull());
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(&a));
    QVERIFY(!b.loadPixmap(size).isNull());
    QVERIFY(!f->images()->hashPixmapRequests().contains(&b));

    // A correction that changes the image comes first.
    correction->setBrightness(0.3);
    QVERIFY(correction->modifiesImage());
    // Cell b was made before the brightness changed and was not told of it, so the list must be
    // put together from the box's current correction at the time of the call.
    QCOMPARE(classesOf(b.effectContainer()), QStringList({"ImageCorrectionEffect", "BlurEffect"}));
}

// The preview edits a working list of its own. The signal's argument tells whether that list now
// differs from the box's: switching the blur off gives true, switching it back on gives false,
// since the lists match again.
void TestGridCells::effectsChangedFollowsTheWorkingList()
{
    ImageItem *box = f->addBox(QStringLiteral("u"), mPhotoId);
    f->project->lockUndoStack();
    ImageEffectContainer own;
    own.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("BlurEffect")));
    box->setImageEffects(own);
    f->project->unlockUndoStack();

    ImageEffectGraphics preview(box, false);
    QSignalSpy changed(&preview, &ImageEffectGraphics::effectsChanged);
    ImageEffect *working = preview.currentEffects()->effects().first();
    working->setEnabled(false);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), true);
    working->setEnabled(true);
    QCOMPARE(changed.last().at(0).toBool(), false);
    // The box was not touched.
    QVERIFY(box->imageEffects().effects().first()->enabled());
}

// Edits the preview's working list, saves it, and undoes the save. Until saveEffects() is called
// the box must not notice the edit.
void TestGridCells::savedEffectsAreOneUndoStep()
{
    ImageItem *box = f->addBox(QStringLiteral("u"), mPhotoId);
    ImageEffectGraphics preview(box, false);
    // Recorded instead of assumed, so the test holds whatever effects a new box starts with.
    const QStringList before = classesOf(box->imageEffects());
    preview.currentEffects()->appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("SharpenEffect")));
    QVERIFY(preview.hasModifications());
    QCOMPARE(classesOf(box->imageEffects()), before);

    const int steps = f->project->undoStack()->count();
    preview.saveEffects();
    // However much saving changes in the box, the user gets one step on the stack, and the single
    // undo below must restore the earlier list in full.
    QCOMPARE(f->project->undoStack()->count(), steps + 1);
    QCOMPARE(classesOf(box->imageEffects()), before + QStringList{"SharpenEffect"});
    QVERIFY(!preview.hasModifications());
    f->project->undoStack()->undo();
    QCOMPARE(classesOf(box->imageEffects()), before);
}

void TestGridCells::effectPreviewPaintsAndWaitsForTheZoom()
{
    ImageItem *box = f->addBox(QStringLiteral("u"), mPhotoId);
    auto *preview = new ImageEffectGraphics(box, true);
    f->scene.addItem(preview);
    // 90 x 60 has the photo's ratio of 1.5, so the photo can cover the whole area without
    // distortion.
    preview->adjustGeometry(QSizeF(90, 60));

    QImage shown = renderCell(preview);
    // The ground's blue of 160 is 107 away from the outline's 53, so a missing outline would fail
    // in spite of the tolerance of 40.
    QVERIFY(nearColour(shown.pixelColor(0, 0), QColor(QStringLiteral("#353535")), 40));
    QVERIFY(nearColour(shown.pixelColor(45, 30), kGround));
    QVERIFY(f->images()->hashPixmapRequests().contains(preview));
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(preview));
    shown = renderCell(preview);
    QVERIFY(nearColour(shown.pixelColor(45, 30), kPhoto));
    // Stretched to the edges.
    QVERIFY(nearColour(shown.pixelColor(2, 30), kPhoto));

    // While the drawing view zooms, the cached pixmap is scaled and nothing is rendered.
    f->project->setIsDrawingViewScaling(true);
    QVERIFY(preview->needsFastScale());
    // Nothing has been rendered at 60 x 40 yet, so the paint has to fall back on the pixmap cached
    // for 90 x 60. The tolerance of 8 below leaves room for the scaling.
    preview->adjustGeometry(QSizeF(60, 40));
    shown = renderCell(preview);
    QVERIFY(nearColour(shown.pixelColor(30, 20), kPhoto, 8));
    QVERIFY(!f->images()->hashPixmapRequests().contains(preview));
    f->project->setIsDrawingViewScaling(false);
    QVERIFY(!preview->needsFastScale());
    // With the zoom over, the next paint asks for the exact size that was put off.
    renderCell(preview);
    QVERIFY(f->images()->hashPixmapRequests().contains(preview));
    // The load is waited for, so that none is under way for the preview when it is deleted.
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(preview));
    // Deleting the item also takes it out of the scene, which would otherwise delete it together
    // with the fixture.
    delete preview;
}

// Holds the loads back, scrolls the first cell out of view while its load is still queued, and
// then lets the queue run. The order matters: if the block were opened before the scrolling, the
// photo might be decoded before it could be cancelled.
void TestGridCells::cellLeavingTheViewCancelsItsQueuedLoad()
{
    QStringList ids;
    // Each photo has its own colour and width, hence its own content and id, so no other cell's
    // load can put the first cell's photo into the cache.
    for (int i = 0; i < 30; ++i)
        ids << f->storePhoto(pngBytes(QColor(10 + i, 90, 90), QSize(60 + i, 40)));
    f->view.resize(200, 120);
    // Every load the first paint asks for waits behind this block.
    QueueBlock block(false);
    f->build(30, 50, [&](int index, GridGraphics *grid) {
        return new HashPixmapGridItem(index, grid, f->project.get(), true, PixmapGridItem::RatingNone, ids.value(index));
    });
    // Replaces the single column of build() with three, which puts the thirty cells into ten rows,
    // far more than a view of 120 pixels can show. The cells are looked up after this change.
    f->grid->setPolicy(50, 3, 3, 1.0, 50);
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    auto *first = f->cell<HashPixmapGridItem>(0);
    QSignalSpy invisible(first, &PixmapGridItem::itemGetsInvisible);
    QTRY_VERIFY(f->images()->hashPixmapRequests().contains(first));
    // Copied while the request is still in the table; later the cell is gone from it and the key
    // could not be read there.
    const ImageCacheKey key = f->images()->hashPixmapRequests().value(first);

    // The step to 1 leaves the first cell in view, the jump to the end takes it out. The signal
    // must come once, for that change.
    f->view.verticalScrollBar()->setValue(1);
    f->view.verticalScrollBar()->setValue(f->view.verticalScrollBar()->maximum());
    QCOMPARE(invisible.size(), 1);
    block.open();
    // Cancelled before decoding: delivered as cancelled, nothing cached, no error.
    QTRY_VERIFY(!f->images()->hashPixmapRequests().contains(first));
    // Leaves time for a late result, which would show up as a cache entry or an error.
    QTest::qWait(100);
    QVERIFY(ImageManager::_cache.pixmapForKey(key).isNull());
    QVERIFY(!first->hasPixmapError());
}

// Replaces the cells of a grid that has already been scrolled and checks that a new cell follows
// the scroll bar just as the old ones did.
void TestGridCells::cellsOfARebuiltGridHearTheScrollBar()
{
    f->view.resize(200, 120);
    f->build(30, 50, [&](int index, GridGraphics *grid) {
        return new HashPixmapGridItem(index, grid, f->project.get(), false, PixmapGridItem::RatingNone, mPhotoId);
    });
    f->grid->setPolicy(50, 3, 3, 1.0, 50);
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    // A guarded pointer turns null when its object is deleted, so the old cell's end can be
    // checked without touching freed memory.
    QPointer<PixmapGridItem> old = f->cell<HashPixmapGridItem>(0);
    QScrollBar *bar = f->view.verticalScrollBar();
    // Moves the bar once before the rebuild, so that the old cells have already been through a
    // scroll step.
    bar->setValue(1);
    // The rebuild deletes every cell that listened; the scroll steps after it reach only the new ones.
    f->grid->refresh(false);
    // No event is handled in between, so the old cells must be deleted within refresh() itself and
    // not later.
    QVERIFY(old.isNull());
    auto *first = f->cell<HashPixmapGridItem>(0);
    QVERIFY(first);
    QSignalSpy invisible(first, &PixmapGridItem::itemGetsInvisible);
    // The small steps keep the first cell in view; just the jump to the end makes it invisible.
    // Going back by one pixel leaves it out of view, so the count must stay at 1.
    bar->setValue(0);
    bar->setValue(1);
    bar->setValue(bar->maximum());
    QCOMPARE(invisible.size(), 1);
    bar->setValue(bar->maximum() - 1);
    QCOMPARE(invisible.size(), 1);
}

void TestGridCells::scrolledViewShowsEveryCellInIt()
{
    QImage square(60, 60, QImage::Format_RGB32);
    // A square picture fills its square cell, so the photo's colour is expected at any point
    // inside the cell, however much of it is cut off.
    square.fill(kPhoto);
    const QString path = f->folder.filePath(QStringLiteral("square.png"));
    QVERIFY(square.save(path));
    f->view.resize(200, 120);
    f->build(30, 50, [&](int index, GridGraphics *grid) { return new ResourcePixmapGridItem(index, grid, path); });
    f->grid->setPolicy(50, 3, 3, 1.0, 50);
    f->view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f->view));
    QScrollBar *bar = f->view.verticalScrollBar();
    // With less room to scroll, the three positions below could lie so close together that they
    // would test nearly the same view.
    QVERIFY(bar->maximum() > 100);
    // Each position cuts some rows at the view's edges: the parts inside are painted all the same.
    for (const int value : {bar->maximum() / 3, bar->maximum() / 2 + 7, bar->maximum()}) {
        bar->setValue(value);
        const QRectF visible = f->grid->visibleSceneRect();
        const QImage shown = f->view.viewport()->grab().toImage();
        int seen = 0;
        for (int i = 0; i < 30; ++i) {
            // The part of the cell inside the view, in scene coordinates. For a cell out of view
            // it is empty, and the size check below skips it.
            const QRectF part = f->cell<ResourcePixmapGridItem>(i)->sceneBoundingRect() & visible;
            // Strips thinner than two pixels are left out, since rounding to view pixels could put
            // their centre outside the cell.
            if (part.height() < 2 || part.width() < 2)
                continue;
            const QPoint at = f->view.mapFromScene(part.center());
            QVERIFY2(nearColour(shown.pixelColor(at), kPhoto), qPrintable(QStringLiteral("cell %1 at %2").arg(i).arg(value)));
            ++seen;
        }
        // At least one row of three must have been checked; otherwise a view with nothing in it
        // would pass by skipping all the cells.
        QVERIFY(seen >= 3);
    }
}

// Written out instead of using QTEST_MAIN, because the version and the meta types have to be set
// between creating the application and running the first test.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Done before the test object runs, as initTestCase() already creates the document manager and
    // its main window.
    PropertyObserver::registerMetaTypes();
    TestGridCells test;
    // The result becomes the exit code, so a failed test makes the whole program fail.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridcells.moc"
