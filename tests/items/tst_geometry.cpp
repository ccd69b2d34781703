/*
 * Checks how RectExtended moves, resizes and scales a rectangle by a handle, and how BoundsChecker
 * limits a move, mostly with tables of input and expected result. Handles are sums of bits: 1
 * left, 2 top, 4 right, 8 bottom, with 16 for the centre, so 3 is the top left corner and 18 the
 * middle of the top edge. The result of change() is a sum as well: 0 means done as asked, 1 and 2
 * that width or height was held at the minimum, 4 that the centre was limited, 8 that the inner
 * bounds limited the move, and 16 that there was nothing to do. tryChange() answers whether the
 * result would be 0 and leaves the rectangle alone.
 */
#include "edit/BoundsChecker.h"
#include "edit/GeometryChangeAction.h"
#include "edit/RectExtended.h"

#include <QTest>

// The rectangle arithmetic of interactive changes, without any view.
class TestGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void points_data();
    void points();
    void clockwiseAndOpposite_data();
    void clockwiseAndOpposite();
    void change_data();
    void change();
    void zeroVectorChangesNothing();
    void scaleWithoutHandleLineOrArea_data();
    void scaleWithoutHandleLineOrArea();
    void scaleKeepsTheOppositePoint_data();
    void scaleKeepsTheOppositePoint();
    void moveWithinConstraints_data();
    void moveWithinConstraints();
    void innerBounds_data();
    void innerBounds();
    void tryChangeLeavesTheRectangle();
};

Q_DECLARE_METATYPE(QPolygonF)


void TestGeometry::points_data()
{
    // Streamed values must have exactly the column's type, which is why the ids carry the u
    // suffix.
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("top left") << 3u << QPointF(10.0, 20.0);
    QTest::newRow("bottom right") << 12u << QPointF(110.0, 70.0);
    QTest::newRow("top centre") << 18u << QPointF(60.0, 20.0);
    QTest::newRow("left centre") << 17u << QPointF(10.0, 45.0);
    QTest::newRow("centre") << 16u << QPointF(60.0, 45.0);
    // Without a left, right or centre bit nothing determines x, so it stays 0.
    QTest::newRow("bare top edge has no x") << 2u << QPointF(0.0, 20.0);
}

void TestGeometry::points()
{
    QFETCH(unsigned, id);
    QFETCH(QPointF, expected);
    QCOMPARE(RectExtended::point(QRectF(10.0, 20.0, 100.0, 50.0), id), expected);
}

void TestGeometry::clockwiseAndOpposite_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<unsigned>("next");
    QTest::addColumn<unsigned>("opposite");
    // The eight handles clockwise from the top left. The opposite one is four places further on: 3
    // at place 0 faces 12 at place 4.
    const unsigned ring[] = {3, 18, 6, 20, 12, 24, 9, 17};
    const unsigned opposites[] = {12, 24, 9, 17, 3, 18, 6, 20};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%u", ring[i]) << ring[i] << ring[(i + 1) % 8] << opposites[i];
    QTest::newRow("centre stays") << 16u << 16u << 16u;
    // A single edge is not part of the ring and has no next handle, but it does have an opposite:
    // top 2 and bottom 8.
    QTest::newRow("bare edge stays") << 2u << 2u << 8u;
}

void TestGeometry::clockwiseAndOpposite()
{
    QFETCH(unsigned, id);
    QFETCH(unsigned, next);
    QFETCH(unsigned, opposite);
    QCOMPARE(RectExtended::nextClockWiseRectPoint(id), next);
    QCOMPARE(RectExtended::oppositeRectPoint(id), opposite);
}

