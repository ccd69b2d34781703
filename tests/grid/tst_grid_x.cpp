#include "GridTestSupport.h"

#include "app/UserDefault.h"

#include <QRubberBand>
#include <QScreen>
#include <QtTest>

// The thumbnail grid on a real X server: what the screen shows of frames, captions, the rubber
// band and the scrolling, driven as a user drives it.
class TestGridX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gridOnScreen();
};

namespace {

QImage screenOf(QGraphicsView &view)
{
    QCoreApplication::processEvents();
    return view.screen()->grabWindow(view.winId()).toImage();
}

// Caption text of the given colour somewhere on the plate.
int textPixels(const QImage &shot, const QRect &plate, const QColor &colour)
{
    int count = 0;
    for (int y = plate.top(); y <= plate.bottom(); ++y)
        for (int x = plate.left() + 4; x <= plate.right() - 4; ++x)
            count += near(shot.pixelColor(x, y), colour, 40) ? 1 : 0;
    return count;
}

} // namespace

void TestGridX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestGridX::gridOnScreen()
{
    GridFixture f(30, QSize(420, 300));
    for (int i = 0; i < 30; ++i)
        f.delegate.captions.append(QStringLiteral("Cell %1").arg(i));
    f.scene.setBackgroundBrush(QColor(40, 40, 40));
    f.grid->setFeatures(false, false, true);
    f.view.move(50, 50);
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.grid->refresh(false);

    // Resized, then zoomed: 1.2 lies a fifth of the way from three columns to one full-width.
    f.view.resize(500, 300);
    f.grid->setZoomScale(1.2);
    const double available = 470;
    const double three = (available - 20 - 24) / 3;
    const double thumb = three + (available - three) * 0.2;
    const double column = available / 2;
    QCOMPARE(f.grid->columns(), 2);
    QTRY_VERIFY(!f.grid->fastScale());

    QImage shot = screenOf(f.view);
    const QColor selection = UserDefault::selectionColor();
    for (int i = 0; i < 2; ++i) {
        // Frames centred in their columns and standing on the first row's line.
        const QRectF frame(10 + i * column + column / 2 - (thumb + 8) / 2, 10, thumb + 8, thumb + 8);
        QVERIFY(std::abs(f.frameRect(i).left() - frame.left()) < 1e-6);
        QVERIFY(std::abs(f.frameRect(i).bottom() - frame.bottom()) < 1e-6);
        const QPoint centre = f.viewPoint(frame.center());
        QVERIFY2(near(shot.pixelColor(centre), RecordingDelegate::colourFor(i)), qPrintable(shot.pixelColor(centre).name()));
        // The caption below the frame, in the grid colour while unselected.
        const QRect plate = f.view.mapFromScene(f.container(i)->caption()->sceneBoundingRect()).boundingRect();
        QVERIFY(plate.top() >= f.viewPoint(frame.bottomLeft()).y() + 4);
        QVERIFY(textPixels(shot, plate, UserDefault::gridForeGroundColor()) > 5);
        QVERIFY(!near(shot.pixelColor(plate.left() + 2, plate.center().y()), selection));
    }

    // The band from the empty margin to the middle of cell 1 selects cells 0 and 1.
    QWidget *viewport = f.view.viewport();
    const QPoint held(f.viewPoint(f.cellRect(1).center()).x(), f.view.height() - 1 - 5);
    QCursor::setPos(viewport->mapToGlobal(held));
    QTest::qWait(100);
    const QPoint origin(4, 4);
    const QPoint overTwo = f.viewPoint(f.cellRect(1).center());
    const QImage before = screenOf(f.view);
    QTest::mousePress(viewport, Qt::LeftButton, {}, origin);
    QTest::mouseMove(viewport, overTwo);
    QCOMPARE(f.grid->selectedIndices(), (QList<int>{0, 1}));
    auto *band = f.view.findChild<QRubberBand *>();
    QVERIFY(band && band->isVisible());
    QCOMPARE(band->geometry(), QRect(origin, overTwo).normalized());

    shot = screenOf(f.view);
    // The band tints the background it covers.
    QVERIFY(shot.pixelColor(origin + QPoint(4, 4)) != before.pixelColor(origin + QPoint(4, 4)));
    for (int i = 0; i < 2; ++i) {
        const QRectF frame = f.frameRect(i);
        // The bottom edge, below the band.
        const QPoint edge = f.viewPoint(QPointF(frame.center().x(), frame.bottom() - 1.5));
        QVERIFY2(near(shot.pixelColor(edge), selection, 30), qPrintable(shot.pixelColor(edge).name()));
        const QRect plate = f.view.mapFromScene(f.container(i)->caption()->sceneBoundingRect()).boundingRect();
        QVERIFY(near(shot.pixelColor(plate.left() + 2, plate.center().y()), selection, 30));
        QVERIFY(textPixels(shot, plate, Qt::white) > 5);
    }

    // Held at the bottom edge, the view scrolls and the band follows.
    QScrollBar *bar = f.view.verticalScrollBar();
    QTest::mouseMove(viewport, held);
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() > 2 * thumb, 10000);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, held);
    const int value = bar->value();
    QVERIFY(f.grid->selectedIndices().size() > 2);
    shot = screenOf(f.view);
    // A cell of a later row now shows in the view.
    int shown = -1;
    for (int i = 2; i < 30 && shown < 0; ++i) {
        const double middle = f.cellRect(i).center().y();
        if (middle >= value + 10 && middle <= value + 290)
            shown = i;
    }
    QVERIFY(shown >= 2);
    const QPoint centre = f.viewPoint(f.cellRect(shown).center());
    QVERIFY(centre.y() > 0 && centre.y() < 300);
    QVERIFY(near(shot.pixelColor(centre), RecordingDelegate::colourFor(shown)));
}

QTEST_MAIN(TestGridX)
#include "tst_grid_x.moc"
