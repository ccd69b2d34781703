/*
 * Drives the real grid through its public calls and synthetic input, and checks what ends up in
 * the scene, the selection and the delegate's lists. Most tests take the same path: make a
 * fixture, set the policy or features, show the view and wait for it to be exposed, call refresh
 * to build the cells, then read rectangles. Expected places are computed in doubles from the view
 * width and compared within a tiny tolerance, while painting is checked on pixels of a rendered
 * image. Tests build their own view and grid, so none relies on what another left behind.
 */
#include "GridTestSupport.h"

#include "app/UserDefault.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QRubberBand>
#include <QSignalSpy>
#include <QtTest>

// The thumbnail grid in a shown offscreen view: frames, cells and captions are read from the
// scene and compared with the places the layout rules give for the view width and the policy.
class TestGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the plain slot once for
    // each row, so the two names must match.
    void columnsAndThumbnailWidths_data();
    void columnsAndThumbnailWidths();
    void thumbnailsSizedForColumnsAreShownInThem();
    void zoomSteps_data();
    void zoomSteps();
    void aspectRatiosShapeTheThumbnails();
    void rowsAndSceneHeight();
    void refreshSelects_data();
    void refreshSelects();
    void fastScalingLastsPastTheLastZoomChange();
    void captions();
    void degenerateGrids_data();
    void degenerateGrids();
    void spacingAndInsetsWithinTolerance();
    void cellsKnowTheirContainer();
    void sceneQueriesFindEveryFrame_data();
    void sceneQueriesFindEveryFrame();
    void framesAndCaptionsArePainted();
    void emptyGridPaintsThroughTheCallback();
    void pressesAndRubberBand();
    void rubberBandHeldAtTheBottomEdgeScrolls();
    void dragNearTheEdgeScrollsUntilItLeaves();
    void loadNextItems_data();
    void loadNextItems();
};

namespace {

constexpr double kTolerance = 1e-9;

// The tolerance grows with the expected value b but does not fall below 1e-9: against 370 a
// difference of 3.7e-7 passes, against 0 one of 1e-9. Thirds such as 326 / 3 need not come out bit
// for bit equal when two pieces of code reach them by different steps.
bool same(double a, double b)
{
    return std::abs(a - b) <= kTolerance * std::max(1.0, std::abs(b));
}

} // namespace

void TestGrid::columnsAndThumbnailWidths_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("thumb");

    // The available width is 400 - 30 = 370. Three columns give up two gaps of 10 and three
    // borders of 8, which leaves 326 / 3 = 108.67 for each thumbnail.
    QTest::newRow("view 400, zoom 1") << 400 << 1.0 << 3 << (370.0 - 20 - 24) / 3;
    // One column gives up nothing, so its thumbnail takes all 370. The next row lies between the
    // two at 239.33, where a second column would need 2 * 247.33 + 10 = 504.67.
    QTest::newRow("view 400, zoom 2") << 400 << 2.0 << 1 << 370.0;
    // Half way from the three-column width to the full width: one column fits.
    QTest::newRow("view 400, zoom 1.5") << 400 << 1.5 << 1 << (370.0 - 44) / 3 + (370.0 - (370.0 - 44) / 3) / 2;
    // Three thumbnails of the filling width add up to the available width only after rounding.
    QTest::newRow("view 243, rounding") << 243 << 1.0 << 3 << (213.0 - 44) / 3;
    QTest::newRow("view 436, rounding") << 436 << 1.0 << 3 << (406.0 - 44) / 3;
}

void TestGrid::columnsAndThumbnailWidths()
{
    QFETCH(int, viewWidth);
    QFETCH(double, zoom);
    QFETCH(int, columns);
    QFETCH(double, thumb);

    GridFixture f(7, QSize(viewWidth, 300));
    f.grid->setPolicy(50, 3, 1, zoom, -1);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);

    QCOMPARE(f.grid->columns(), columns);
    // Rounded up: seven cells take 3 rows in three columns and 7 rows in one.
    QCOMPARE(f.grid->rows(), (7 + columns - 1) / columns);
    const double available = viewWidth - 30;
    // Columns divide the available width without gaps between them; the spacing is the room a
    // frame leaves inside its column. With 370 in three columns, each is 123.33 wide and holds a
    // frame of 116.67.
    const double column = available / columns;
    for (int i = 0; i < 7; ++i) {
        const QRectF frame = f.frameRect(i);
        const QRectF cell = f.cellRect(i);
        // Seventeen significant digits show a difference even in the last bit of a double.
        QVERIFY2(same(frame.width(), thumb + 8), qPrintable(QString::number(frame.width(), 'g', 17)));
        QVERIFY(same(cell.width(), thumb));
        // The border of 4 on either side of the cell makes up the 8 added to the frame width.
        QVERIFY(same(cell.left(), frame.left() + 4));
        // Centred in its column, which starts at the inset.
        QVERIFY(same(frame.center().x(), 10 + (i % columns) * column + column / 2));
        QVERIFY(same(f.container(i)->pos().x(), 10 + (i % columns) * column));
        QVERIFY(same(f.container(i)->rect().width(), column));
    }
}

