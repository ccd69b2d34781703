/*
 * Runs the clear badge through real windowing: a stored green picture fills a box, the mouse
 * hovers over it and clicks the badge, and grabbed screen pixels show what the user would see.
 * Because loading, hovering and repainting take time, most steps poll with a time limit before the
 * next one starts. The order matters, as the badge can be found only after the hover and its place
 * is needed for the click.
 */
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ClearContentButton.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Alpha is left out, since these pixels come from window grabs. In negated checks a larger
// tolerance is the stricter one: with 40, at least one channel has to differ by more than 40.
bool near(const QColor& a, const QColor& b, int tolerance = 16)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

const QColor kBadgeRed(0xD7, 0x2F, 0x0F);

} // namespace

// The clear-content badge of a filled box, hovered and clicked in a shown editor on a real X server.
class TestGroupViewsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clearContentBadgeEmptiesTheBox();
};

void TestGroupViewsX::initTestCase()
{
    // A skip in initTestCase skips all test functions of the class, so other platforms report a
    // skip, not a failure.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestGroupViewsX::clearContentBadgeEmptiesTheBox()
{
    auto project = std::make_unique<Project>();
    QVERIFY(project->createFile(nullptr));
    project->setupCustomObservations();
    // The picture's 160 x 120 has the same 4:3 ratio as the 80 x 60 box, so it fills the box and
    // every probe inside it should be green.
    const QString id = project->dbFile()->addImage(halvesPng(QSize(160, 120), Qt::green, Qt::green),
                                                   DbFile::ImageTypeImage, QString());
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
    image->setImageSize(QSizeF(80.0, 60.0));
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
    // Maps box to scene to viewport pixels afresh on each call, so it follows the view's current
    // zoom and scrolling.
    const auto onScreen = [&](const QPointF& inBox) { return view.mapFromScene(box->mapToScene(inBox)); };
    const auto grab = [&] { return view.viewport()->grab().toImage(); };
    QVERIFY(QTest::qWaitFor([&] { return near(grab().pixelColor(onScreen(QPointF(40, 30))), Qt::green); }, 20000));

    QWidget* viewport = view.viewport();
    // Mouse events go to the viewport, the widget in which a QGraphicsView receives them.
    QTest::mouseMove(viewport, onScreen(QPointF(20, 40)));
    QVERIFY(QTest::qWaitFor([&] { return box->clearContentButton() != nullptr; }, 5000));
    ClearContentButton* button = box->clearContentButton();
    // Left of the cross, inside the round badge, in screen pixels.
    const QPoint onBadge = view.mapFromScene(button->scenePos()) + QPoint(4, 12);
    QVERIFY(QTest::qWaitFor([&] { return near(grab().pixelColor(onBadge), kBadgeRed); }, 5000));
    // Just left of the badge the picture shows.
    QVERIFY(near(grab().pixelColor(onBadge + QPoint(-8, 0)), Qt::green));

    const int steps = project->undoStack()->count();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onBadge);
    QApplication::processEvents();
    QVERIFY(!image->hasContent());
    QCOMPARE(project->undoStack()->count(), steps + 1);
    QVERIFY(!box->clearContentButton());

    // The empty box shows its mark instead of the picture, and the badge is gone.
    QVERIFY(QTest::qWaitFor([&] { return !near(grab().pixelColor(onScreen(QPointF(40, 30))), Qt::green, 40); }, 5000));
    // One grab serves both checks, so they describe the same frame.
    const QImage shown = grab();
    QVERIFY(!near(shown.pixelColor(onBadge), kBadgeRed, 40));
    QVERIFY(!near(shown.pixelColor(onScreen(QPointF(10, 30))), Qt::green, 40));
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// The application's version is set before the test creates its project file.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestGroupViewsX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groupviews_x.moc"
