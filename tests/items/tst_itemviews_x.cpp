/*
 * Builds a project with one red box on a double-page sheet, shows it in a drawing view and drags
 * the box with synthetic mouse events. The result is checked three ways: the scene geometry of the
 * graphics item, the name of the top undo step, and colours sampled from grabbed viewport pixels.
 * The model is filled first, then the view is shown and exposed, and only then are positions
 * mapped, since the mapping depends on the final size and display mode.
 */
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/styles/DefaultItemStyle.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

const QColor kViewBackground(0x71, 0x71, 0x71);

// Compares each channel with a tolerance of 3 and ignores alpha. Against the background's 0x71,
// which is 113, values from 110 to 116 pass.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

// A box dragged with the mouse in a shown editor on a real X server.
class TestItemViewsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dragMovesTheBox();
};

void TestItemViewsX::initTestCase()
{
    // A skip in initTestCase() skips the whole class, so no test runs on another platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestItemViewsX::dragMovesTheBox()
{
    auto project = std::make_unique<Project>();
    project->setupCustomObservations();
    project->lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
    project->appendSheets({sheet});
    project->setCurrentSheet(sheet);
    auto* image = new ImageItem();
    image->init(QPointF(100.0, 100.0), QSizeF(80.0, 60.0));
    sheet->currentLayer()->appendItem(image);
    qobject_cast<DefaultItemStyle*>(image->itemStyle())->setFillColor(Qt::red);
    project->unlockUndoStack();

    // Declared after the project, so the view is destroyed first, while the model it shows still
    // exists.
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
    auto* box = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(box);
    QVERIFY(box->scene() == scene);
    QVERIFY(box->isVisible());
    box->setSelected(true);
    QApplication::processEvents();

    const QRectF before = box->mapRectToScene(box->boundingRect());
    // Off the centre, where the selection frame's move handle sits: this drags the box itself.
    const QPoint start = view.mapFromScene(before.center() - QPointF(before.width() / 4.0, 0.0));
    QImage shown = view.viewport()->grab().toImage();
    // Proves that the press will land on painted box, so the red found after the drag means
    // something.
    QVERIFY(near(shown.pixelColor(start), Qt::red));

    const QPoint offset(120, 60);
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // Six equal moves of (20, 10) pixels add up to the full offset of (120, 60).
    for (int step = 1; step <= 6; ++step) {
        QMouseEvent move(QEvent::MouseMove, QPointF(start + offset * step / 6), viewport->mapToGlobal(QPointF(start + offset * step / 6)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QVERIFY(image->isMoving());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + offset);
    QVERIFY(!image->isMoving());
    QApplication::processEvents();

    // Both ends go through the same view mapping, so zoom and scroll position drop out and only
    // the drag distance in scene units remains.
    const QPointF expected = view.mapToScene(start + offset) - view.mapToScene(start);
    const QRectF after = box->mapRectToScene(box->boundingRect());
    QVERIFY(qAbs(after.center().x() - (before.center().x() + expected.x())) < 1.0);
    QVERIFY(qAbs(after.center().y() - (before.center().y() + expected.y())) < 1.0);
    QCOMPARE(project->undoStack()->undoText(), QStringLiteral("item moved"));

    shown = view.viewport()->grab().toImage();
    QVERIFY(near(shown.pixelColor(start + offset), Qt::red));
    // The old place shows the sheet again, not the box.
    const QPoint oldCorner = view.mapFromScene(before.topLeft() + QPointF(2.0, 2.0));
    // The box went 120 pixels right and 60 down, so a point 2 units inside its old top-left corner
    // is uncovered.
    QVERIFY(!near(shown.pixelColor(oldCorner), Qt::red));
    QVERIFY(near(shown.pixelColor(3, 3), kViewBackground));
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

QTEST_MAIN(TestItemViewsX)
#include "tst_itemviews_x.moc"