void TestGrid::thumbnailsSizedForColumnsAreShownInThem()
{
    // Every width from 100 to 1999: the thumbnails are shown in as many columns as fit, also
    // where they were sized to fill those columns exactly.
    struct Policy {
        int base;
        int columns1;
        int columns2;
    };
    for (const Policy policy : {Policy{50, 3, 1}, Policy{105, 6, 3}}) {
        GridFixture f(12, QSize(100, 300));
        f.grid->setPolicy(policy.base, policy.columns1, policy.columns2, 1.0, -1);
        f.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.view));
        f.grid->refresh(false);
        for (int width = 100; width < 2000; ++width) {
            // No refresh follows, so the resize alone has to bring the new layout before the
            // columns are read.
            f.view.resize(width, 300);
            const double available = width - 30;
            // Traced for the first policy at width 400: the answer is 3 columns of 108.67. Four
            // frames and three gaps would take 496.67, more than 370, and three frames with two
            // gaps take exactly 370. The factor 1 + 1e-9 keeps such an exact fit from failing over
            // a rounding error. A lone thumbnail of 370 has a frame of 378, wider than the space,
            // which is why the upper limit is checked only for several columns.
            const int columns = f.grid->columns();
            const double thumb = f.grid->gridItemForIndex(0)->rect().width();
            const QString where = QStringLiteral("policy %1, view %2: %3 columns of %4")
                                      .arg(policy.base)
                                      .arg(width)
                                      .arg(columns)
                                      .arg(thumb, 0, 'g', 17);
            // As many columns as thumbnails of that width fit, allowing for rounding.
            QVERIFY2((columns + 1) * (thumb + 8) + columns * 10 > available * (1 + 1e-9), qPrintable(where));
            // A single column takes the whole width as its thumbnail.
            if (columns > 1)
                QVERIFY2(columns * (thumb + 8) + (columns - 1) * 10 <= available * (1 + 1e-9), qPrintable(where));
        }
    }
}

void TestGrid::zoomSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("columns");

    // The quotient is rounded to the nearest whole number of columns, and the thumbnails are then
    // sized to fill them. Six columns in 570 give (570 - 50 - 48) / 6 = 78.67, not 100.
    QTest::newRow("small: 570 / 100 = 5.7") << 0 << 6;
    QTest::newRow("medium: 570 / 150 = 3.8") << 1 << 4;
    QTest::newRow("large: 570 / 250 = 2.28") << 2 << 2;
    // Values outside 0 to 2 are accepted too and lead to a single column.
    QTest::newRow("above the steps") << 3 << 1;
    QTest::newRow("below the steps") << -1 << 1;
}

void TestGrid::zoomSteps()
{
    QFETCH(int, step);
    QFETCH(int, columns);

    GridFixture f(9, QSize(600, 400));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    const QPointF before = f.container(1)->pos();
    // The cast picks the overload for steps. The one that takes a plain number resizes the cells
    // at once, as the fast scaling test shows.
    f.grid->setZoomScale(GridGraphics::ZoomScale(step));
    // The caller lays out.
    QCOMPARE(f.container(1)->pos(), before);
    for (double zoom : {1.0, 2.0}) {
        f.grid->setPolicy(50, 3, 1, zoom, -1);
        // Set after the policy, so the step's column count has to win over the policy's 3 columns
        // at zoom 1 and 1 column at zoom 2.
        f.grid->setZoomScale(GridGraphics::ZoomScale(step));
        f.grid->refresh(false);
        QCOMPARE(f.grid->columns(), columns);
        // At any zoom the thumbnails fill the width with that many columns.
        QVERIFY(same(f.grid->gridItemForIndex(0)->rect().width(), fillWidth(columns, 570, 10)));
    }
}

void TestGrid::aspectRatiosShapeTheThumbnails()
{
    GridFixture f(0, QSize(400, 400));
    f.delegate.ratios = {2.0, 0.5, 0.0, -1.0, 1.0, 4.0};
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);

    const double thumb = (370.0 - 44) / 3;
    // The longer side gets the full 108.67: a ratio of 2.0 gives 108.67 x 54.33, and 0.5 gives
    // 54.33 x 108.67. Ratios of 0 and -1 fall back to a square.
    const QList<QSizeF> expected{{thumb, thumb / 2}, {thumb / 2, thumb}, {thumb, thumb},
                                 {thumb, thumb},     {thumb, thumb},     {thumb, thumb / 4}};
    for (int i = 0; i < expected.size(); ++i) {
        const QSizeF size = f.grid->gridItemForIndex(i)->rect().size();
        QVERIFY2(same(size.width(), expected[i].width()) && same(size.height(), expected[i].height()),
                 qPrintable(QStringLiteral("cell %1: %2 x %3").arg(i).arg(size.width()).arg(size.height())));
    }
    // Shorter thumbnails stand on the row's line: every frame of the first row ends on it.
    const double line = 10 + thumb + 8;
    // The line lies at 10 + 108.67 + 8 = 126.67, the top inset plus the frame of a full-height
    // thumbnail. Cell 1 reaches that height; cell 0 is shorter and has to be moved down.
    for (int i = 0; i < 3; ++i)
        QVERIFY(same(f.frameRect(i).bottom(), line));
    // The second row is as tall as its tallest frame.
    const double secondTop = thumb + 8 + 10 + 5;
    // Each row takes half of the gap between them: the first ends 5 below its frames, at 131.67,
    // and the frames of the second start 5 below that.
    QVERIFY(same(f.container(3)->pos().y(), secondTop));
    // Cell 5 is only 27.17 high, but its frame ends level with those of the square cells 3 and 4,
    // at 131.67 + 5 + 116.67 = 253.33.
    QVERIFY(same(f.frameRect(5).bottom(), secondTop + thumb + 8 + 5));
}