void TestGeometry::change_data()
{
    QTest::addColumn<unsigned>("action");
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("expected");
    QTest::addColumn<unsigned>("result");

    // Copied into unsigned, so that the rows stream the type of the action column.
    const unsigned resize = GeometryChangeResize;
    const unsigned scale = GeometryChangeScale;
    const unsigned move = GeometryChangeMove;
    // For a move the point is a displacement; for resize and scale it is the place the handle is
    // dragged to.
    QTest::newRow("move") << move << 16u << QPointF(5.0, -3.0) << QRectF(5.0, -3.0, 100.0, 50.0) << 0u;
    QTest::newRow("resize bottom right") << resize << 12u << QPointF(120.0, 80.0) << QRectF(0.0, 0.0, 120.0, 80.0)
                                         << 0u;
    QTest::newRow("resize left keeps right edge") << resize << 17u << QPointF(30.0, 0.0)
                                                  << QRectF(30.0, 0.0, 70.0, 50.0) << 0u;
    // The edge opposite the handle stays at 100, so the minimum width of 10 puts the left edge at
    // 90.
    QTest::newRow("left past right edge held at minimum") << resize << 17u << QPointF(150.0, 0.0)
                                                          << QRectF(90.0, 0.0, 10.0, 50.0) << 1u;
    QTest::newRow("top past bottom held at minimum") << resize << 18u << QPointF(0.0, 70.0)
                                                     << QRectF(0.0, 40.0, 100.0, 10.0) << 2u;
    QTest::newRow("scale bottom right doubles") << scale << 12u << QPointF(200.0, 100.0)
                                                << QRectF(0.0, 0.0, 200.0, 100.0) << 0u;
    // Scaling keeps the 2 to 1 shape. The height reaches its minimum of 10 at factor 0.2, which
    // leaves a width of 20; since both sides asked for were too small, the result is 1 + 2.
    QTest::newRow("scale beyond opposite corner held") << scale << 12u << QPointF(-50.0, -50.0)
                                                       << QRectF(0.0, 0.0, 20.0, 10.0) << 3u;
    QTest::newRow("scale just beyond opposite corner held") << scale << 12u << QPointF(-10.0, -10.0)
                                                            << QRectF(0.0, 0.0, 20.0, 10.0) << 3u;
    // The far corner (100, 50) stays put, and half the size puts the top left at (50, 25).
    QTest::newRow("scale top left towards the far corner") << scale << 3u << QPointF(50.0, 25.0)
                                                           << QRectF(50.0, 25.0, 50.0, 25.0) << 0u;
    // Only the height falls below its minimum, so only 2 is reported, yet the width is enlarged to
    // 20 with it to keep the shape.
    QTest::newRow("scale only the height held") << scale << 12u << QPointF(16.0, 0.0)
                                                << QRectF(0.0, 0.0, 20.0, 10.0) << 2u;
    // The origin is a place like any other for a handle.
    QTest::newRow("resize bottom right onto the origin") << resize << 12u << QPointF(0.0, 0.0)
                                                         << QRectF(0.0, 0.0, 10.0, 10.0) << 3u;
    QTest::newRow("resize right edge onto x 0") << resize << 20u << QPointF(0.0, 30.0)
                                                       << QRectF(0.0, 0.0, 10.0, 50.0) << 1u;
    QTest::newRow("resize centre changes nothing") << resize << 16u << QPointF(40.0, 40.0)
                                                   << QRectF(0.0, 0.0, 100.0, 50.0) << 0u;
    // Unlike resizing by the centre, which gives 0, scaling by it gives 16: the handle lies on the
    // fixed point and yields no factor.
    QTest::newRow("scale centre keeps centre") << scale << 16u << QPointF(0.0, 0.0)
                                               << QRectF(0.0, 0.0, 100.0, 50.0) << 16u;
    // The height doubles from the bottom edge at 50 up to -50. The width doubles around the centre
    // at x 50, so it runs from -50 to 150.
    QTest::newRow("scale top centre keeps bottom") << scale << 18u << QPointF(50.0, -50.0)
                                                   << QRectF(-50.0, -50.0, 200.0, 100.0) << 0u;
    QTest::newRow("rotate is not a rectangle change") << unsigned(GeometryChangeRotate) << 16u << QPointF(5.0, 5.0)
                                                      << QRectF(0.0, 0.0, 100.0, 50.0) << 0u;
}

