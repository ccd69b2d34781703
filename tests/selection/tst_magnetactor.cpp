/*
 * Checks what a magnet actor paints over a spread. A test hands the actor a definition with up to
 * two snapped magnets, runs its paint() into an image and counts coloured pixels near known
 * coordinates. The magnet mode and the always-on grid are settings in UserDefault, shared by the
 * tests, so init() sets them before each run and cleanup() turns both off. A definition set on the
 * actor stands for a move in progress, and setting null ends that move.
 */
#include "app/UserDefault.h"
#include "edit/MagnetDefinition.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/Layer.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/project/Project.h"
#include "view/actors/MagnetActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTest>

#include <memory>

namespace {

const QSizeF kSpread(426.0, 216.0);
// The crop box lies centred in the spread: 13 + 400 + 13 = 426 across and 8 + 200 + 8 = 216 down.
const QRectF kSpreadCrop(13.0, 8.0, 400.0, 200.0);
const QColor kGridColour(0x20, 0xA0, 0x30);

MagneticGridDefinition grid(int columns, int rows, double gap = 0.0, QColor colour = kGridColour)
{
    MagneticGridDefinition definition;
    definition.columns = columns;
    definition.rows = rows;
    definition.gap = gap;
    definition.color = colour;
    return definition;
}

// Each closed cell is a subpath of its own, so one bounding rectangle comes back per cell, in path
// order.
QList<QRectF> rectsOf(const QPainterPath& path)
{
    QList<QRectF> rects;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    for (const QPolygonF& polygon : polygons)
        rects.append(polygon.boundingRect());
    return rects;
}

// A definition whose first (and optionally second) magnet is marked as snapped.
std::unique_ptr<MagnetDefinition> snapped(int count)
{
    auto definition = std::make_unique<MagnetDefinition>();
    // The two lines span the whole spread and cross at (100, 60). Tests probe them at (100, 150)
    // and (300, 60), far enough from the crossing to see one line at a time.
    definition->addLine(100.0, 0.0, 216.0, MagnetDefinition::VerticalLine);
    definition->addLine(60.0, 0.0, 426.0, MagnetDefinition::HorizontalLine);
    // The probes count on the order of this list: the vertical line first, then the horizontal
    // one.
    const QList<MagnetDefinition::Magnet*> magnets = definition->magneticLines(255);
    if (count >= 1) {
        auto* first = new MagnetDefinition::SnappedMagnet;
        first->magnet = magnets.at(0);
        definition->setBestMagnet(first);
    }
    if (count >= 2) {
        auto* second = new MagnetDefinition::SnappedMagnet;
        second->magnet = magnets.at(1);
        definition->setSecondMagnet(second);
    }
    return definition;
}

// The limits are strict enough to leave out half-covered pixels: pure red at half cover on white
// is about (255, 128, 128), and its green is over 80.
bool isRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

// A tolerance of 40 per channel lets slightly darker shades of the grid colour pass, while white
// is 223 away in red alone.
bool isGrid(const QColor& c)
{
    return qAbs(c.red() - kGridColour.red()) < 40 && qAbs(c.green() - kGridColour.green()) < 40
        && qAbs(c.blue() - kGridColour.blue()) < 40;
}

// One spread shown alone; its magnet actor painted by hand into an image of the sheet's size.
struct Shown {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    DoublePageSheet* sheet = new DoublePageSheet();
    std::unique_ptr<DrawingView> view;

    Shown()
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet->init(Sheet::DoublePage, kSpread, kSpreadCrop);
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        view = std::make_unique<DrawingView>(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        view->resize(900, 700);
        view->show();
        // A check macro here would only leave the constructor, not the test, so a window that
        // fails to appear gives a warning and the test goes on.
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("the view was not shown");
        view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        QApplication::processEvents();
    }