void TestGrid::rowsAndSceneHeight()
{
    // One row of cells taller than the view: the scene is as tall as the row.
    GridFixture f(2, QSize(400, 100));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    // 108.67 + 8 = 116.67, so a single frame is already taller than the 100-pixel view.
    const double frame = (370.0 - 44) / 3 + 8;
    QCOMPARE(f.grid->rows(), 1);
    const QRectF sceneRect = f.view.sceneRect();
    QVERIFY(same(sceneRect.height(), frame + 10 + 5));
    QVERIFY(sceneRect.height() >= f.frameRect(0).bottom());
    QCOMPARE(sceneRect.width(), 400.0 - 15);
    QCOMPARE(f.grid->rect(), sceneRect);
    QVERIFY(f.view.verticalScrollBar()->maximum() > 0);

    // Three rows: first, middle and last row heights, the content less both insets.
    GridFixture g(7, QSize(400, 100));
    g.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g.view));
    g.grid->refresh(false);
    QCOMPARE(g.grid->rows(), 3);
    // The rows start at 0, 131.67 and 258.33. The first holds the top inset and half a gap, the
    // middle one half a gap above and below, and the last half a gap and the bottom inset.
    QVERIFY(same(g.container(3)->pos().y(), frame + 10 + 5));
    QVERIFY(same(g.container(6)->pos().y(), frame + 10 + 5 + frame + 10));
    QVERIFY(same(g.container(6)->rect().height(), frame + 5 + 10));
    // Three frames, two gaps and two insets: 350 + 40 = 390.
    QVERIFY(same(g.view.sceneRect().height(), 3 * frame + 10 + 10 + 10 + 10));

    // A view taller than the content: the scene fills the view, no scroll bar room is kept.
    g.view.resize(400, 1000);
    // The content of 390 no longer decides the height, and the width is the full 400 instead of
    // the 385 of the scrolling grid above.
    QCOMPARE(g.view.sceneRect(), QRectF(0, 0, 400, 1000));
}

void TestGrid::refreshSelects_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("flagged");
    QTest::addColumn<QList<int>>("after");

    // With keep, one cell is selected in the end: the flagged one if there is one, otherwise the
    // first of the old selection, otherwise cell 0.
    QTest::newRow("keep, nothing selected: cell 0") << QList<int>{} << true << -1 << QList<int>{0};
    QTest::newRow("keep: the first selected") << QList<int>{40, 42} << true << -1 << QList<int>{40};
    QTest::newRow("keep, a flagged cell wins") << QList<int>{5} << true << 40 << QList<int>{40};
    QTest::newRow("rebuild: only the flagged cell") << QList<int>{5, 6} << false << 44 << QList<int>{44};
    QTest::newRow("rebuild, nothing flagged: nothing") << QList<int>{5} << false << -1 << QList<int>{};
}

