/*
 * Simulates mouse drags and key presses on boxes in a shown sheet view and checks the resulting
 * geometry, snap lines and undo steps. The fixture turns box or sheet coordinates into viewport
 * pixels, and the events then go through the view or the scene to the geometry changer that a box
 * has while it is being dragged. Expected values are worked out in the sheet's units, so scene
 * distances are divided by the device scale first. Each test builds its own sheet, but the magnet
 * settings are global and are reset before every run.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "edit/RectExtended.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "text/ShapePath.h"
#include "view/actors/ControlPointPicker.h"
#include "view/actors/MagnetActor.h"
#include "view/actors/RectPointPicker.h"
#include "view/actors/RotationPicker.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include "selection/SelectionFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// The selection tests' shown sheet, with the points a drag needs.
struct ShownSheet : SelectionFixture {
    // Scene units per sheet unit. Multiply a sheet displacement by it to get a scene displacement,
    // and divide a scene distance by it before comparing with the model.
    double deviceScale(Item* item) const { return viewOf(item)->sheetGraphics()->deviceScale(); }

    // Where a point of the box (its own coordinates) lies in the viewport.
    QPoint onScreen(Item* item, const QPointF& inBox) const
    {
        // mapFromScene() gives whole pixels, so the point can lie up to about half a pixel off the
        // requested one. Tests that need exact results map the pixel back to the scene instead of
        // reusing the input.
        return view->mapFromScene(viewOf(item)->mapToScene(inBox));
    }

    // The viewport point that moves a point of the box by a displacement given on the sheet.
    QPoint shifted(Item* item, const QPointF& inBox, const QPointF& sheetDisplacement) const
    {
        // Only the displacement needs the scale: mapToScene() already yields scene coordinates,
        // while the displacement is in sheet units. At a scale of 2, a displacement of 10 moves
        // the scene point by 20.
        const QPointF scenePoint = viewOf(item)->mapToScene(inBox) + sheetDisplacement * deviceScale(item);
        return view->mapFromScene(scenePoint);
    }

    // A handle stands over the box in the scene, as its selection frame places it.
    template <typename Handle, typename... Args>
    Handle* handle(Item* item, const QPointF& scenePos, Args... args)
    {
        // The box's view goes last in the constructor call, after the handle's own arguments. From
        // addItem() on the scene owns the handle, so the tests do not delete it.
        auto* made = new Handle(args..., viewOf(item));
        scene()->addItem(made);
        made->setPos(scenePos);
        // The handle overlaps the box, and the topmost item gets the press. Without the high z
        // value the press could reach the box and start a move instead of the handle's own drag.
        made->setZValue(1.0e6);
        return made;
    }

    // Null when the box's view has no orbit, so callers check the result before they read snap
    // lines.
    MagnetActor* magnetActor(Item* item) const
    {
        SheetOrbit* orbit = viewOf(item)->sheetOrbit();
        return orbit ? orbit->magnetActor() : nullptr;
    }

    void press(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, at);
    }
    void move(const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // QTest::mouseMove() has no parameter for modifiers, so the general mouseEvent() is used
        // to carry Shift through a drag.
        QTest::mouseEvent(QTest::MouseMove, viewport(), Qt::NoButton, modifiers, to);
    }
    void release(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, at);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // Sent straight to the scene, so the result does not depend on which window or widget has
        // the keyboard focus.
        QApplication::sendEvent(scene(), &event);
    }
};

// Compares each axis on its own, with the limit included: (0, 0) and (1, 1) are near at a
// tolerance of 1, although their distance is about 1.41.
bool near(const QPointF& a, const QPointF& b, double tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// The pointer position at which the rotation drag asks for the angle, seen from the centre.
QPointF pointerForAngle(const QPointF& center, double angle, double distance)
{
    // fromPolar() counts counterclockwise from three o'clock with y pointing down; this turns it
    // into clockwise from straight above. Angle 0 gives the polar angle 270 and p2 = (0,
    // distance), so the result lies above the centre. Angle 90 gives 180 and p2 = (-distance, 0),
    // so it lies to the right.
    return center - QLineF::fromPolar(distance, 270.0 - angle).p2();
}

} // namespace

// Drags on boxes and on their handles in a shown editor, read back from the model and its undo
// stack.
class TestGeometryChanger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void dragIsOneUndoStep();
    void escapeRestoresAndTheDragGoesOn();
    // QTest pairs a function with its _data twin by name and runs it once per row, so both must be
    // renamed together.
    void shiftMoveKeepsTheDominantAxis_data();
    void shiftMoveKeepsTheDominantAxis();
    void rotation_data();
    void rotation();
    void arrowKeysNudge_data();
    void arrowKeysNudge();
    void arrowKeyDuringResizeMovesThePointer_data();
    void arrowKeyDuringResizeMovesThePointer();
    void resizeHeldAtMinimumKeepsLastSnapLines();
    void moveSnapsToAnotherBoxEdge_data();
    void moveSnapsToAnotherBoxEdge();
    void keyboardNudgeNeverSnaps();
    void controlPointIsKeptInRange();
    void projectRemovalFinishesTheDrag();
    void boxDeletedDuringDrag();
};

// QTest calls this before every test function and every data row. Some tests switch snapping on,
// and without the reset that would leak into later tests, which expect unsnapped positions.
void TestGeometryChanger::init()
{
    UserDefault::setMagnetMode(DataTypes::MagnetOff);
    UserDefault::setUseMagnetism(true);
}

void TestGeometryChanger::dragIsOneUndoStep()
{
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    const int steps = shown.undo()->count();
    const QPointF start = box->pos();
    // The middle of the 50 by 40 box, away from its edges and corners.
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));

    shown.press(down);
    // A press alone must not count as moving; only the first pointer move starts the change.
    QVERIFY(!box->isMoving());
    shown.move(down + QPoint(15, 4));
    QVERIFY(box->isMoving());
    shown.move(down + QPoint(40, -10));
    const QPoint last = down + QPoint(60, 30);
    shown.move(last);
    QVERIFY(box->isMoving());
    shown.release(last);

    QVERIFY(!box->isMoving());
    const double scale = shown.deviceScale(box);
    // Both pixels are mapped back to the scene, so the expected displacement contains the same
    // pixel rounding as the drag itself. That is why a tolerance as small as 1e-6 holds.
    const QPointF moved = (shown.view->mapToScene(last) - shown.view->mapToScene(down)) / scale;
    QVERIFY2(near(box->pos(), start + moved, 1e-6), qPrintable(QStringLiteral("%1,%2").arg(box->pos().x()).arg(box->pos().y())));
    // Three pointer moves changed the position, yet the stack grows by one step, and a single undo
    // leads back to the position before the press.
    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item moved"));
    shown.undo()->undo();
    QCOMPARE(box->pos(), start);
}

// Escape during a drag puts the box back but does not end the drag: the same changer stays in
// place, and later moves still count from the original press.
void TestGeometryChanger::escapeRestoresAndTheDragGoesOn()
{
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    ItemGraphics* view = shown.viewOf(box);
    const int steps = shown.undo()->count();
    const QPointF start = box->pos();
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));

    shown.press(down);
    shown.move(down + QPoint(50, 50));
    QVERIFY(box->pos() != start);
    GeometryChanger* changer = view->geometryChanger();
    QVERIFY(changer);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes directly to the changer, whose return value tells that Escape was consumed.
    QVERIFY(changer->handleKeyPress(&escape));
    QCOMPARE(box->pos(), start);
    QCOMPARE(view->geometryChanger(), changer);

    const QPoint last = down + QPoint(-30, 20);
    shown.move(last);
    shown.release(last);
    // Measured from the press, not from the pointer position at Escape: the box must end (-30, 20)
    // pixels from its start, without any rest of the earlier (50, 50).
    const QPointF moved = (shown.view->mapToScene(last) - shown.view->mapToScene(down)) / shown.deviceScale(box);
    QVERIFY(near(box->pos(), start + moved, 1e-6));
    // The cancelled part leaves no step of its own, so one undo restores the start.
    QCOMPARE(shown.undo()->count(), steps + 1);
    shown.undo()->undo();
    QCOMPARE(box->pos(), start);
}

// "pointer" is the offset from the press in pixels, "kept" the part of it that Shift lets through.
// A tie goes to the vertical axis: (30, 30) keeps (0, 30), while one more pixel across, (31, 30),
// keeps (31, 0).
void TestGeometryChanger::shiftMoveKeepsTheDominantAxis_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("kept");
    QTest::newRow("equal differences go vertically") << QPoint(30, 30) << QPoint(0, 30);
    QTest::newRow("equal, the other way round") << QPoint(-24, 24) << QPoint(0, 24);
    QTest::newRow("wider than high") << QPoint(31, 30) << QPoint(31, 0);
    QTest::newRow("higher than wide") << QPoint(-10, -40) << QPoint(0, -40);
}

void TestGeometryChanger::shiftMoveKeepsTheDominantAxis()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, kept);
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(100.0, 80.0, 50.0, 40.0));
    const QPointF start = box->pos();
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));
    shown.press(down, Qt::ShiftModifier);
    // This first move is wider than high, while three of the rows end up vertical. They pass only
    // if the axis is chosen anew on each move rather than fixed by the first one.
    shown.move(down + QPoint(3, 1), Qt::ShiftModifier);
    shown.move(down + pointer, Qt::ShiftModifier);
    shown.release(down + pointer, Qt::ShiftModifier);
    const QPointF moved = (shown.view->mapToScene(down + kept) - shown.view->mapToScene(down)) / shown.deviceScale(box);
    QVERIFY(near(box->pos(), start + moved, 1e-6));
}

// With Shift the angle goes up to the next multiple of 45, not to the nearest: 46 becomes 90 and
// 300 becomes 315, while 135 is a multiple already and stays.
void TestGeometryChanger::rotation_data()
{
    QTest::addColumn<double>("pointerAngle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("rotation");
    QTest::newRow("46 with Shift") << 46.0 << true << 90.0;
    QTest::newRow("0 with Shift") << 0.0 << true << 0.0;
    QTest::newRow("straight above the centre") << 0.0 << false << 0.0;
    QTest::newRow("20 without Shift") << 20.0 << false << 20.0;
    QTest::newRow("135 with Shift stays") << 135.0 << true << 135.0;
    QTest::newRow("300 with Shift") << 300.0 << true << 315.0;
}

void TestGeometryChanger::rotation()
{
    QFETCH(double, pointerAngle);
    QFETCH(bool, shift);
    QFETCH(double, rotation);
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(100.0, 60.0, 60.0, 60.0));
    ItemGraphics* view = shown.viewOf(box);
    view->setSelected(true);
    const int steps = shown.undo()->count();
    // Taken before the drag, since the pointer target is laid out around this point.
    const QPointF center = view->mapToScene(view->boundingRect().center());
    // The handle stands 20 scene units above the middle of the top edge of the 60 by 60 box, so
    // the drag starts from straight above the centre.
    auto* rotator = shown.handle<RotationPicker>(box, view->mapToScene(QPointF(30.0, 0.0)) - QPointF(0.0, 20.0));
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    const QPoint down = shown.view->mapFromScene(rotator->scenePos());
    // The target is rounded to whole pixels; a distance of 200 keeps the angular error from that
    // small.
    const QPoint target = shown.view->mapFromScene(pointerForAngle(center, pointerAngle, 200.0));

    shown.press(down, modifiers);
    shown.move(target, modifiers);
    QVERIFY(box->isRotating());
    shown.release(target, modifiers);
    QCOMPARE(box->rotation(), rotation);
    QVERIFY(!box->isRotating());
    // In the rows that end at 0 the box is back at its initial angle, so nothing is asked of the
    // undo stack there.
    if (rotation != 0.0) {
        QCOMPARE(shown.undo()->count(), steps + 1);
        QCOMPARE(shown.undo()->undoText(), QStringLiteral("item rotated"));
    }
}

// One sheet unit per key press, ten with Shift. The y axis points down, so Up is negative.
void TestGeometryChanger::arrowKeysNudge_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("moved");
    QTest::newRow("left") << int(Qt::Key_Left) << false << QPointF(-1.0, 0.0);
    QTest::newRow("right") << int(Qt::Key_Right) << false << QPointF(1.0, 0.0);
    QTest::newRow("up") << int(Qt::Key_Up) << false << QPointF(0.0, -1.0);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QPointF(0.0, 1.0);
    QTest::newRow("right with Shift") << int(Qt::Key_Right) << true << QPointF(10.0, 0.0);
    QTest::newRow("up with Shift") << int(Qt::Key_Up) << true << QPointF(0.0, -10.0);
}

void TestGeometryChanger::arrowKeysNudge()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPointF, moved);
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(100.0, 80.0, 50.0, 40.0));
    shown.viewOf(box)->setSelected(true);
    // A zoom away from 1, so that a step that forgot the device scale shows.
    QVERIFY(qAbs(shown.deviceScale(box) - 1.0) > 0.1);
    const int steps = shown.undo()->count();
    const QPointF start = box->pos();

    shown.key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Step by step in the sheet's units: the device scale is taken out again on the way to the model.
    QVERIFY(near(box->pos(), start + moved, 1e-9));
    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item moved"));
    // A second press must not merge with the first: "right" goes from 100 to 101 to 102 and adds
    // two undo steps.
    shown.key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(near(box->pos(), start + 2.0 * moved, 1e-9));
    QCOMPARE(shown.undo()->count(), steps + 2);
    // A nudge is complete within its key press, so no changer may be left on the box.
    QVERIFY(!shown.viewOf(box)->geometryChanger());
}

// The rows give only a direction: Shift does not lengthen the step here, unlike the nudge of a
// resting box.
void TestGeometryChanger::arrowKeyDuringResizeMovesThePointer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("direction");
    QTest::newRow("right") << int(Qt::Key_Right) << false << QPointF(1.0, 0.0);
    QTest::newRow("right with Shift") << int(Qt::Key_Right) << true << QPointF(1.0, 0.0);
    QTest::newRow("up with Shift") << int(Qt::Key_Up) << true << QPointF(0.0, -1.0);
    QTest::newRow("down") << int(Qt::Key_Down) << false << QPointF(0.0, 1.0);
}

void TestGeometryChanger::arrowKeyDuringResizeMovesThePointer()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QPointF, direction);
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(100.0, 80.0, 50.0, 40.0));
    ItemGraphics* view = shown.viewOf(box);
    view->setSelected(true);
    // Placed on the bottom right corner of the 50 by 40 box.
    auto* corner = shown.handle<RectPointPicker>(box, view->mapToScene(QPointF(50.0, 40.0)), 12u);
    const QPoint down = shown.view->mapFromScene(corner->scenePos());
    shown.press(down);
    shown.move(down + QPoint(20, 10));
    GeometryChanger* changer = view->geometryChanger();
    QVERIFY(changer);
    QCOMPARE(changer->action(), int(GeometryChangeResize));
    const QPointF before = changer->currentScenePos();

    QKeyEvent event(QEvent::KeyPress, key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Unlike Escape, the arrow key is reported as not consumed, although the changer has moved its
    // pointer position.
    QVERIFY(!changer->handleKeyPress(&event));
    // currentScenePos() is in scene coordinates, so a step of one sheet unit shows up as one
    // device scale.
    QVERIFY(near(changer->currentScenePos(), before + direction * shown.deviceScale(box), 1e-9));
    shown.release(down + QPoint(20, 10));
}

void TestGeometryChanger::resizeHeldAtMinimumKeepsLastSnapLines()
{
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    ItemGraphics* view = shown.viewOf(box);
    view->setSelected(true);
    MagnetActor* actor = shown.magnetActor(box);
    QVERIFY(actor);
    auto* corner = shown.handle<RectPointPicker>(box, view->mapToScene(QPointF(50.0, 40.0)), 12u);
    const QPoint down = shown.view->mapFromScene(corner->scenePos());

    // The right edge ends 1.2 short of the sheet's centre line and snaps onto it.
    shown.press(down);
    // The right edge starts at 60 + 50 = 110 and would come to 148.8. Snapping takes it to 150,
    // which makes the width 150 - 60 = 90; the height has nothing to snap to.
    const QPoint nearCentre = shown.shifted(box, QPointF(50.0, 40.0), QPointF(38.8, 0.0));
    shown.move(nearCentre);
    // The corner follows the pointer, which stands on whole pixels; the snapped side is exact.
    const double pixel = 1.0 / shown.deviceScale(box);
    QCOMPARE(box->pos(), QPointF(60.0, 50.0));
    QCOMPARE(box->size().width(), 90.0);
    QVERIFY(qAbs(box->size().height() - 40.0) <= pixel);
    // Kept as a copy, so that it can be compared with the actor's list after the next move.
    const QList<QLineF> snapped = actor->snapLines();
    QCOMPARE(snapped.size(), 1);
    QCOMPARE(snapped.first().x1(), 150.0);
    QCOMPARE(snapped.first().x2(), 150.0);

    // Far beyond the opposite corner the minimum size holds; the lines of the last step stay.
    const QPoint beyond = shown.shifted(box, QPointF(50.0, 40.0), QPointF(-80.0, -70.0));
    shown.move(beyond);
    QCOMPARE(box->size(), QSizeF(ApplicationDefault::itemMinimumWidth(), ApplicationDefault::itemMinimumHeight()));
    QCOMPARE(box->pos(), QPointF(60.0, 50.0));
    QCOMPARE(actor->snapLines(), snapped);
    shown.release(beyond);
    // Snap lines belong to the running drag and go with the release.
    QVERIFY(actor->snapLines().isEmpty());
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item resized"));
}

// "left" is where the left edge ends: 60 + 138.5 = 198.5 without the magnet, pulled on to 200 with
// it.
void TestGeometryChanger::moveSnapsToAnotherBoxEdge_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("left");
    QTest::newRow("snap to all") << int(DataTypes::MagnetSnapToAll) << 200.0;
    QTest::newRow("off") << int(DataTypes::MagnetOff) << 198.5;
}

void TestGeometryChanger::moveSnapsToAnotherBoxEdge()
{
    QFETCH(int, mode);
    QFETCH(double, left);
    UserDefault::setMagnetMode(DataTypes::MagnetMode(mode));
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    ImageItem* other = shown.add(QRectF(200.0, 120.0, 40.0, 30.0));
    MagnetActor* actor = shown.magnetActor(box);
    QVERIFY(actor);
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));
    // The left edge comes to 1.5 before the other box's left edge; nothing else is in range.
    const QPoint target = shown.shifted(box, QPointF(25.0, 20.0), QPointF(138.5, 0.0));

    shown.press(down);
    shown.move(down + QPoint(5, 0));
    shown.move(target);
    // Read while the button is still down, because the release clears the lines in either mode.
    if (mode == DataTypes::MagnetSnapToAll) {
        QCOMPARE(actor->snapLines().size(), 1);
        QCOMPARE(actor->snapLines().first().x1(), other->pos().x());
    } else {
        QVERIFY(actor->snapLines().isEmpty());
    }
    shown.release(target);
    QVERIFY(actor->snapLines().isEmpty());
    // The pointer moves in whole pixels: unsnapped, the box lands within a pixel.
    const double pixel = 1.0 / shown.deviceScale(box);
    if (mode == DataTypes::MagnetSnapToAll)
        QCOMPARE(box->pos(), QPointF(left, 50.0));
    else
        QVERIFY(near(box->pos(), QPointF(left, 50.0), pixel));
    QCOMPARE(other->pos(), QPointF(200.0, 120.0));
}

void TestGeometryChanger::keyboardNudgeNeverSnaps()
{
    UserDefault::setMagnetMode(DataTypes::MagnetSnapToAll);
    ShownSheet shown;
    QVERIFY(shown.show());
    // One step to the right brings the left edge to 199.5, only 0.5 from the other box's edge at
    // 200. A drag snaps from 1.5 away, so a nudge that used the magnet would show here.
    ImageItem* box = shown.add(QRectF(198.5, 50.0, 50.0, 40.0));
    shown.add(QRectF(200.0, 120.0, 40.0, 30.0));
    shown.viewOf(box)->setSelected(true);
    shown.key(Qt::Key_Right);
    QVERIFY(near(box->pos(), QPointF(199.5, 50.0), 1e-9));
    shown.key(Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(near(box->pos(), QPointF(189.5, 50.0), 1e-9));
    QVERIFY(shown.magnetActor(box)->snapLines().isEmpty());
}

void TestGeometryChanger::controlPointIsKeptInRange()
{
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    // The shape is set up under the lock, and the stack is unlocked again before the drag so that
    // the drag can record its step.
    shown.project->lockUndoStack();
    box->itemStyle()->setShapePath(ShapePath::create(QStringLiteral("basic_01.svg")));
    shown.project->unlockUndoStack();
    ShapePath* shape = box->itemStyle()->shapePath();
    QVERIFY(shape);
    // first() must not be called on an empty list, so this check guards the calls below.
    QVERIFY(!shape->absolutControlPoints().isEmpty());
    ItemGraphics* view = shown.viewOf(box);
    view->setSelected(true);
    const int steps = shown.undo()->count();
    auto* point = shown.handle<ControlPointPicker>(box, view->mapToScene(shape->absolutControlPoints().first()), 0u);
    const QPoint down = shown.view->mapFromScene(point->scenePos());
    // Far to the right and below: the rounding radius stops at half the shorter side, on the top edge.
    const QPoint target = shown.onScreen(box, QPointF(70.0, 30.0));

    shown.press(down);
    shown.move(target);
    shown.release(target);
    const QPointF placed = shape->absolutControlPoints().first();
    QVERIFY2(near(placed, QPointF(20.0, 0.0), 1e-6), qPrintable(QStringLiteral("%1,%2").arg(placed.x()).arg(placed.y())));
    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item shape changed"));
    shown.undo()->undo();
    QVERIFY(shape->absolutControlPoints().first() != placed);
}

// When its project is about to be removed, a running drag is finished, not cancelled: the box
// stays where it was dragged and the move becomes one undo step.
void TestGeometryChanger::projectRemovalFinishesTheDrag()
{
    DocumentManager* manager = DocumentManager::instance();
    ShownSheet shown;
    // Never shown; only its project is needed, as the argument of a signal that must not touch
    // this drag.
    ShownSheet other;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    ItemGraphics* view = shown.viewOf(box);
    const int steps = shown.undo()->count();
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));
    shown.press(down);
    shown.move(down + QPoint(30, 0));
    QVERIFY(view->geometryChanger());

    // Another project going leaves the drag running.
    Q_EMIT manager->willRemoveProject(other.project.get());
    QVERIFY(view->geometryChanger());
    QVERIFY(box->isMoving());

    const QPointF moved = box->pos();
    // Only the signal is emitted and the project stays alive, so its state and undo stack can
    // still be read below.
    Q_EMIT manager->willRemoveProject(shown.project.get());
    QVERIFY(!view->geometryChanger());
    QVERIFY(!shown.scene()->geometryChangeItemGraphics());
    QVERIFY(!box->isMoving());
    QVERIFY(!shown.project->isChanging());
    QCOMPARE(box->pos(), moved);
    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item moved"));
    // The late release finds no drag to finish and must not add a second step.
    shown.release(down + QPoint(30, 0));
    QCOMPARE(shown.undo()->count(), steps + 1);
}

// A box may go away in the middle of its drag. The later mouse events must cope with that, and the
// project must not stay in its changing state.
void TestGeometryChanger::boxDeletedDuringDrag()
{
    ShownSheet shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 50.0, 40.0));
    ImageItem* other = shown.add(QRectF(200.0, 120.0, 40.0, 30.0));
    const QPoint down = shown.onScreen(box, QPointF(25.0, 20.0));
    shown.press(down);
    shown.move(down + QPoint(30, 0));
    QVERIFY(shown.project->isChanging());

    // From here on neither the box nor its view may be used, so the pointer positions are derived
    // from the point computed before the press.
    delete box;
    shown.move(down + QPoint(60, 10));
    shown.release(down + QPoint(60, 10));
    // The change was closed on the project: its setters record undo steps again.
    QVERIFY(!shown.project->isChanging());
    // Counted after the release, so the check covers just the setter on the remaining box.
    const int steps = shown.undo()->count();
    other->setPos(QPointF(190.0, 120.0));
    QCOMPARE(shown.undo()->count(), steps + 1);
}

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so the moc output has to be included below it.
QTEST_MAIN(TestGeometryChanger)
#include "tst_geometrychanger.moc"
