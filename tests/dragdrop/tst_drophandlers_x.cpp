/*
 * Drags one photo file with simulated mouse input onto an image box and checks that the box takes
 * the image and paints it. The mouse steps are scheduled before DragManager starts the drag, so
 * they run while the drag loop is active. The test is skipped unless the xcb platform is in use.
 */
#include "view/dragdrop/DragManager.h"

#include "DragLoopSupport.h"
#include "DropFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

// A real drop on a real X server: the platform's drag loop delivers the moves and the drop.
class TestDropHandlersScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void droppedPhotoFillsTheBox();
};

void TestDropHandlersScreen::droppedPhotoFillsTheBox()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X server (tests/xvfb_session.sh)");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("orange.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QColor orange(240, 130, 10);
    file.write(pngBytes(orange, QSize(160, 120)));
    // Closed before the drag so that the whole picture is on disk when the drop loads it.
    file.close();

    DropFixture fixture;
    fixture.show();
    ImageItem* box = fixture.addBox(QRectF(150.0, 40.0, 120.0, 90.0));
    QWidget* viewport = fixture.view->viewport();
    // The press point lies outside the box, which spans x 150 to 270 and y 40 to 130; the release
    // point is its middle.
    const QPoint start = fixture.onViewport(QPointF(60.0, 150.0));
    const QPoint onBox = fixture.onViewport(QPointF(210.0, 85.0));

    QSignalSpy finished(DragManager::instance(), &DragManager::dragFinished);
    QObject loop;
    inNextDragLoop(&loop, {{150, [&] { QTest::mouseMove(viewport, start + QPoint(10, 10)); }},
                           {300, [&] { QTest::mouseMove(viewport, onBox - QPoint(3, 0)); }},
                           {450, [&] { QTest::mouseMove(viewport, onBox); }},
                           {800, [&] { QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onBox); }},
                           // Should the platform miss the release, the drag is cancelled instead
                           // of hanging the run.
                           {6000, [&] { QTest::keyClick(viewport, Qt::Key_Escape); }}});

    // The drag needs a held left button, which the scheduled release then lets go over the box.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    ImageDragInformation photo;
    photo.url = QUrl::fromLocalFile(path);
    QPixmap picture(30, 20);
    picture.fill(orange);
    DragManager::instance()->startAlbumImageDrag({photo}, picture, viewport);

    QTRY_VERIFY_WITH_TIMEOUT(!box->imageHash().isEmpty(), 5000);
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    // The box's middle shows the photo's colour once its view has loaded the picture.
    const QPoint middle = fixture.onViewport(QPointF(210.0, 85.0));
    // Each channel may be off by up to 24, so a red of 240 accepts 216 and above, which leaves
    // room for scaling and smoothing.
    auto near = [&](const QColor& c) {
        return qAbs(c.red() - orange.red()) < 25 && qAbs(c.green() - orange.green()) < 25
            && qAbs(c.blue() - orange.blue()) < 25;
    };
    // The grabbed image is measured in device pixels: at a ratio of 2 the point (100, 50) is read
    // at (200, 100).
    QTRY_VERIFY_WITH_TIMEOUT(near(viewport->grab().toImage().pixelColor(middle * viewport->devicePixelRatioF())), 5000);
    // The starting point must not show the colour, which rules out a viewport that is orange all
    // over.
    QVERIFY(!near(viewport->grab().toImage().pixelColor(fixture.onViewport(QPointF(60.0, 150.0)))));
}

DROP_TEST_MAIN(TestDropHandlersScreen)
#include "tst_drophandlers_x.moc"
