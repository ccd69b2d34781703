#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "edit/GeometryChangeAction.h"
#include "edit/MagnetDefinition.h"
#include "edit/Magnetizer.h"
#include "edit/RectExtended.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// A sheet of 300 x 100 in an offscreen editor scene; boxes join its current layer without undo steps.
struct Fixture {
    std::unique_ptr<Project> project = std::make_unique<Project>();
    Sheet* sheet = new Sheet();
    std::unique_ptr<GraphicsScene> scene;

    Fixture()
    {
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 100.0), QRectF(0.0, 0.0, 300.0, 100.0));
        project->lockUndoStack();
        project->appendSheets({sheet});
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    ~Fixture()
    {
        // The views go before the model they show.
        scene.reset();
    }

    // The own box first, then the others in the order given; answers the own box's view.
    ItemGraphics* boxes(const QRectF& own, const QList<QRectF>& others, double rotation = 0.0)
    {
        Item* item = add(own, rotation);
        for (const QRectF& other : others)
            add(other);
        return view(item);
    }

    Item* add(const QRectF& rect, double rotation = 0.0)
    {
        auto* box = new TextItem();
        box->init(rect.topLeft(), rect.size());
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(box);
        box->setRotation(rotation);
        box->setPos(rect.topLeft());
        project->unlockUndoStack();
        return box;
    }

    ItemGraphics* view(Item* item)
    {
        if (!scene) {
            scene = std::make_unique<GraphicsScene>(PaintContextEditor);
            scene->addItem(sheet->graphicsItem(scene.get()));
        }
        return dynamic_cast<ItemGraphics*>(item->graphicsItem(scene.get()));
    }

    void setGrid(int columns, int rows)
    {
        MagneticGridDefinition grid;
        grid.columns = columns;
        grid.rows = rows;
        project->updateUserMagneticGridDefinition(grid, false);
    }
};

// The rectangle of a change of the box, with what its view allows, after the user's own change.
RectExtended changed(ItemGraphics* view, unsigned action, unsigned pointId, const QPointF& vector)
{
    RectExtended rect(QRectF(QPointF(0.0, 0.0), view->item()->size()), view->geometryChangeConstraints(nullptr));
    rect.change(action, pointId, vector);
    return rect;
}

QPointF onSheet(ItemGraphics* view, const QPointF& point)
{
    return view->mapToItem(view->sheetGraphics(), point);
}

// A displacement given on the sheet, in the box's own coordinates.
QPointF intoItem(ItemGraphics* view, const QPointF& sheetDisplacement)
{
    return view->mapFromItem(view->sheetGraphics(), sheetDisplacement)
        - view->mapFromItem(view->sheetGraphics(), QPointF(0.0, 0.0));
}

} // namespace

// Snapping of moved, resized and scaled boxes to the lines of a real sheet view.
class TestSnapping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void moveSnapsWithinRange_data();
    void moveSnapsWithinRange();
    void nothingSnapsWhenSwitchedOff();
    void gridSnapsAtAnyDistance_data();
    void gridSnapsAtAnyDistance();
    void firstAddedWinsATie_data();
    void firstAddedWinsATie();
    void edgeAlreadyOnALineStaysThere();
    void constrainedSnapGivesWayToTheNextBest();
    void centreOutsideItsAreaGivesWayToTheNextBest();
    void secondSnapRunsAlongTheFirst();
    void cornerResizeSnapsToACrossing();
    void edgeResizeAndScaleSnapByLines_data();
    void edgeResizeAndScaleSnapByLines();
    void rotatedBoxSnapsInSheetCoordinates();
    void linesByKindAreTheDefinitionsOwn();
    void gridPathHoldsTheCells();
};

void TestSnapping::init()
{
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    UserDefault::setUseMagnetism(true);
}

void TestSnapping::moveSnapsWithinRange_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("snaps");
    QTest::newRow("1.5 to the left") << -1.5 << true;
    QTest::newRow("1.5 to the right") << 1.5 << true;
    QTest::newRow("2.6 to the left") << -2.6 << false;
    QTest::newRow("exactly the range") << -2.5 << false;
}

