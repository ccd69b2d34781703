#include "view/dragdrop/DragDropGraphicsPathItem.h"
#include "view/dragdrop/DragManager.h"

#include "DragLoopSupport.h"
#include "DropFixture.h"

#include <QSignalSpy>
#include <QTimer>

// A real drag on a real X server: the platform's drag loop delivers the moves and the drop.
class TestDropActorScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void photoDragShowsTheLayoutOutline();
};

void TestDropActorScreen::photoDragShowsTheLayoutOutline()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (tests/xvfb_session.sh)");
    DropFixture fixture;
    fixture.show();
    fixture.useAutoLayoutActor();
    ImageItem* box = fixture.addBox(QRectF(40.0, 40.0, 120.0, 80.0));
    QWidget* viewport = fixture.view->viewport();
    // On the box's rim, which belongs to the layout: the left page is outlined in blue.
    const QPoint start = fixture.onViewport(QPointF(250.0, 150.0));
    const QPoint rim = fixture.onViewport(QPointF(45.0, 45.0));
    const QRectF page = fixture.sheetView()->mapRectToScene(fixture.sheets.first()->backgroundRect(DataTypes::LeftPage));
    const QRect pageOnViewport = fixture.view->mapFromScene(page).boundingRect();

    QSignalSpy finished(DragManager::instance(), &DragManager::dragFinished);
    QImage during;
    bool layoutDuring = false;
    int feedbackDuring = 0;
    QObject loop;
    inNextDragLoop(&loop, {{150, [&] { QTest::mouseMove(viewport, start + QPoint(10, 10)); }},
                           {300, [&] { QTest::mouseMove(viewport, rim - QPoint(2, 0)); }},
                           {450, [&] { QTest::mouseMove(viewport, rim); }},
                           {900,
                            [&] {
                                during = viewport->grab().toImage();
                                layoutDuring = fixture.actor()->currentDragData().autoLayout;
                                feedbackDuring = int(fixture.actor()->feedbackItems().size());
                                QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rim);
                            }},
                           // Should the platform miss the release, the drag is cancelled instead
                           // of hanging the run.
                           {6000, [&] { QTest::keyClick(viewport, Qt::Key_Escape); }}});

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    ImageDragInformation photo;
    photo.url = QUrl::fromLocalFile(QStringLiteral("/t/photo.jpg"));
    QPixmap picture(30, 20);
    picture.fill(Qt::darkGreen);
    DragManager::instance()->startAlbumImageDrag({photo}, picture, viewport);

    QVERIFY(!during.isNull());
    QVERIFY(layoutDuring);
    QCOMPARE(feedbackDuring, 1);
    // Blue along the page's left edge, over the box's own white, where the outline runs.
    int blue = 0;
    for (int y = pageOnViewport.top() + 10; y < pageOnViewport.bottom() - 10; ++y) {
        for (int x = pageOnViewport.left() - 4; x <= pageOnViewport.left() + 4; ++x) {
            const QColor c = during.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90) {
                ++blue;
                break;
            }
        }
    }
    QVERIFY2(blue > (pageOnViewport.height() - 20) * 3 / 4, qPrintable(QString::number(blue)));
    // Nothing blue in the middle of the empty box: an outline, not a fill.
    const QColor inside = during.pixelColor(fixture.onViewport(QPointF(100.0, 80.0)));
    QVERIFY(!(inside.blue() > 180 && inside.red() < 90));

    QVERIFY(finished.count() >= 1);
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
    QTRY_VERIFY(fixture.actor()->feedbackItems().isEmpty());
    Q_UNUSED(box)
}

DROP_TEST_MAIN(TestDropActorScreen)
#include "tst_dropactor_x.moc"
