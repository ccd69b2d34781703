#include "app/UserDefault.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/actors/MovePicker.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <memory>

namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Whether a pixel of the column or its neighbours is red: the line is one device pixel wide and
// may be shared between two columns by antialiasing.
bool redAround(const QImage& image, int x, int y)
{
    for (int dx = -2; dx <= 2; ++dx) {
        const QColor pixel = image.pixelColor(x + dx, y);
        if (pixel.red() >= 200 && pixel.green() <= 150 && pixel.blue() <= 150)
            return true;
    }
    return false;
}

ImageItem* addPhotoBox(Project* project, Sheet* sheet, const QString& photo, const QRectF& rect)
{
    auto* box = new ImageItem();
    box->init(rect.topLeft(), rect.size());
    sheet->currentLayer()->appendItem(box);
    box->setImageHash(photo);
    box->setImageSize(rect.size());
    return box;
}

} // namespace

// A box dragged next to another in a shown editor on a real X server: the snap line while the
// button is held, the box on the other box's edge after the release.
class TestGeometryChangerX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dragSnapsOntoTheOtherBoxEdge();
};

void TestGeometryChangerX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
}

void TestGeometryChangerX::dragSnapsOntoTheOtherBoxEdge()
{
    auto project = std::make_unique<Project>();
    QVERIFY(project->createFile(nullptr));
    project->setupCustomObservations();
    const QString green = project->dbFile()->addImage(pngBytes(Qt::green, QSize(50, 40)), DbFile::ImageTypeImage, QString());
    const QString blue = project->dbFile()->addImage(pngBytes(Qt::blue, QSize(40, 30)), DbFile::ImageTypeImage, QString());
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    ImageItem* box = addPhotoBox(project.get(), sheet, green, QRectF(60.0, 50.0, 50.0, 40.0));
    ImageItem* other = addPhotoBox(project.get(), sheet, blue, QRectF(200.0, 120.0, 40.0, 30.0));
    project->unlockUndoStack();

    QMainWindow window;
    auto* view = new DrawingView(project.get());
    window.setCentralWidget(view);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    window.resize(1100, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    GraphicsScene* scene = view->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();

    const auto boxView = [&](Item* item) {
        return qobject_cast<ItemGraphics*>(item->graphicsItem(scene)->toGraphicsObject());
    };
    ItemGraphics* sheetItem = boxView(box);
    QVERIFY(sheetItem);
    SheetGraphics* sheetView = sheetItem->sheetGraphics();
    const double scale = sheetView->deviceScale();
    const auto onScreen = [&](const QPointF& onSheet) { return view->mapFromScene(sheetView->mapToScene(onSheet)); };
    const auto grab = [&] { return view->viewport()->grab().toImage(); };

    // The photo is drawn once it is loaded.
    QTRY_VERIFY(near(grab().pixelColor(onScreen(QPointF(85.0, 70.0))), Qt::green));
    // A point of the other box's left edge line far from both boxes.
    const QPoint lineProbe = onScreen(QPointF(200.0, 20.0));
    QVERIFY(!redAround(grab(), lineProbe.x(), lineProbe.y()));

    // A filled box is moved by its move handle; a drag on the photo itself carries the photo away.
    sheetItem->setSelected(true);
    auto* mover = new MovePicker(sheetItem);
    scene->addItem(mover);
    mover->setPos(sheetView->mapToScene(QPointF(85.0, 70.0)));
    mover->setZValue(1.0e6);
    const QPoint down = onScreen(QPointF(85.0, 70.0));
    // 138.5 to the right: the left edge stops 1.5 before the other box's left edge.
    const QPoint target = view->mapFromScene(sheetView->mapToScene(QPointF(85.0, 70.0))
                                             + QPointF(138.5 * scale, 0.0));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, down);
    QTest::mouseMove(view->viewport(), down + QPoint(6, 0));
    QTest::mouseMove(view->viewport(), target);
    QApplication::processEvents();
    QVERIFY(box->isMoving());
    const QImage held = grab();
    QVERIFY2(redAround(held, lineProbe.x(), lineProbe.y()), "no snap line on the other box's edge");
    // The line is only on that edge, not where the pointer would have put the box.
    const QPoint unsnapped = onScreen(QPointF(198.5 - 4.0, 20.0));
    QVERIFY(!redAround(held, unsnapped.x(), unsnapped.y()));

    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, target);
    QApplication::processEvents();
    QCOMPARE(box->pos(), QPointF(200.0, 50.0));
    const QImage after = grab();
    QVERIFY(!redAround(after, lineProbe.x(), lineProbe.y()));
    // The green photo now fills the model's rectangle, mapped to the view, and not the old place.
    const QRect shown = QRect(onScreen(QPointF(200.0, 50.0)), onScreen(QPointF(250.0, 90.0)));
    QVERIFY(near(after.pixelColor(shown.left() + 3, shown.center().y()), Qt::green));
    QVERIFY(near(after.pixelColor(shown.right() - 3, shown.top() + 3), Qt::green));
    QVERIFY(!near(after.pixelColor(shown.left() - 4, shown.center().y()), Qt::green));
    const QPoint oldPlace = onScreen(QPointF(70.0, 60.0));
    QVERIFY(!near(after.pixelColor(oldPlace), Qt::green));
    QCOMPARE(other->pos(), QPointF(200.0, 120.0));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Containers record the program's name and version.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestGeometryChangerX test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_geometrychanger_x.moc"