void TestGeometry::change()
{
    QFETCH(unsigned, action);
    QFETCH(unsigned, id);
    QFETCH(QPointF, point);
    QFETCH(QRectF, expected);
    QFETCH(unsigned, result);
    GeometryChangeConstraints constraints;
    constraints.minimumHeight = 10.0;
    constraints.minimumWidth = 10.0;
    // A fresh rectangle for every row, as change() alters it in place. Starting at the origin, a
    // displacement equals the new position.
    RectExtended rect(QRectF(0.0, 0.0, 100.0, 50.0), constraints);
    QCOMPARE(rect.change(action, id, point), result);
    QCOMPARE(QRectF(rect), expected);
}

void TestGeometry::zeroVectorChangesNothing()
{
    RectExtended rect(QRectF(1.0, 2.0, 30.0, 40.0), GeometryChangeConstraints());
    QCOMPARE(rect.change(GeometryChangeMove, 16, QPointF()), 16u);
    // Nothing to do counts as a refusal here, since 16 is not 0.
    QVERIFY(!rect.tryChange(GeometryChangeMove, 16, QPointF()));
    QVERIFY(rect.tryChange(GeometryChangeMove, 16, QPointF(1.0, 0.0)));
    // The accepted try of one unit to the right has not moved the rectangle either.
    QCOMPARE(QRectF(rect), QRectF(1.0, 2.0, 30.0, 40.0));
}

void TestGeometry::scaleWithoutHandleLineOrArea_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<unsigned>("id");
    QTest::newRow("centre handle") << QRectF(0.0, 0.0, 100.0, 50.0) << 16u;
    // A side of length 0 gives no proportion to scale by. The change is refused with 16, and the
    // minimum of 10 is not forced on the rectangle.
    QTest::newRow("width 0") << QRectF(5.0, 5.0, 0.0, 50.0) << 12u;
    QTest::newRow("height 0") << QRectF(5.0, 5.0, 100.0, 0.0) << 20u;
}

void TestGeometry::scaleWithoutHandleLineOrArea()
{
    QFETCH(QRectF, rect);
    QFETCH(unsigned, id);
    GeometryChangeConstraints constraints;
    constraints.minimumHeight = 10.0;
    constraints.minimumWidth = 10.0;
    RectExtended extended(rect, constraints);
    QCOMPARE(extended.change(GeometryChangeScale, id, QPointF(130.0, 70.0)), 16u);
    QCOMPARE(QRectF(extended), rect);
    QVERIFY(!extended.tryChange(GeometryChangeScale, id, QPointF(130.0, 70.0)));
}

void TestGeometry::scaleKeepsTheOppositePoint_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<unsigned>("kept");
    QTest::newRow("centre") << 16u << 16u;
    // An edge handle keeps the middle of the opposite edge, so the other direction grows evenly to
    // both sides.
    QTest::newRow("top centre keeps bottom centre") << 18u << 24u;
    QTest::newRow("left centre keeps right centre") << 17u << 20u;
    QTest::newRow("top left keeps bottom right") << 3u << 12u;
    QTest::newRow("bottom right keeps top left") << 12u << 3u;
    QTest::newRow("top right keeps bottom left") << 6u << 9u;
}

void TestGeometry::scaleKeepsTheOppositePoint()
{
    QFETCH(unsigned, id);
    QFETCH(unsigned, kept);
    const QRectF rect(10.0, 20.0, 100.0, 50.0);
    // Covers shrinking, no change and growing. With handle 12 and factor 2.5 the size becomes 250
    // by 125 while the top left stays at (10, 20).
    for (double factor : {0.5, 1.0, 2.5}) {
        const QRectF scaled = RectExtended::scale(rect, id, factor);
        QCOMPARE(scaled.size(), rect.size() * factor);
        QCOMPARE(RectExtended::point(scaled, kept), RectExtended::point(rect, kept));
    }
    // The top centre handle keeps the bottom edge and the horizontal centre.
    const QRectF top = RectExtended::scale(rect, 18, 2.0);
    QCOMPARE(top.bottom(), rect.bottom());
    QCOMPARE(top.center().x(), rect.center().x());
}