void TestSnapping::moveSnapsWithinRange()
{
    QFETCH(double, offset);
    QFETCH(bool, snaps);
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0), {QRectF(100.0, 50.0, 40.0, 30.0)});
    QVERIFY(view);

    Magnetizer magnetizer(view);
    // The box's left edge ends offset beside the other box's left line at x = 100.
    const QPointF displacement(80.0 + offset, 5.0);
    RectExtended rect = changed(view, GeometryChangeMove, 16, displacement);
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QCOMPARE(definition, magnetizer.magnetDefinition());
    QVERIFY(!definition->secondMagnet());
    if (!snaps) {
        QVERIFY(!definition->bestMagnet());
        QCOMPARE(rect.topLeft(), displacement);
        return;
    }
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line, QLineF(100.0, 0.0, 100.0, 100.0));
    QCOMPARE(definition->bestMagnet()->pointId, 3u);
    QCOMPARE(definition->bestMagnet()->distance, std::abs(offset));
    QCOMPARE(rect.topLeft(), QPointF(80.0, 5.0));
    QCOMPARE(rect.size(), QSizeF(30.0, 20.0));
}

void TestSnapping::nothingSnapsWhenSwitchedOff()
{
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0), {QRectF(100.0, 50.0, 40.0, 30.0)});
    fixture.setGrid(2, 1);
    UserDefault::setMagnetMode(DataTypes::MagnetOff);
    Magnetizer magnetizer(view);
    QVERIFY(magnetizer.magnetDefinition()->magneticLines(255).isEmpty());
    RectExtended rect = changed(view, GeometryChangeMove, 16, QPointF(79.0, 0.0));
    QVERIFY(!magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove)->bestMagnet());
    QCOMPARE(rect.topLeft(), QPointF(79.0, 0.0));
}

void TestSnapping::gridSnapsAtAnyDistance_data()
{
    QTest::addColumn<bool>("useMagnetism");
    QTest::newRow("use magnetism") << true;
    QTest::newRow("magnetism off") << false;
}

void TestSnapping::gridSnapsAtAnyDistance()
{
    QFETCH(bool, useMagnetism);
    Fixture fixture;
    // Its lines are not in a grid definition.
    ItemGraphics* view = fixture.boxes(QRectF(60.0, 30.0, 30.0, 20.0), {QRectF(62.0, 32.0, 40.0, 30.0)});
    fixture.setGrid(2, 1);
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    UserDefault::setUseMagnetism(useMagnetism);
    Magnetizer magnetizer(view);
    MagnetDefinition* definition = magnetizer.magnetDefinition();
    // Two cells and the sheet, four lines each.
    QCOMPARE(definition->magneticLines(255).size(), 12);

    RectExtended rect = changed(view, GeometryChangeMove, 16, QPointF(1.0, 1.0));
    magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    if (!useMagnetism) {
        QVERIFY(!definition->bestMagnet());
        QCOMPARE(rect.topLeft(), QPointF(1.0, 1.0));
        return;
    }
    // At (61, 31) the top edge is 31 from the sheet's top, the nearest line; then along it the
    // right edge is 59 from the cells' border at x = 150.
    QVERIFY(definition->bestMagnet() && definition->secondMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->kind, 6u);
    QCOMPARE(definition->bestMagnet()->distance, 31.0);
    QCOMPARE(definition->secondMagnet()->magnet->line.x1(), 150.0);
    QCOMPARE(QRectF(rect).translated(60.0, 30.0), QRectF(120.0, 0.0, 30.0, 20.0));
}

void TestSnapping::firstAddedWinsATie_data()
{
    QTest::addColumn<bool>("nearFirst");
    QTest::newRow("line at 100 added first") << true;
    QTest::newRow("line at 103 added first") << false;
}