void TestGrid::refreshSelects()
{
    QFETCH(QList<int>, before);
    QFETCH(bool, keep);
    QFETCH(int, flagged);
    QFETCH(QList<int>, after);

    // In three columns 45 cells make 15 rows, so cells 40 and 44 lie far below the 200 visible
    // pixels and can be seen only after scrolling.
    GridFixture f(45, QSize(400, 200));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    f.grid->setSelectedIndices(before);
    QCOMPARE(f.grid->selectedIndices(), before);
    // Lets scrolling still queued by the selection happen now. The bar then returns to the top, so
    // that cell 40 or 44 in sight at the end proves that the refresh scrolled there.
    QCoreApplication::processEvents();
    f.view.verticalScrollBar()->setValue(0);

    f.delegate.flagged = flagged;
    // Reset so that only the cells made by the next refresh are counted.
    f.delegate.created = 0;
    f.grid->refresh(keep);
    // Keeping the selection does not keep the cells: all 45 are made anew with either value of
    // keep.
    QCOMPARE(f.delegate.created, 45);
    QCOMPARE(f.grid->selectedIndices(), after);
    // No request for more items until the grid has scrolled to the selection.
    QCOMPARE(f.view.loadNextItemsDisabled(), !after.isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(!f.view.loadNextItemsDisabled());
    if (!after.isEmpty()) {
        // The visible part of the scene. Only the centre of the selected cell has to lie in it, so
        // a cell cut off at the edge still passes.
        const QRectF shown = f.view.mapToScene(f.view.viewport()->rect()).boundingRect();
        QVERIFY(shown.contains(f.cellRect(after.first()).center()));
    }
}

void TestGrid::fastScalingLastsPastTheLastZoomChange()
{
    GridFixture f(4, QSize(400, 300));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    // The pointer is used across the zoom changes below, which resize this same cell. A refresh
    // would put a new cell in its place.
    GridDelegateItem *cell = f.grid->gridItemForIndex(0);
    QVERIFY(!cell->needsFastScale());
    const double before = cell->rect().width();

    f.grid->setZoomScale(1.5);
    QVERIFY(cell->needsFastScale());
    QVERIFY(cell->rect().width() > before);
    // The same zoom again is no change.
    f.grid->setZoomScale(1.5);
    // Puts 50 ms between the two changes. If the second did not start the delay again, fast
    // scaling would end about 50 ms after it, well short of the 95 ms checked below.
    QTest::qWait(50);
    f.grid->setZoomScale(1.6);
    QElapsedTimer sinceLast;
    sinceLast.start();
    QVERIFY(cell->needsFastScale());
    QTRY_VERIFY_WITH_TIMEOUT(!cell->needsFastScale(), 10000);
    // A coarse timer may fire 5 % early.
    QVERIFY2(sinceLast.elapsed() >= 95, qPrintable(QString::number(sinceLast.elapsed())));

    // Out of [1, 2] is clamped.
    f.grid->setZoomScale(7.0);
    // The grid stores the clamped value, so 7.0 reads back as 2.0.
    QCOMPARE(f.grid->zoom(), 2.0);
}

void TestGrid::captions()
{
    GridFixture f(3, QSize(400, 400));
    const QString longCaption = QStringLiteral("A caption far too long for any column of this little grid");
    f.delegate.captions = {QStringLiteral("Short"), longCaption, QString()};
    f.grid->setFeatures(false, false, true);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);

    const double thumb = (370.0 - 44) / 3;
    // A column is 123.33 wide and the plate adds 4 on either side of the text, which leaves 115.33
    // for the caption itself.
    const double column = 370.0 / 3;
    // Measuring with the grid's own font makes the expected widths hold for whatever font the
    // platform uses to draw it.
    const QFontMetricsF metrics(f.grid->captionFont());
    QCOMPARE(f.grid->captionFont().family(), QStringLiteral("Verdana"));
    QCOMPARE(f.grid->captionFont().pointSize(), 12);
    for (int i = 0; i < 2; ++i) {
        GridCaptionGraphics *caption = f.container(i)->caption();
        // The long caption loses its middle and keeps both ends. The tool tip then carries the
        // whole text, and stays empty when nothing was cut.
        const QString shown =
            i == 0 ? f.delegate.captions[0] : metrics.elidedText(longCaption, Qt::ElideMiddle, column - 8);
        QCOMPARE(caption->displayedText(), shown);
        QVERIFY(caption->isVisible());
        QCOMPARE(f.container(i)->toolTip(), i == 0 ? QString() : longCaption);
        // A plate under the frame, centred on the column's anchor.
        const double width = metrics.horizontalAdvance(shown);
        QVERIFY(width <= column - 8);
        // The anchor lies at the lower edge of the frame, 126.67 down in the container. The plate
        // runs from 5 to 25 below it, inside the 30 reserved for a caption.
        QVERIFY(same(caption->pos().x(), column / 2));
        QVERIFY(same(caption->pos().y(), thumb + 8 + 10));
        // The path is in the caption's own coordinates and centred on x = 0, so its left edge is
        // minus half its width.
        const QRectF plate = caption->path().boundingRect();
        QVERIFY(same(plate.width(), width + 8));
        QVERIFY(same(plate.left(), -(width + 8) / 2));
        QCOMPARE(plate.top(), 5.0);
        QCOMPARE(plate.height(), 20.0);
    }
    // No caption text: nothing shown.
    QVERIFY(!f.container(2)->caption()->isVisible());
    QVERIFY(!f.container(2)->caption()->hasTextPath());
    // The caption height is reserved under the row.
    QVERIFY(same(f.container(0)->rect().height(), 30 + thumb + 8 + 10 + 5));

    // A wider view gives the long caption room: shown whole, no tool tip.
    f.view.resize(2400, 400);
    const double wide = (2400.0 - 30) / 3;
    // Checks the premise first: a column of 790 leaves 782 for the text, and the two comparisons
    // below hold only if the caption fits into that.
    QVERIFY(metrics.horizontalAdvance(longCaption) <= wide - 8);
    QCOMPARE(f.container(1)->caption()->displayedText(), longCaption);
    QCOMPARE(f.container(1)->toolTip(), QString());

    // Captions switched off: hidden, and no height reserved.
    f.grid->setFeatures(false, false, false);
    // The soft refresh brings the changed feature into the layout; the heights are read only after
    // it.
    f.grid->softRefresh(false);
    QVERIFY(!f.container(0)->caption()->isVisible());
    // The thumbnail is now (2370 - 44) / 3 = 775.33, so the row is 775.33 + 8 + 10 + 5 = 798.33
    // high, without the 30 for a caption.
    QVERIFY(same(f.container(0)->rect().height(), fillWidth(3, 2370, 10) + 8 + 10 + 5));
}

void TestGrid::degenerateGrids_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<int>("base");
    // A value of -1 sets no limit on the thumbnail width.
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<bool>("laidOut");

    // Taking 30 off the width leaves -1 here and 0 in the next row, and neither has room for a
    // column.
    QTest::newRow("view narrower than both margins") << 29 << true << 50 << -1 << false;
    QTest::newRow("view exactly both margins") << 30 << true << 50 << -1 << false;
    QTest::newRow("no delegate") << 400 << false << 50 << -1 << false;
    QTest::newRow("base size 0") << 400 << true << 0 << -1 << true;
    QTest::newRow("negative base size") << 400 << true << -20 << -1 << true;
    QTest::newRow("thumbnail cap 0") << 400 << true << 50 << 0 << true;
}

