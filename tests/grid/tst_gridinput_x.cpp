#include "DragLoopSupport.h"
#include "GridTestSupport.h"

#include "app/UserDefault.h"
#include "view/dragdrop/DragManager.h"
#include "view/scene/SheetDragIndicatorGraphics.h"

#include <QTimer>
#include <QtTest>

// The grid's input on a real X server: clicks, Shift ranges and arrow keys as the frames show
// them, and a whole sort drag driven with the pointer.
class TestGridInputX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void selectAndSortOnScreen();
};

namespace {

// The frame's bottom edge, just inside the outline.
QColor frameEdge(const QImage &shot, const GridFixture &f, int index)
{
    const QRectF frame = f.frameRect(index);
    return shot.pixelColor(f.viewPoint(QPointF(frame.center().x(), frame.bottom() - 1.5)));
}

QList<int> framesShownSelected(const QImage &shot, const GridFixture &f, int cells)
{
    QList<int> shown;
    for (int i = 0; i < cells; ++i) {
        if (near(frameEdge(shot, f, i), UserDefault::selectionColor(), 30))
            shown.append(i);
    }
    return shown;
}

} // namespace

void TestGridInputX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestGridInputX::selectAndSortOnScreen()
{
    GridFixture f(9, QSize(420, 420));
    f.scene.setBackgroundBrush(QColor(40, 40, 40));
    f.grid->setCanSortIndices(true);
    // The rebuild runs inside the drag, under the frame that started it.
    f.delegate.rebuildOnMove = true;
    f.view.move(60, 60);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.view));
    f.grid->refresh(false);
    QCOMPARE(f.grid->columns(), 3);
    QWidget *viewport = f.view.viewport();
    auto centre = [&](int index, double fraction = 0.5) {
        const QRectF cell = f.cellRect(index);
        return f.viewPoint(QPointF(cell.left() + fraction * cell.width(), cell.center().y()));
    };

    // A click, then Shift on a later cell: the range shows framed.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(0));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(2));
    QCOMPARE(f.grid->selectedIndices(), (QList<int>{0, 1, 2}));
    QCOMPARE(framesShownSelected(viewport->grab().toImage(), f, 9), (QList<int>{0, 1, 2}));

    // Right from the range takes the cell after its last.
    f.view.setFocus();
    QTest::keyClick(&f.view, Qt::Key_Right);
    QCOMPARE(f.grid->selectedIndices(), QList<int>{3});
    QTRY_COMPARE(framesShownSelected(viewport->grab().toImage(), f, 9), QList<int>{3});
    QTest::keyClick(&f.view, Qt::Key_Down);
    QTRY_COMPARE(framesShownSelected(viewport->grab().toImage(), f, 9), QList<int>{6});

    // Cell 6 dragged over the right half of 7: the marker stands between 7 and 8.
    QImage during;
    bool markerShown = false;
    const QPoint over = centre(7, 0.8);
    const QPoint start = centre(6);
    QObject context;
    inNextDragLoop(&context, {{150, [&] { QTest::mouseMove(viewport, start + QPoint(20, 0)); }},
                              {300, [&] { QTest::mouseMove(viewport, over - QPoint(5, 0)); }},
                              {450, [&] { QTest::mouseMove(viewport, over); }},
                              {800,
                               [&] {
                                   markerShown = f.grid->dragIndicator()->isVisible();
                                   during = viewport->grab().toImage();
                                   QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, over);
                               }},
                              // Should the platform miss the release, the drag is cancelled
                              // instead of hanging the run.
                              {6000, [&] { QTest::keyClick(viewport, Qt::Key_Escape); }}});
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, start + QPoint(QApplication::startDragDistance() + 4, 0));

    QCOMPARE(started.size(), 1);
    QVERIFY(markerShown);
    QVERIFY(!during.isNull());
    const double x = (f.cellRect(7).right() + f.cellRect(8).left()) / 2;
    const QPoint markerMiddle = f.viewPoint(QPointF(x, f.cellRect(7).center().y()));
    QVERIFY2(near(during.pixelColor(markerMiddle), UserDefault::selectionColor(), 40),
             qPrintable(during.pixelColor(markerMiddle).name()));
    // Not beside the other cells of the row.
    const double before = (f.cellRect(6).right() + f.cellRect(7).left()) / 2;
    QVERIFY(!near(during.pixelColor(f.viewPoint(QPointF(before, f.cellRect(7).center().y()))),
                  UserDefault::selectionColor(), 40));
    QCOMPARE(f.delegate.moves, (QList<QPair<QList<int>, int>>{{{6}, 8}}));
    QTRY_VERIFY(!f.grid->dragIndicator()->isVisible());
}

QTEST_MAIN(TestGridInputX)
#include "tst_gridinput_x.moc"