void TestSnapping::firstAddedWinsATie()
{
    QFETCH(bool, nearFirst);
    Fixture fixture;
    const QRectF at100(100.0, 50.0, 40.0, 30.0);
    const QRectF at103(103.0, 70.0, 20.0, 10.0);
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0),
                                       {nearFirst ? at100 : at103, nearFirst ? at103 : at100});
    Magnetizer magnetizer(view);
    // The left edge at 101.5, as far from either line.
    RectExtended rect = changed(view, GeometryChangeMove, 16, QPointF(81.5, 5.0));
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->distance, 1.5);
    QCOMPARE(rect.left() + 20.0, nearFirst ? 100.0 : 103.0);
}

void TestSnapping::edgeAlreadyOnALineStaysThere()
{
    Fixture fixture;
    // The left edge lies on the line at 100; the right one is 1.5 from the line at 131.5.
    ItemGraphics* view = fixture.boxes(QRectF(100.0, 20.0, 30.0, 20.0),
                                       {QRectF(100.0, 70.0, 10.0, 10.0), QRectF(131.5, 70.0, 40.0, 10.0)});
    Magnetizer magnetizer(view);
    // Straight down, as a move held to one axis goes.
    RectExtended rect = changed(view, GeometryChangeMove, 16, QPointF(0.0, 5.0));
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line.x1(), 100.0);
    QCOMPARE(definition->bestMagnet()->distance, 0.0);
    QCOMPARE(rect.topLeft(), QPointF(0.0, 5.0));
}

void TestSnapping::constrainedSnapGivesWayToTheNextBest()
{
    Fixture fixture;
    // Left lines at 29.5 and 33: the bottom right corner at x = 31 is nearer the first.
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0),
                                       {QRectF(29.5, 60.0, 40.0, 10.0), QRectF(33.0, 80.0, 40.0, 10.0)});
    Magnetizer magnetizer(view);
    RectExtended rect = changed(view, GeometryChangeResize, 12, QPointF(11.0, 15.0));
    QCOMPARE(QRectF(rect), QRectF(0.0, 0.0, 11.0, 15.0));
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 12, GeometryChangeResize);
    // Snapping to 29.5 would leave it 9.5 wide, below the minimum of 10.
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line.x1(), 33.0);
    QCOMPARE(definition->bestMagnet()->distance, 2.0);
    QCOMPARE(QRectF(rect), QRectF(0.0, 0.0, 13.0, 15.0));
    QVERIFY(rect.width() >= ApplicationDefault::itemMinimumWidth());
}

void TestSnapping::centreOutsideItsAreaGivesWayToTheNextBest()
{
    Fixture fixture;
    // Left lines at 126.5 (2 to the right of the box's) and 122.2 (2.3 to its left).
    ItemGraphics* view = fixture.boxes(QRectF(110.0, 20.0, 30.0, 20.0),
                                       {QRectF(126.5, 60.0, 40.0, 10.0), QRectF(122.2, 80.0, 10.0, 10.0)});
    Magnetizer magnetizer(view);
    // The centre must stay left of x = 140; moved by 14.5 it lies at 139.5.
    GeometryChangeConstraints constraints = view->geometryChangeConstraints(nullptr);
    constraints.centerArea = view->mapFromItem(view->sheetGraphics(), QRectF(0.0, 0.0, 140.0, 100.0));
    RectExtended rect(QRectF(0.0, 0.0, 30.0, 20.0), constraints);
    QCOMPARE(rect.change(GeometryChangeMove, 16, QPointF(14.5, 0.0)), 0u);
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line.x1(), 122.2);
    QCOMPARE(rect.left() + 110.0, 122.2);
}

void TestSnapping::secondSnapRunsAlongTheFirst()
{
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 24.0), {QRectF(100.0, 60.0, 40.0, 30.0)});
    Magnetizer magnetizer(view);
    // Left edge 1 from x = 100, bottom edge 2 from y = 60.
    RectExtended rect = changed(view, GeometryChangeMove, 16, QPointF(79.0, 14.0));
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QVERIFY(definition->bestMagnet() && definition->secondMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line, QLineF(100.0, 0.0, 100.0, 100.0));
    QCOMPARE(definition->secondMagnet()->magnet->line, QLineF(0.0, 60.0, 300.0, 60.0));
    QCOMPARE(definition->secondMagnet()->distance, 2.0);
    QCOMPARE(QRectF(rect).translated(20.0, 20.0), QRectF(100.0, 36.0, 30.0, 24.0));
    // The second snap chose among the horizontal lines only.
    QCOMPARE(definition->magneticLinesForSecond(), definition->magneticLines(MagnetDefinition::HorizontalLine));

    // A fresh step forgets both.
    RectExtended far = changed(view, GeometryChangeMove, 16, QPointF(40.0, -5.0));
    magnetizer.calculateMagnets(&far, 16, GeometryChangeMove);
    QVERIFY(!definition->bestMagnet() && !definition->secondMagnet());
    QVERIFY(definition->magneticLinesForSecond().isEmpty());
}