void TestGrid::degenerateGrids()
{
    QFETCH(int, viewWidth);
    QFETCH(bool, withDelegate);
    QFETCH(int, base);
    QFETCH(int, maxWidth);
    QFETCH(bool, laidOut);

    GridFixture f(5, QSize(400, 300), withDelegate);
    f.grid->setPolicy(base, 3, 1, 1.0, maxWidth);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    // The grid is first laid out at 400 and then narrowed, so the rows without room start from a
    // valid layout that must survive. For the rows at 400 this resize changes nothing.
    f.view.resize(viewWidth, 300);
    if (!withDelegate) {
        // With no delegate to ask, refresh builds no cells. Clearing and a soft refresh must also
        // get through on the empty grid.
        QVERIFY(f.grid->containers().isEmpty());
        f.grid->clear();
        f.grid->softRefresh(true);
    }

    const QRectF sceneRect = f.view.sceneRect();
    QVERIFY(sceneRect.width() >= viewWidth - 15 && sceneRect.height() >= 300);
    // An infinite size would pass the lower bounds above, so finiteness is checked separately.
    QVERIFY(std::isfinite(sceneRect.width()) && std::isfinite(sceneRect.height()));
    if (!laidOut) {
        if (withDelegate) {
            // Laid out once at 400; the narrow view moved nothing.
            GridFixture wide(5, QSize(400, 300));
            wide.view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wide.view));
            wide.grid->refresh(false);
            for (int i = 0; i < 5; ++i)
                QCOMPARE(f.frameRect(i), wide.frameRect(i));
        }
        return;
    }
    // Laid out as with base 1, or with one-pixel thumbnails under a cap of 0: all finite.
    for (int i = 0; i < 5; ++i) {
        const QRectF frame = f.frameRect(i);
        QVERIFY(std::isfinite(frame.left()) && std::isfinite(frame.top()) && std::isfinite(frame.width())
                && std::isfinite(frame.height()));
        // The border alone takes 8, so anything above that means the cell inside still has a
        // width.
        QVERIFY(frame.width() > 8);
    }
    GridFixture reference(5, QSize(400, 300));
    // Base 1 is the reference for the bases 0 and -20. For the cap of 0 the reference is capped at
    // 1, and its base of 1 instead of 50 must make no difference.
    reference.grid->setPolicy(1, 3, 1, 1.0, maxWidth == 0 ? 1 : -1);
    reference.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference.view));
    reference.grid->refresh(false);
    QCOMPARE(f.grid->columns(), reference.grid->columns());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.frameRect(i), reference.frameRect(i));
}

void TestGrid::spacingAndInsetsWithinTolerance()
{
    GridFixture f(5, QSize(400, 300));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    const QRectF before = f.frameRect(1);

    // Equal within the tolerance: nothing happens (a layout would select cell 0).
    f.grid->setSpacing(QPointF(10 * (1 + 1e-13), 10));
    // The values are off by about 1e-12, which a plain comparison of doubles would see as a
    // change. Calling the setters with nothing selected makes an unwanted layout visible through
    // the selection.
    f.grid->setViewportInsets(QPointF(10, 10 * (1 - 1e-13)));
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});
    QCOMPARE(f.frameRect(1), before);

    // A real change lays out again, keeping (here: making) a selection.
    f.grid->setSpacing(QPointF(30, 10));
    QCOMPARE(f.grid->selectedIndices(), QList<int>{0});
    // Gaps of 30 leave (370 - 60 - 24) / 3 = 95.33 for a thumbnail and 103.33 for its frame.
    QVERIFY(same(f.frameRect(1).width(), fillWidth(3, 370, 30) + 8));
    // The horizontal inset of 40 moves the first column and leaves 320 for all three, so a
    // thumbnail is (320 - 60 - 24) / 3 = 78.67 wide. With no vertical inset the first frame ends
    // at its own height, 86.67.
    f.grid->setViewportInsets(QPointF(40, 0));
    QVERIFY(same(f.container(0)->pos().x(), 40));
    QVERIFY(same(f.frameRect(0).bottom(), fillWidth(3, 320, 30) + 8));
}

void TestGrid::cellsKnowTheirContainer()
{
    GridFixture f(4, QSize(400, 300));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);

    for (int i = 0; i < 4; ++i) {
        GridDelegateItem *cell = f.grid->gridItemForIndex(i);
        QCOMPARE(cell->index(), i);
        QCOMPARE(cell->gridContainer(), f.container(i));
        QCOMPARE(cell->grid(), f.grid);
        // Looking up the centre of a frame has to lead back to the index its cell reports.
        QCOMPARE(f.grid->gridIndexForScenePos(f.frameRect(i).center()), i);
    }
    QCOMPARE(f.grid->gridItemForIndex(-1), nullptr);
    QCOMPARE(f.grid->gridItemForIndex(4), nullptr);
    // This point lies in the inset, left of the first column at x = 10.
    QCOMPARE(f.grid->gridIndexForScenePos(QPointF(2, 2)), -1);
    // Made with index 0 but without a grid or container. It reports -1, so the number given to the
    // constructor does not count for a loose cell, and its layout request has to return without a
    // grid to act on.
    ColourCell loose(0, nullptr, 1.0, Qt::red);
    QCOMPARE(loose.index(), -1);
    QCOMPARE(loose.gridContainer(), nullptr);
    QVERIFY(!loose.needsFastScale());
    loose.gridDoLayout();

    // A cell asking for a layout gets one with the selection kept.
    f.grid->gridItemForIndex(2)->gridDoLayout();
    QCOMPARE(f.grid->selectedIndices(), QList<int>{0});

    // The animatable properties place the container and size its cell.
    GridContainerGraphics *container = f.container(3);
    // Set by name, as a property animation does. A name the class does not declare would only
    // create a dynamic property and leave the rectangle as it was, which the next check would
    // catch.
    container->setProperty("mCustomRect", QRectF(0, 0, 60, 70));
    QCOMPARE(container->rect(), QRectF(0, 0, 60, 70));
    // The cell takes over the whole rectangle of its container here, with nothing taken off for a
    // border.
    QCOMPARE(f.grid->gridItemForIndex(3)->rect(), QRectF(0, 0, 60, 70));
    container->setProperty("mCustomPos", QPointF(30, 40));
    QCOMPARE(container->pos(), QPointF(30, 40));
    QCOMPARE(container->property("mCustomPos").toPointF(), QPointF(30, 40));

    // Indices without a container are ignored.
    f.grid->setSelectedIndices({7, 9});
    // Neither 7 nor 9 exists among four cells, so the call leaves nothing selected, and cell 0
    // from the layout above is dropped as well.
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});
    f.grid->clear();
    // After clear the grid finds no cells, and its column count is back at 0 until the next
    // layout.
    QCOMPARE(f.grid->gridItemForIndex(0), nullptr);
    QCOMPARE(f.grid->columns(), 0);
}

