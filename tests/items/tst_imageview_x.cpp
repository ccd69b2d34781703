/*
 * Drags a picture inside its frame in a shown DrawingView and checks the result twice: in the
 * ImageItem's stored image position and in pixels grabbed from the viewport. The test sets up the
 * project and the box first, then shows the view, waits for the picture to be painted, switches
 * the box to editing and sends a press, six moves and a release. Box coordinates reach the screen
 * through one mapping helper, so the samples follow whatever zoom the view has chosen. The waits
 * matter, because a grab made before the picture has loaded would show an empty box.
 */
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

#include <memory>

namespace {

// Compares the three colour channels separately and ignores alpha. The wide default tolerance
// leaves room for scaling and smoothing of the picture on screen.
bool near(const QColor& a, const QColor& b, int tolerance = 16)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Red under the veil of 50 percent grey.
const QColor kVeiledRed(191, 64, 64);

} // namespace

// A picture moved inside its frame with the mouse in a shown editor on a real X server.
class TestImageViewX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void contentEditMovesThePicture();
};

void TestImageViewX::initTestCase()
{
    // A skip in initTestCase makes Qt Test skip the test functions of the class as well, so the
    // drag is not attempted on another platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestImageViewX::cleanupTestCase()
{
    // Jobs still running in the global pool are waited for here, before main destroys the
    // application object.
    QThreadPool::globalInstance()->waitForDone();
}

void TestImageViewX::contentEditMovesThePicture()
{
    auto project = std::make_unique<Project>();
    QVERIFY(project->createFile(nullptr));
    project->setupCustomObservations();
    const QString id = project->dbFile()->addImage(halvesPng(QSize(320, 160)), DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    auto* image = new ImageItem();
    image->init(QPointF(200.0, 100.0), QSizeF(80.0, 60.0));
    sheet->currentLayer()->appendItem(image);
    image->setImageHash(id);
    // The frame shows the middle of the picture; the red-blue border at the frame's centre.
    image->setImageSize(QSizeF(160.0, 80.0));
    // The frame is 80 x 60 and the picture 160 x 80, so the frame shows picture columns 40 to 120
    // and rows 10 to 70. The border at picture column 80 lands at box x = 80 - 40 = 40, the
    // frame's centre.
    image->setImagePos(QPointF(-40.0, -10.0));
    project->unlockUndoStack();

    DrawingView view(project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    GraphicsScene* scene = view.graphicsScene();
    view.resize(1100, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene->setDisplayMode(DisplayModeSheet, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();

    QGraphicsItem* graphics = image->graphicsItem(scene);
    auto* box = graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(box && box->isVisible());
    // Goes from box to scene to viewport pixel and rounds to whole pixels. It must be called again
    // after any change of view or box, as nothing is cached.
    const auto onScreen = [&](const QPointF& inBox) { return view.mapFromScene(box->mapToScene(inBox)); };
    const auto grab = [&] { return view.viewport()->grab().toImage(); };

    // The picture arrives in the background.
    QVERIFY(QTest::qWaitFor([&] { return near(grab().pixelColor(onScreen(QPointF(20, 30))), Qt::red); }, 20000));
    QImage shown = grab();
    QVERIFY(near(shown.pixelColor(onScreen(QPointF(50, 30))), Qt::blue));
    // Outside the frame nothing of the picture shows yet.
    QVERIFY(!near(shown.pixelColor(onScreen(QPointF(-20, 30))), Qt::red, 60));

    box->setSelected(true);
    box->setEditing(true);
    QVERIFY(image->isEditing());
    QApplication::processEvents();
    QTest::qWait(50);
    shown = grab();
    // The part of the picture beyond the frame shows greyed out.
    const QColor veiled = shown.pixelColor(onScreen(QPointF(-20, 30)));
    QVERIFY2(near(veiled, kVeiledRed, 20), qPrintable(veiled.name()));
    QVERIFY(near(shown.pixelColor(onScreen(QPointF(20, 30))), Qt::red));

    const QPoint start = onScreen(QPointF(40, 30));
    const QPoint end = onScreen(QPointF(60, 30));
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step) {
        // The six points are evenly spaced between start and end, the last one being end itself,
        // so the release adds no further distance.
        const QPointF at = QPointF(start) + QPointF(end - start) * step / 6.0;
        // A move has no button of its own but carries the held left button, which is what marks it
        // as part of a drag.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    QApplication::processEvents();

    // Start and end were rounded to pixels, so the distance is measured back from them and comes
    // out near 20, not exactly 20. The expected position, about -40 + 20 = -20, is built from this
    // measured value.
    const double moved = box->mapFromScene(view.mapToScene(end)).x() - box->mapFromScene(view.mapToScene(start)).x();
    QVERIFY(moved > 15.0);
    QVERIFY2(qAbs(image->imagePos().x() - (-40.0 + moved)) < 0.5, qPrintable(QString::number(image->imagePos().x())));
    QCOMPARE(image->imagePos().y(), -10.0);
    // Only the picture moves: the box keeps its place, and the purely horizontal drag leaves the
    // picture's y as it was.
    QCOMPARE(image->pos(), QPointF(200.0, 100.0));
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("item part moved"));

    // The border moved right with the pointer: where blue showed, red shows now.
    QVERIFY(QTest::qWaitFor([&] { return near(grab().pixelColor(onScreen(QPointF(50, 30))), Qt::red); }, 5000));
    shown = grab();
    // The border now lies at 40 + moved. Ten units further, at about x = 70, is still inside the
    // 80 wide frame and must be blue.
    QVERIFY(near(shown.pixelColor(onScreen(QPointF(40.0 + moved + 10.0, 30))), Qt::blue));

    box->setEditing(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The names are set before the test object exists, because Qt uses them to find default
    // settings and data locations.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestImageViewX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imageview_x.moc"