void TestSnapping::cornerResizeSnapsToACrossing()
{
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0), {QRectF(60.0, 50.0, 40.0, 30.0)});
    Magnetizer magnetizer(view);
    // The bottom right corner dragged to (58.8, 51.5) on the sheet.
    RectExtended rect = changed(view, GeometryChangeResize, 12, QPointF(38.8, 31.5));
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 12, GeometryChangeResize);
    QVERIFY(definition->bestMagnet() && definition->secondMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line.x1(), 60.0);
    QCOMPARE(definition->secondMagnet()->magnet->line.y1(), 50.0);
    QCOMPARE(QRectF(rect), QRectF(0.0, 0.0, 40.0, 30.0));
}

void TestSnapping::edgeResizeAndScaleSnapByLines_data()
{
    QTest::addColumn<unsigned>("action");
    QTest::addColumn<unsigned>("pointId");
    QTest::addColumn<QPointF>("handle");
    QTest::addColumn<QLineF>("magnet");
    QTest::addColumn<QRectF>("expected");

    // The other box (100, 60, 40, 30) gives vertical lines at 100, 120, 140 and horizontal
    // ones at 60, 75, 90; the own box starts at (20, 20), 30 by 20.
    const unsigned resize = GeometryChangeResize;
    const unsigned scale = GeometryChangeScale;
    QTest::newRow("right edge onto a line") << resize << 20u << QPointF(78.5, 7.0)
                                            << QLineF(100.0, 0.0, 100.0, 100.0) << QRectF(0.0, 0.0, 80.0, 20.0);
    QTest::newRow("bottom edge onto a line") << resize << 24u << QPointF(12.0, 38.8)
                                             << QLineF(0.0, 60.0, 300.0, 60.0) << QRectF(0.0, 0.0, 30.0, 40.0);
    // The handle line meets the line: the size follows the proportion.
    QTest::newRow("scale corner onto a line") << scale << 12u << QPointF(79.0, 52.0)
                                              << QLineF(100.0, 0.0, 100.0, 100.0) << QRectF(0.0, 0.0, 80.0, 160.0 / 3.0);
    // By its left centre: the bottom left corner runs towards the right centre and meets y = 75.
    QTest::newRow("scale left centre, corner onto a line")
        << scale << 17u << QPointF(-103.5, 10.0) << QLineF(0.0, 75.0, 300.0, 75.0) << QRectF(-105.0, -35.0, 135.0, 90.0);
}

void TestSnapping::edgeResizeAndScaleSnapByLines()
{
    QFETCH(unsigned, action);
    QFETCH(unsigned, pointId);
    QFETCH(QPointF, handle);
    QFETCH(QLineF, magnet);
    QFETCH(QRectF, expected);
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0), {QRectF(100.0, 60.0, 40.0, 30.0)});
    Magnetizer magnetizer(view);
    RectExtended rect = changed(view, action, pointId, handle);
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, pointId, action);
    QVERIFY(definition->bestMagnet());
    QVERIFY(!definition->bestMagnet()->pointIntersect);
    QVERIFY(!definition->secondMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line, magnet);
    QCOMPARE(QRectF(rect), expected);
}