void TestGrid::sceneQueriesFindEveryFrame_data()
{
    QTest::addColumn<int>("viewWidth");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("captions");

    QTest::newRow("three columns with captions") << 400 << 50 << 3 << true;
    QTest::newRow("three columns") << 400 << 50 << 3 << false;
    // One column fills the view: the frame reaches 4 pixels past its container on each side.
    QTest::newRow("one column") << 100 << 200 << 1 << false;
}

void TestGrid::sceneQueriesFindEveryFrame()
{
    QFETCH(int, viewWidth);
    QFETCH(int, base);
    QFETCH(int, columns);
    QFETCH(bool, captions);

    GridFixture f(6, QSize(viewWidth, 300));
    for (int i = 0; i < 6; ++i)
        f.delegate.captions.append(QStringLiteral("Photo %1").arg(i));
    // Both column counts are the same, so the zoom range has no influence. In the 100-pixel view
    // the base of 200 exceeds the 70 available: one thumbnail of 70 gets a frame of 78 that starts
    // at x = 6, while its container starts at 10.
    f.grid->setPolicy(base, columns, columns, 1.0, -1);
    f.grid->setFeatures(false, false, captions);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    QCOMPARE(f.grid->columns(), columns);

    for (int i = 0; i < 6; ++i) {
        const QRectF frame = f.frameRect(i);
        const QRectF container = f.container(i)->sceneBoundingRect();
        if (columns == 1)
            QVERIFY(frame.left() < container.left());
        // Near each corner of the frame, inside it, whether or not the container covers it.
        for (const QPointF &corner : {frame.topLeft() + QPointF(1, 1), frame.topRight() + QPointF(-1, 1),
                                      frame.bottomLeft() + QPointF(1, -1), frame.bottomRight() + QPointF(-1, -1)}) {
            // One pixel in from a corner is still on the 4-pixel border, so the lookup must answer
            // for the frame and not just for the cell.
            QCOMPARE(f.grid->gridIndexForScenePos(corner), i);
            // The scene must report the cell only where its own rectangle reaches; at a border
            // point both sides are false.
            QVERIFY(f.scene.items(corner).contains(f.grid->gridItemForIndex(i)) == f.cellRect(i).contains(corner));
        }
        // Frames below the visible 300 pixels are tested as well, since scene queries do not
        // depend on the scroll position.
        const QList<QGraphicsItem *> inFrame = f.scene.items(frame.adjusted(1, 1, -1, -1), Qt::IntersectsItemShape);
        QVERIFY(inFrame.contains(f.container(i)->frame()));
        QVERIFY(inFrame.contains(f.grid->gridItemForIndex(i)));
        if (captions) {
            GridCaptionGraphics *caption = f.container(i)->caption();
            QVERIFY(caption->isVisible());
            QVERIFY(f.scene.items(caption->sceneBoundingRect().center()).contains(caption));
        }
    }
}

void TestGrid::framesAndCaptionsArePainted()
{
    GridFixture f(3, QSize(400, 300));
    f.delegate.captions = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    f.grid->setFeatures(false, false, true);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    // With only cell 1 selected, the loop below meets both the drawn and the undrawn case of the
    // outline and the plate.
    f.grid->setSelectedIndices({1});
    const QColor selection = UserDefault::selectionColor();
    QCOMPARE(f.grid->selectionColor(), selection);

    const QImage shot = renderView(f.view);
    for (int i = 0; i < 3; ++i) {
        const QRectF frame = f.frameRect(i);
        // 1.5 is the middle of the 3-pixel outline and clear of the cell, which starts 4 pixels
        // in.
        const QPoint edge = f.viewPoint(QPointF(frame.left() + 1.5, frame.center().y()));
        const QPoint inside = f.viewPoint(f.cellRect(i).center());
        QVERIFY(near(shot.pixelColor(inside), RecordingDelegate::colourFor(i)));
        // Only the selected frame is drawn: a 3-pixel outline in the selection colour.
        QCOMPARE(near(shot.pixelColor(edge), selection), i == 1);
        // Its caption plate is filled with the selection colour too.
        GridCaptionGraphics *caption = f.container(i)->caption();
        const QRectF plate = caption->sceneBoundingRect();
        // Two pixels in is on the plate but still before the text, which starts 4 pixels in.
        const QPoint plateEdge = f.viewPoint(QPointF(plate.left() + 2, plate.center().y()));
        QCOMPARE(near(shot.pixelColor(plateEdge), selection), i == 1);
        // White text on the selected plate, the grid colour on the others.
        const QColor text = i == 1 ? QColor(Qt::white) : UserDefault::gridForeGroundColor();
        // Matching pixels are counted because the glyph shapes depend on the font, and no single
        // point is certain to hit a stroke. The wide tolerance of 40 takes in partly blended
        // edges, and more than 5 matches count as drawn text.
        int textPixels = 0;
        for (int y = int(plate.top()); y < int(plate.bottom()); ++y)
            for (int x = int(plate.left()) + 4; x < int(plate.right()) - 4; ++x)
                textPixels += near(shot.pixelColor(f.viewPoint(QPointF(x + 0.5, y + 0.5))), text, 40) ? 1 : 0;
        QVERIFY2(textPixels > 5, qPrintable(QString::number(textPixels)));
    }

    // A hovered frame and its plate in dark grey.
    f.container(2)->setGridHovered(true);
    const QImage hovered = renderView(f.view);
    const QRectF frame = f.frameRect(2);
    QVERIFY(near(hovered.pixelColor(f.viewPoint(QPointF(frame.left() + 1, frame.center().y()))), Qt::darkGray));
    const QRectF plate = f.container(2)->caption()->sceneBoundingRect();
    QVERIFY(near(hovered.pixelColor(f.viewPoint(QPointF(plate.left() + 2, plate.center().y()))), Qt::darkGray));
    f.container(2)->setGridHovered(false);
    // Cell 2 is not selected, so once the hover ends no outline is left at this point.
    QVERIFY(!near(renderView(f.view).pixelColor(f.viewPoint(QPointF(frame.left() + 1, frame.center().y()))),
                  Qt::darkGray));
}