void TestGeometry::moveWithinConstraints_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPolygonF>("centerArea");
    QTest::addColumn<QPolygonF>("innerBounds");
    QTest::addColumn<QPointF>("displacement");
    QTest::addColumn<QPointF>("moved");
    QTest::addColumn<unsigned>("result");

    const QPolygonF sheet = QPolygonF(QRectF(0.0, 0.0, 100.0, 100.0));
    // An empty polygon stands for no limit of that kind.
    const QPolygonF none;
    QTest::newRow("inside the sheet") << QRectF(0.0, 0.0, 20.0, 10.0) << sheet << none << QPointF(30.0, 40.0)
                                      << QPointF(30.0, 40.0) << 0u;
    // The centre starts at (10, 5) and would land at x 105. It is held at 100, which leaves 90 of
    // the 95; the rectangle itself may stick out.
    QTest::newRow("centre stops on the crossed edge") << QRectF(0.0, 0.0, 20.0, 10.0) << sheet << none
                                                      << QPointF(95.0, 0.0) << QPointF(90.0, 0.0) << 4u;
    // The centre would go from (50, 45) to (60, 145) and is taken straight up to (60, 100). The
    // sideways part of 10 is kept whole.
    QTest::newRow("centre stops on the bottom edge") << QRectF(40.0, 40.0, 20.0, 10.0) << sheet << none
                                                     << QPointF(10.0, 100.0) << QPointF(10.0, 55.0) << 4u;
    // Farther outside than the edge is long, the centre goes to the edge's nearer end.
    QTest::newRow("far outside jumps to the corner") << QRectF(0.0, 0.0, 4.0, 4.0)
                                                     << QPolygonF(QRectF(0.0, 0.0, 10.0, 10.0)) << none
                                                     << QPointF(30.0, 0.0) << QPointF(8.0, -2.0) << 4u;
    // A centre already off the sheet, moving along outside it, is taken to the nearest edge.
    QTest::newRow("off the sheet to the nearest edge") << QRectF(40.0, -25.0, 20.0, 10.0) << sheet << none
                                                       << QPointF(10.0, 0.0) << QPointF(10.0, 20.0) << 4u;
    // An image inside its frame: its left edge stops on the frame's.
    const QRectF image(-50.0, -50.0, 200.0, 150.0);
    const QPolygonF frame = QPolygonF(QRectF(0.0, 0.0, 100.0, 50.0));
    // The image's left edge lies at -50 and may go no further than the frame's at 0, so 50 of the
    // 80 remain.
    QTest::newRow("image stops at the frame") << image << none << frame << QPointF(80.0, 0.0)
                                              << QPointF(50.0, 0.0) << 8u;
    // Here the right edge goes from 150 to 100 and the bottom from 100 to 50; each direction is
    // limited by itself.
    QTest::newRow("image stops at the frame going up left") << image << none << frame << QPointF(-70.0, -60.0)
                                                            << QPointF(-50.0, -50.0) << 8u;
    QTest::newRow("image moved within the frame") << image << none << frame << QPointF(20.0, -10.0)
                                                  << QPointF(20.0, -10.0) << 0u;
    // The covered area is checked with the displacement as asked for, not the corrected one.
    QTest::newRow("both limits") << QRectF(-50.0, -50.0, 200.0, 150.0)
                                 << QPolygonF(QRectF(0.0, 0.0, 100.0, 100.0)) << frame << QPointF(80.0, 0.0)
                                 << QPointF(50.0, 0.0) << 12u;
}

void TestGeometry::moveWithinConstraints()
{
    QFETCH(QRectF, rect);
    QFETCH(QPolygonF, centerArea);
    QFETCH(QPolygonF, innerBounds);
    QFETCH(QPointF, displacement);
    QFETCH(QPointF, moved);
    QFETCH(unsigned, result);
    GeometryChangeConstraints constraints;
    constraints.centerArea = centerArea;
    constraints.innerBounds = innerBounds;
    // The minimum size has no say in a move: the row with a rectangle of 4 by 4 reports the
    // centre's limit alone.
    constraints.minimumHeight = 10.0;
    constraints.minimumWidth = 10.0;
    RectExtended extended(rect, constraints);
    QCOMPARE(extended.change(GeometryChangeMove, 16, displacement), result);
    QCOMPARE(QRectF(extended), rect.translated(moved));
    // Asked of a fresh rectangle, because the one above has already been moved.
    QCOMPARE(RectExtended(rect, constraints).tryChange(GeometryChangeMove, 16, displacement), result == 0);
}