    ~Shown()
    {
        view.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    SheetOrbit* orbit() const { return view->graphicsScene()->orbit(sheet); }
    MagnetActor* actor() const { return orbit()->magnetActor(); }
    void setGrid(const MagneticGridDefinition& definition) { project->updateUserMagneticGridDefinition(definition, false); }

    // The painter has no transform, so one unit of the actor is one pixel of the image, whatever
    // the view's zoom.
    QImage paint() const
    {
        QImage image(int(kSpread.width()), int(kSpread.height()), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        actor()->paint(&painter, &option, nullptr);
        return image;
    }
};

// The number of painted pixels across row y around x.
int runAcross(const QImage& image, int x, int y, bool (*test)(const QColor&))
{
    int run = 0;
    for (int dx = -6; dx <= 6; ++dx)
        run += test(image.pixelColor(x + dx, y)) ? 1 : 0;
    return run;
}

} // namespace

// The snap lines and the magnetic grid drawn over a sheet while its boxes move.
class TestMagnetActor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void gridPathsHoldWholeCellsPerPage();
    void snapLinesFollowTheDefinition_data();
    void snapLinesFollowTheDefinition();
    void gridOnlyInGridMode_data();
    void gridOnlyInGridMode();
    void penWidthFollowsTheScale_data();
    void penWidthFollowsTheScale();
    void gridChangeShowsTheGridForAMoment();
    void alwaysOnGridStays();
};

void TestMagnetActor::init()
{
    // Qt Test calls this before each data row as well, so a mode set by one row does not reach the
    // next.
    UserDefault::setMagnetGridAlwaysOn(false);
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
}

void TestMagnetActor::cleanup()
{
    UserDefault::setMagnetGridAlwaysOn(false);
    UserDefault::setMagnetMode(DataTypes::MagnetOff);
}

void TestMagnetActor::gridPathsHoldWholeCellsPerPage()
{
    Shown shown;
    shown.setGrid(grid(2, 2, 4.0));
    MagnetActor* actor = shown.actor();
    const QList<QRectF> cells = shown.sheet->magneticGridRects(true, 1, 1);
    QVERIFY(!cells.isEmpty());

    // No magnet is snapped here: the grid paths have to be filled by the mere presence of a
    // definition in grid mode.
    auto definition = snapped(0);
    actor->setMagnetDefinition(definition.get());
    const QList<QRectF> left = rectsOf(actor->leftGridPath());
    const QList<QRectF> right = rectsOf(actor->rightGridPath());
    QVERIFY(!left.isEmpty());
    QVERIFY(!right.isEmpty());
    // Each page part grown by the bleed holds its cells whole; every cell is in one of them.
    const QPointF bleed = kSpreadCrop.topLeft();
    const QRectF leftArea = shown.sheet->backgroundRect(DataTypes::LeftPage).adjusted(-bleed.x(), -bleed.y(), bleed.x(), bleed.y());
    const QRectF rightArea = shown.sheet->backgroundRect(DataTypes::RightPage).adjusted(-bleed.x(), -bleed.y(), bleed.x(), bleed.y());
    for (const QRectF& cell : left)
        QVERIFY(leftArea.contains(cell));
    for (const QRectF& cell : right)
        QVERIFY(rightArea.contains(cell));
    for (const QRectF& cell : cells)
        QVERIFY(left.contains(cell) || right.contains(cell));
    // A rectangle crossing a cell's edge keeps only the cells wholly inside it.
    const QRectF firstCell = cells.first();
    // The rectangle is one unit larger on three sides and reaches half a cell height further down.
    // That is too little to hold another cell of this height, so only the first one may remain.
    const QPainterPath part = actor->painterPathForPosition(
        DataTypes::LeftPage, firstCell.adjusted(-1.0, -1.0, 1.0, firstCell.height() / 2.0));
    QCOMPARE(rectsOf(part), QList<QRectF>{firstCell});

    // The end of the move takes its paths away.
    actor->setMagnetDefinition(nullptr);
    QVERIFY(actor->leftGridPath().isEmpty());
    QVERIFY(actor->rightGridPath().isEmpty());
}

void TestMagnetActor::snapLinesFollowTheDefinition_data()
{
    QTest::addColumn<int>("snaps");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
}

void TestMagnetActor::snapLinesFollowTheDefinition()
{
    QFETCH(int, snaps);
    // Replaces the grid mode from init(), so that snap lines are painted without a grid.
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    Shown shown;
    MagnetActor* actor = shown.actor();
    auto definition = snapped(snaps);
    actor->setMagnetDefinition(definition.get());
    QCOMPARE(actor->snapLines().size(), snaps);
    const QImage image = shown.paint();
    // With one snap only the vertical line may show, so the second probe must stay white; with
    // none, both must.
    QCOMPARE(runAcross(image, 100, 150, isRed) > 0, snaps >= 1);
    QCOMPARE(runAcross(image, 300, 60, isRed) > 0, snaps >= 2);

    // The lines were copied: the definition may go before the actor paints again.
    definition.reset();
    QCOMPARE(actor->snapLines().size(), snaps);
    actor->setMagnetDefinition(nullptr);
    QVERIFY(actor->snapLines().isEmpty());
    QCOMPARE(runAcross(shown.paint(), 100, 150, isRed), 0);
}

void TestMagnetActor::gridOnlyInGridMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("grid");
    QTest::newRow("grid mode") << int(DataTypes::MagnetGrid) << true;
    QTest::newRow("snap to all") << int(DataTypes::MagnetSnapToAll) << false;
    QTest::newRow("off") << int(DataTypes::MagnetOff) << false;
}