void TestGrid::emptyGridPaintsThroughTheCallback()
{
    GridFixture f(0, QSize(300, 200));
    int calls = 0;
    f.grid->setEmtpyPaintCallback([&calls](QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
        ++calls;
        painter->fillRect(QRectF(0, 0, 50, 50), Qt::green);
    });
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    QCOMPARE(renderView(f.view).pixelColor(20, 20), QColor(Qt::green));
    QVERIFY(calls > 0);

    f.delegate.ratios = {1.0};
    f.grid->refresh(false);
    // Reset after the refresh, so that only the rendering in the next line is counted.
    calls = 0;
    // The point (2, 2) is inside the callback's 50 x 50 square but left of the first column, so no
    // cell can hide the green if the callback still runs.
    QVERIFY(!near(renderView(f.view).pixelColor(2, 2), QColor(Qt::green)));
    QCOMPARE(calls, 0);
}

void TestGrid::pressesAndRubberBand()
{
    GridFixture f(9, QSize(400, 400));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    QSignalSpy changed(f.grid, &GridGraphics::gridSelectionChanged);
    QWidget *viewport = f.view.viewport();
    // Looked up anew on each use, because the band need not exist before the first press on empty
    // space.
    auto band = [&] { return f.view.findChild<QRubberBand *>(); };

    // Mode 2 is the default: a press on a cell selects it and starts no band.
    QVERIFY(f.view.mRubberBandEnabled);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.viewPoint(f.cellRect(4).center()));
    QCOMPARE(f.delegate.clicked, QList<int>{4});
    QCOMPARE(f.grid->selectedIndices(), QList<int>{4});
    QVERIFY(!band() || !band()->isVisible());
    QCOMPARE(changed.size(), 1);

    // A press on empty space starts a band; a move shorter than the drag distance changes
    // neither band nor selection.
    const QPoint origin = f.viewPoint(QPointF(3, 3));
    // Scene point (3, 3) lies in the inset, clear of the frames. The press alone already drops the
    // selected cell 4, before any move.
    QTest::mousePress(viewport, Qt::LeftButton, {}, origin);
    QVERIFY(band() && band()->isVisible());
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});
    // One pixel short of the distance at which Qt takes a move for a drag.
    const int shortMove = QApplication::startDragDistance() - 1;
    QTest::mouseMove(viewport, origin + QPoint(shortMove, 0));
    QVERIFY(band()->geometry().isEmpty());
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});

    // Beyond it the band covers the frames it touches: cells 0 and 1.
    const QPoint end = f.viewPoint(f.cellRect(1).center());
    QTest::mouseMove(viewport, end);
    // The band runs from the press to the cursor. It ends in the middle of the first row, above
    // the second row at 131.67, so cells 3 and 4 stay out.
    QCOMPARE(band()->geometry(), QRect(origin, end).normalized());
    QCOMPARE(f.grid->selectedIndices(), (QList<int>{0, 1}));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    QVERIFY(!band()->isVisible());
    QCOMPARE(f.grid->selectedIndices(), (QList<int>{0, 1}));
    // The click, the press that cleared the selection and the band each changed it once at least.
    QVERIFY(changed.size() >= 3);

    // Shift extends the selection from its last cell.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, f.viewPoint(f.cellRect(4).center()));
    // The range runs from 1, the last of the two selected cells, to the clicked 4, and cell 0
    // stays selected.
    QCOMPARE(f.grid->selectedIndices(), (QList<int>{0, 1, 2, 3, 4}));

    // Mode 1: a press on empty space starts no band; a press on a cell selects only it.
    f.grid->setSelectionMode(GridGraphics::SelectionSingle);
    QVERIFY(!f.view.mRubberBandEnabled);
    // The rebuild also drops the old selection, so the empty list checked below does not depend on
    // the press. Positions are read again afterwards from the new cells.
    f.grid->refresh(false);
    QTest::mousePress(viewport, Qt::LeftButton, {}, origin);
    QTest::mouseMove(viewport, end);
    // The band exists from the earlier press and only has to stay hidden.
    QVERIFY(!band()->isVisible());
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.viewPoint(f.cellRect(2).center()));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.viewPoint(f.cellRect(6).center()));
    QCOMPARE(f.grid->selectedIndices(), QList<int>{6});

    // Mode 0: frames are not selectable, but the delegate still hears of presses.
    f.grid->setSelectionMode(GridGraphics::SelectionNone);
    f.grid->refresh(false);
    f.delegate.clicked.clear();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, f.viewPoint(f.cellRect(3).center()));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, f.viewPoint(f.cellRect(3).center()));
    QCOMPARE(f.grid->selectedIndices(), QList<int>{});
    // Only the presence of 3 is checked, since the double click may add presses of its own. The
    // double click itself must arrive once.
    QVERIFY(f.delegate.clicked.contains(3));
    QCOMPARE(f.delegate.doubleClicked, QList<int>{3});
}