void TestGeometry::innerBounds_data()
{
    QTest::addColumn<QRectF>("inner");
    QTest::addColumn<QPointF>("displacement");
    QTest::addColumn<QPointF>("allowed");
    QTest::addColumn<bool>("limited");
    const QRectF inside(20.0, 20.0, 40.0, 40.0);
    // An inner area without width or height covers nothing, so even a far move is not limited.
    QTest::newRow("inner of width 0") << QRectF(20.0, 20.0, 0.0, 40.0) << QPointF(500.0, -500.0)
                                      << QPointF(500.0, -500.0) << false;
    QTest::newRow("inner of height 0") << QRectF(20.0, 20.0, 40.0, 0.0) << QPointF(500.0, 0.0)
                                       << QPointF(500.0, 0.0) << false;
    QTest::newRow("no displacement") << inside << QPointF() << QPointF() << false;
    QTest::newRow("within") << inside << QPointF(15.0, -15.0) << QPointF(15.0, -15.0) << false;
    // Touching is allowed: moved by (20, -40), the outer rectangle has its left edge at 20 and its
    // bottom at 60, exactly on those of the inner.
    QTest::newRow("exactly to the edges") << inside << QPointF(20.0, -40.0) << QPointF(20.0, -40.0) << false;
    QTest::newRow("right limited") << inside << QPointF(30.0, 5.0) << QPointF(20.0, 5.0) << true;
    // The inner's right and bottom edges lie at 60, so the outer ones at 100 can come back by 40.
    QTest::newRow("up left limited") << inside << QPointF(-60.0, -60.0) << QPointF(-40.0, -40.0) << true;
    // Only the covered part counts: an inner sticking out on the left is clipped first.
    QTest::newRow("clipped inner") << QRectF(-20.0, 10.0, 50.0, 50.0) << QPointF(5.0, 0.0) << QPointF(0.0, 0.0)
                                   << true;
    // To the left there is room until the outer right edge reaches 30, which is just the 70 asked
    // for.
    QTest::newRow("clipped inner moving left to its edge") << QRectF(-20.0, 10.0, 50.0, 50.0) << QPointF(-70.0, 0.0)
                                               << QPointF(-70.0, 0.0) << false;
}

void TestGeometry::innerBounds()
{
    QFETCH(QRectF, inner);
    QFETCH(QPointF, displacement);
    QFETCH(QPointF, allowed);
    QFETCH(bool, limited);
    BoundsChecker checker{QRectF(0.0, 0.0, 100.0, 100.0), displacement, inner, QPointF(1.0, 1.0)};
    QCOMPARE(checker.checkInnerBoundsMove(), limited);
    QCOMPARE(checker.allowed, allowed);
}

void TestGeometry::tryChangeLeavesTheRectangle()
{
    GeometryChangeConstraints constraints;
    constraints.minimumHeight = 10.0;
    constraints.minimumWidth = 10.0;
    constraints.centerArea = QPolygonF(QRectF(0.0, 0.0, 100.0, 100.0));
    // Being const, the rectangle also shows that tryChange() can be called without write access.
    const RectExtended rect(QRectF(10.0, 10.0, 40.0, 30.0), constraints);
    QVERIFY(rect.tryChange(GeometryChangeResize, 12, QPointF(70.0, 70.0)));
    // The left edge is at 10, so dragging the corner to x 12 would leave a width of 2, below the
    // minimum of 10.
    QVERIFY(!rect.tryChange(GeometryChangeResize, 12, QPointF(12.0, 70.0)));
    QVERIFY(rect.tryChange(GeometryChangeScale, 3, QPointF(0.0, 0.0)));
    // The centre would go from (30, 25) to x 230, outside the area that ends at 100.
    QVERIFY(!rect.tryChange(GeometryChangeMove, 16, QPointF(200.0, 0.0)));
    QCOMPARE(QRectF(rect), QRectF(10.0, 10.0, 40.0, 30.0));
    QCOMPARE(rect.centerArea, constraints.centerArea);
}

// The arithmetic needs no application object and no display, so the test runs without either.
QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