void TestMagnetActor::gridOnlyInGridMode()
{
    QFETCH(int, mode);
    QFETCH(bool, grid);
    Shown shown;
    // The local flag named grid hides the function, hence the leading colons. One column and one
    // row without a gap make a single cell per page.
    shown.setGrid(::grid(1, 1));
    UserDefault::setMagnetMode(DataTypes::MagnetMode(mode));
    MagnetActor* actor = shown.actor();
    auto definition = snapped(1);
    actor->setMagnetDefinition(definition.get());
    const QImage image = shown.paint();
    // The left page's cell has its top edge on the crop box's top.
    const int top = int(kSpreadCrop.top());
    // The edge line may fall on either side of row 8, so rows 7 to 9 are tried. More than 8 of the
    // 13 pixels must match, which a line crossing the row would not reach.
    bool gridSeen = false;
    for (int dy = -1; dy <= 1; ++dy)
        gridSeen = gridSeen || runAcross(image, 60, top + dy, isGrid) > 8;
    QCOMPARE(gridSeen, grid);
    // Snap lines in every mode.
    QVERIFY(runAcross(image, 100, 150, isRed) > 0);
}

void TestMagnetActor::penWidthFollowsTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels");
    // At scale 0.5 a line of 2 units covers 2 * 0.5 = 1 pixel on the screen, but 2 pixels in the
    // unscaled image. At scale 3 the width does not shrink to a third of a unit: one full pixel is
    // expected.
    QTest::newRow("half size: two units") << 0.5 << 2;
    QTest::newRow("enlarged: one device pixel") << 3.0 << 1;
}

void TestMagnetActor::penWidthFollowsTheScale()
{
    QFETCH(double, scale);
    QFETCH(int, pixels);
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    Shown shown;
    shown.orbit()->setScale(scale);
    MagnetActor* actor = shown.actor();
    auto definition = snapped(1);
    actor->setMagnetDefinition(definition.get());
    QCOMPARE(runAcross(shown.paint(), 100, 150, isRed), pixels);
}

void TestMagnetActor::gridChangeShowsTheGridForAMoment()
{
    Shown shown;
    MagnetActor* actor = shown.actor();
    QVERIFY(!actor->isGridTemporarilyShown());
    // Each grid set in this test differs in colour from the one before, so each call is a real
    // change. Green 160 drops to about 145 here and to 133 with darker(120), both within the
    // tolerance of isGrid().
    shown.setGrid(grid(1, 1, 0.0, kGridColour.darker(110)));
    QVERIFY(actor->isGridTemporarilyShown());
    const int top = int(kSpreadCrop.top());
    QVERIFY(runAcross(shown.paint(), 60, top, isGrid) > 8);
    // Gone once painting stops.
    QTRY_VERIFY_WITH_TIMEOUT(!actor->isGridTemporarilyShown(), 5000);
    QCOMPARE(runAcross(shown.paint(), 60, top, isGrid), 0);

    // The end of a move ends a temporary grid at once.
    shown.setGrid(grid(1, 1));
    QVERIFY(actor->isGridTemporarilyShown());
    actor->setMagnetDefinition(nullptr);
    QVERIFY(!actor->isGridTemporarilyShown());

    // Outside grid mode a change shows nothing.
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    shown.setGrid(grid(1, 1, 0.0, kGridColour.darker(120)));
    QCOMPARE(runAcross(shown.paint(), 60, top, isGrid), 0);
}

void TestMagnetActor::alwaysOnGridStays()
{
    Shown shown;
    shown.setGrid(grid(1, 1));
    MagnetActor* actor = shown.actor();
    // Setting the grid shows it for a moment. That is ended here, so the pixels found below can
    // only come from the always-on setting.
    actor->setMagnetDefinition(nullptr);
    const int top = int(kSpreadCrop.top());
    UserDefault::setMagnetGridAlwaysOn(true);
    // Turning the setting on is no grid change: nothing shown for a moment.
    QVERIFY(!actor->isGridTemporarilyShown());
    QVERIFY(runAcross(shown.paint(), 60, top, isGrid) > 8);
    // The event loop runs during this wait, so a timer that took the grid away would have its
    // chance before the second look.
    QTest::qWait(700);
    QVERIFY(runAcross(shown.paint(), 60, top, isGrid) > 8);
    // The mode outranks the always-on setting: outside grid mode the grid is not painted.
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    QCOMPARE(runAcross(shown.paint(), 60, top, isGrid), 0);
}

QTEST_MAIN(TestMagnetActor)
#include "tst_magnetactor.moc"