void TestGrid::rubberBandHeldAtTheBottomEdgeScrolls()
{
    GridFixture f(60, QSize(400, 240));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    QScrollBar *bar = f.view.verticalScrollBar();
    // Sixty cells make 20 rows, about 2543 pixels of content. More than three pages of travel give
    // the growing steps room to show.
    QVERIFY(bar->maximum() > 3 * bar->pageStep());
    QWidget *viewport = f.view.viewport();

    // The cursor rests 5 pixels above the bottom edge; the band starts at the top left.
    const QPoint held(60, f.view.height() - 1 - 5);
    // The real cursor is put at the held point too, so that a position read from QCursor agrees
    // with the one in the mouse events.
    QCursor::setPos(viewport->mapToGlobal(held));
    QCoreApplication::processEvents();
    QList<int> values;
    connect(bar, &QScrollBar::valueChanged, this, [&values](int value) { values.append(value); });
    // The band starts at the top left and ends at x = 60, so it crosses the first column. The last
    // cell of that column is 19 * 3 = 57.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(3, 3));
    // No other move is sent, so the scrolling has to carry on by itself until the bar reaches its
    // end.
    QTest::mouseMove(viewport, held);
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum(), 20000);

    // One pixel more on every tick, up to a page per tick.
    QVERIFY(values.size() >= 3);
    for (int i = 0; i < values.size(); ++i) {
        // The bar passes 1, 3, 6 and 10, which are steps of 1, 2, 3 and 4. The end of the range
        // may cut the last step short, so there only an upper limit is checked.
        const int step = values[i] - (i == 0 ? 0 : values[i - 1]);
        if (values[i] == bar->maximum())
            QVERIFY(step <= std::min(i + 1, bar->pageStep()));
        else
            QCOMPARE(step, std::min(i + 1, bar->pageStep()));
    }
    // The band followed the content: the last row is selected.
    QVERIFY(f.grid->selectedIndices().contains(57));
    // At the end the scrolling stopped.
    QTest::qWait(300);
    // The button is still down at the edge. Ticks that went on would move the bar away from 0
    // during the wait.
    bar->setValue(0);
    QTest::qWait(300);
    QCOMPARE(bar->value(), 0);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, held);
}

void TestGrid::dragNearTheEdgeScrollsUntilItLeaves()
{
    GridFixture f(60, QSize(400, 240));
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);
    QScrollBar *bar = f.view.verticalScrollBar();
    QWidget *viewport = f.view.viewport();
    const QPoint held(60, f.view.height() - 1 - 5);
    QCursor::setPos(viewport->mapToGlobal(held));
    QCoreApplication::processEvents();

    // Declared before the events, which keep only a pointer to the data and do not own it.
    QMimeData data;
    data.setText(QStringLiteral("photo"));
    QDragEnterEvent enter(held, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event comes first, as in a real drag, and the single move after it must be enough
    // to start the scrolling.
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(held, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 20, 10000);

    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(viewport, &leave);
    // Read after the leave event, so any later change of the bar is scrolling that did not stop.
    const int left = bar->value();
    QTest::qWait(300);
    QCOMPARE(bar->value(), left);
    // The bar is short of its end, so it was the leave that stopped the scrolling and not the
    // limit of the range.
    QVERIFY(left < bar->maximum());
}

void TestGrid::loadNextItems_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("requests");

    // The bar runs from 0 to 1000. The values 979 and 980 pin down the first position that asks
    // for more items.
    QTest::newRow("979") << 979 << false << 0;
    QTest::newRow("980") << 980 << false << 1;
    QTest::newRow("the end") << 1000 << false << 1;
    QTest::newRow("980, suppressed") << 980 << true << 0;
}

void TestGrid::loadNextItems()
{
    QFETCH(int, value);
    QFETCH(bool, disabled);
    QFETCH(int, requests);

    AutoScrollGraphicsView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QGraphicsScene scene;
    view.setScene(&scene);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Adding 1000 to the real viewport height gives a range of exactly 0 to 1000, whatever height
    // the view ended up with.
    view.setSceneRect(0, 0, 200, view.viewport()->height() + 1000);
    QCOMPARE(view.verticalScrollBar()->maximum(), 1000);
    QSignalSpy next(&view, &AutoScrollGraphicsView::loadNextItems);
    QSignalSpy scrolled(&view, &AutoScrollGraphicsView::scrollbarValueChanged);
    view.setLoadNextItemsDisabled(disabled);

    view.verticalScrollBar()->setValue(value);
    // Asked from the event loop, never while the scroll bar is being set.
    QCOMPARE(next.size(), 0);
    QCoreApplication::processEvents();
    // The change of the bar is reported in every row, also when requests for more items are
    // suppressed.
    QCOMPARE(scrolled.size(), 1);
    QCOMPARE(next.size(), requests);
}

// The class with Q_OBJECT is defined in this source file, so the output of moc has to be included
// after it.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
