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
};

void TestGeometry::points_data()
{
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("top left") << 3u << QPointF(10.0, 20.0);
    QTest::newRow("bottom right") << 12u << QPointF(110.0, 70.0);
    QTest::newRow("top centre") << 18u << QPointF(60.0, 20.0);
    QTest::newRow("left centre") << 17u << QPointF(10.0, 45.0);
    QTest::newRow("centre") << 16u << QPointF(60.0, 45.0);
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
    const unsigned ring[] = {3, 18, 6, 20, 12, 24, 9, 17};
    const unsigned opposites[] = {12, 24, 9, 17, 3, 18, 6, 20};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%u", ring[i]) << ring[i] << ring[(i + 1) % 8] << opposites[i];
    QTest::newRow("centre stays") << 16u << 16u << 16u;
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

    const unsigned resize = GeometryChangeResize;
    const unsigned scale = GeometryChangeScale;
    const unsigned move = GeometryChangeMove;
    QTest::newRow("move") << move << 16u << QPointF(5.0, -3.0) << QRectF(5.0, -3.0, 100.0, 50.0) << 0u;
    QTest::newRow("resize bottom right") << resize << 12u << QPointF(120.0, 80.0) << QRectF(0.0, 0.0, 120.0, 80.0)
                                         << 0u;
    QTest::newRow("resize left keeps right edge") << resize << 17u << QPointF(30.0, 0.0)
                                                  << QRectF(30.0, 0.0, 70.0, 50.0) << 0u;
    QTest::newRow("left past right edge held at minimum") << resize << 17u << QPointF(150.0, 0.0)
                                                          << QRectF(90.0, 0.0, 10.0, 50.0) << 1u;
    QTest::newRow("top past bottom held at minimum") << resize << 18u << QPointF(0.0, 70.0)
                                                     << QRectF(0.0, 40.0, 100.0, 10.0) << 2u;
    QTest::newRow("scale bottom right doubles") << scale << 12u << QPointF(200.0, 100.0)
                                                << QRectF(0.0, 0.0, 200.0, 100.0) << 0u;
    QTest::newRow("scale beyond opposite corner held") << scale << 12u << QPointF(-50.0, -50.0)
                                                       << QRectF(0.0, 0.0, 20.0, 10.0) << 3u;
    QTest::newRow("scale centre keeps centre") << scale << 16u << QPointF(0.0, 0.0)
                                               << QRectF(0.0, 0.0, 100.0, 50.0) << 16u;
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
    RectExtended rect(QRectF(0.0, 0.0, 100.0, 50.0), constraints);
    QCOMPARE(rect.change(action, id, point), result);
    QCOMPARE(QRectF(rect), expected);
}

void TestGeometry::zeroVectorChangesNothing()
{
    RectExtended rect(QRectF(1.0, 2.0, 30.0, 40.0), GeometryChangeConstraints());
    QCOMPARE(rect.change(GeometryChangeMove, 16, QPointF()), 16u);
    QVERIFY(!rect.tryChange(GeometryChangeMove, 16, QPointF()));
    QVERIFY(rect.tryChange(GeometryChangeMove, 16, QPointF(1.0, 0.0)));
    QCOMPARE(QRectF(rect), QRectF(1.0, 2.0, 30.0, 40.0));
}

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
