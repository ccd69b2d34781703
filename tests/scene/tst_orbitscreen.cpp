/*
 * Compares what a real window shows of a sheet before and during the animation state. A project
 * with one blue box is shown in sheet mode and its viewport grabbed, then the state is switched on
 * and the viewport grabbed again. The two images must nearly match although the live sheet
 * graphics are hidden. Hovering is tested last, because it moves the pointer and would alter the
 * grabs.
 */
#include "app/UserDefault.h"
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/AnimationActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// A filled box that follows the hover like the real box views.
class FilledGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->fillRect(boundingRect(), QColor(30, 120, 200));
    }
};

class FilledItem : public Item
{
public:
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new FilledGraphics(this, scene, nullptr);
    }
};

// Pixels further apart than a little antialiasing, on a grid over the whole grab.
int differingPixels(const QImage& a, const QImage& b)
{
    // Every second pixel in both directions is sampled, so a 1100 by 900 image gives 550 * 450 =
    // 247500 samples. Image b is read at a's coordinates and must be at least as large; the caller
    // compares the sizes first.
    int differing = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > 24 || qAbs(p.green() - q.green()) > 24 || qAbs(p.blue() - q.blue()) > 24)
                ++differing;
        }
    }
    return differing;
}

} // namespace

// The snapshot that stands in for the sheet while the editor animates, on a real X server.
class TestOrbitScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void snapshotStandsInForTheSheet();
};

void TestOrbitScreen::initTestCase()
{
    // A skip in initTestCase skips the test functions of the class too.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestOrbitScreen::snapshotStandsInForTheSheet()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    auto* box = new FilledItem();
    box->init(QPointF(100.0, 80.0), QSizeF(160.0, 110.0));
    sheet->currentLayer()->appendItem(box);
    project->unlockUndoStack();
    ApplicationClipboard::instance()->setAnimationIsRunning(false);

    // Declared after the project, so the view is destroyed first, while the project it was given
    // still exists.
    DrawingView view(project.get());
    GraphicsScene* scene = view.graphicsScene();
    view.resize(1100, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    scene->setDisplayMode(DisplayModeSheet, true);
    QApplication::processEvents();
    auto* boxView = dynamic_cast<FilledGraphics*>(box->graphicsItem(scene));
    QVERIFY(boxView && boxView->isVisible());
    SheetOrbit* orbit = scene->orbit(sheet);
    const QPoint onBox = view.mapFromScene(boxView->mapToScene(boxView->boundingRect().center()));
    const QPoint offSheet(5, 5);
    // The pointer is parked away from the box, so that no hover effect enters the first grab.
    QTest::mouseMove(view.viewport(), offSheet);
    QApplication::processEvents();
    const QImage before = view.viewport()->grab().toImage();
    QCOMPARE(before.pixelColor(onBox), QColor(30, 120, 200));

    view.setAnimationState(true, false);
    QVERIFY(orbit->animationActor()->isVisible());
    QVERIFY(!orbit->sheetGraphics()->isVisible());
    QApplication::processEvents();
    const QImage during = view.viewport()->grab().toImage();
    QCOMPARE(during.size(), before.size());
    // The snapshot is drawn stretched into the sheet: at most its edges differ a little.
    const int differing = differingPixels(before, during);
    // The limit grows with the width only: a grab 1100 pixels wide may differ in fewer than 2200
    // samples.
    QVERIFY2(differing < before.width() * 2, qPrintable(QString::number(differing)));
    QVERIFY(qAbs(during.pixelColor(onBox).blue() - 200) < 10);

    // The live box is gone while its picture is shown: the mouse finds nothing to hover.
    QTest::mouseMove(view.viewport(), onBox);
    // A fixed wait, because a polling check for no hover would pass at once, before a late event
    // could arrive.
    QTest::qWait(100);
    QVERIFY(!boxView->isHovering());

    view.setAnimationState(false, false);
    QVERIFY(boxView->isVisible());
    // The pointer already rests on the box, so it leaves first and the second move is a real
    // change of position.
    QTest::mouseMove(view.viewport(), offSheet);
    QTest::mouseMove(view.viewport(), onBox);
    QTRY_VERIFY(boxView->isHovering());
}

QTEST_MAIN(TestOrbitScreen)
#include "tst_orbitscreen.moc"