void TestSnapping::rotatedBoxSnapsInSheetCoordinates()
{
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(40.0, 30.0, 30.0, 20.0), {QRectF(200.0, 5.0, 40.0, 30.0)}, 30.0);
    Magnetizer magnetizer(view);
    const QRectF start(QPointF(0.0, 0.0), view->item()->size());
    // The rightmost corner of the turned box, moved to 1.2 left of the other box's left line.
    unsigned rightmost = 3;
    for (unsigned id : {6u, 12u, 9u}) {
        const double x = onSheet(view, RectExtended::point(start, id)).x();
        if (x > onSheet(view, RectExtended::point(start, rightmost)).x())
            rightmost = id;
    }
    const QPointF corner = onSheet(view, RectExtended::point(start, rightmost));
    const QPointF displacement = intoItem(view, QPointF(200.0 - 1.2 - corner.x(), 0.0));
    RectExtended rect = changed(view, GeometryChangeMove, 16, displacement);
    MagnetDefinition* definition = magnetizer.calculateMagnets(&rect, 16, GeometryChangeMove);
    QVERIFY(definition->bestMagnet());
    QCOMPARE(definition->bestMagnet()->magnet->line.x1(), 200.0);
    QCOMPARE(definition->bestMagnet()->pointId, rightmost);
    QVERIFY(std::abs(definition->bestMagnet()->distance - 1.2) < 1e-9);
    const QPointF snapped = onSheet(view, RectExtended::point(rect, rightmost));
    QVERIFY2(std::abs(snapped.x() - 200.0) < 1e-9, qPrintable(QString::number(snapped.x(), 'g', 17)));
    // It moved across the line only: the corner keeps its height on the sheet.
    QVERIFY(std::abs(snapped.y() - corner.y()) < 1e-9);
    QCOMPARE(rect.size(), start.size());
}

void TestSnapping::linesByKindAreTheDefinitionsOwn()
{
    Fixture fixture;
    ItemGraphics* view = fixture.boxes(QRectF(20.0, 20.0, 30.0, 20.0), {QRectF(100.0, 60.0, 40.0, 30.0)});
    Magnetizer magnetizer(view);
    MagnetDefinition* definition = magnetizer.magnetDefinition();
    const QList<MagnetDefinition::Magnet*> all = definition->magneticLines(255);
    const QList<MagnetDefinition::Magnet*> horizontal = definition->magneticLines(2);
    // The sheet's three and the other box's three.
    QCOMPARE(horizontal.size(), 6);
    QCOMPARE(all.size(), 12);
    QList<double> heights;
    for (MagnetDefinition::Magnet* magnet : horizontal) {
        QCOMPARE(magnet->kind, 2u);
        QCOMPARE(magnet->line.y1(), magnet->line.y2());
        QVERIFY(all.contains(magnet));
        heights << magnet->line.y1();
    }
    QCOMPARE(heights, QList<double>({0.0, 50.0, 100.0, 60.0, 90.0, 75.0}));
    // Mapped once into the box's coordinates.
    QCOMPARE(horizontal.at(3)->mappedLine, QLineF(-20.0, 40.0, 280.0, 40.0));
}

void TestSnapping::gridPathHoldsTheCells()
{
    MagnetDefinition definition;
    QVERIFY(definition.gridPath().isEmpty());
    definition.setMagneticGrid({QRectF(0.0, 0.0, 50.0, 40.0), QRectF(60.0, 0.0, 50.0, 40.0)}, QSizeF(110.0, 40.0));
    const QPainterPath path = definition.gridPath();
    QVERIFY(path.contains(QPointF(25.0, 20.0)));
    QVERIFY(path.contains(QPointF(85.0, 20.0)));
    QVERIFY(!path.contains(QPointF(55.0, 20.0)));
    QCOMPARE(path.boundingRect(), QRectF(0.0, 0.0, 110.0, 40.0));
    QList<unsigned> kinds;
    for (const MagnetDefinition::Magnet* magnet : definition.magneticLines(255))
        kinds << magnet->kind;
    QCOMPARE(kinds, QList<unsigned>({9, 17, 6, 34, 9, 17, 6, 34}));
    QCOMPARE(definition.magneticLines(255).first()->mappedLine, QLineF(-1.0, -1.0, -1.0, -1.0));
}

QTEST_MAIN(TestSnapping)
#include "tst_snapping.moc"
