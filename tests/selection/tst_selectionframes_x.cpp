/*
 * Presses, moves and releases the mouse over the viewport of a shown editor and checks what that
 * does to a selected box, its frame and the undo stack. Each drag test builds its own
 * SelectionFixture, adds an 80 by 40 box at (60, 50) and selects it alone. It then takes a handle
 * from the frame and drags it from its onScreen position, so distances are in screen pixels while
 * the box is measured in its own units. initTestCase has to run first: it skips the whole class on
 * a platform other than xcb and turns the magnet off.
 */
#include "app/UserDefault.h"
#include "view/actors/RectPointPicker.h"
#include "view/actors/RotationIndicatorGraphics.h"
#include "view/actors/RotationPicker.h"
#include "view/actors/SelectionRect.h"

#include "SelectionFixture.h"

#include <QTest>

namespace {

// A colour of (60, 130, 220) passes: blue is 160 above red and green is above red. White and greys
// fail, as their blue minus red is 0.
bool isFrameBlue(const QColor& c)
{
    // The one-pixel line may be shared between two pixels and mixed with what lies below.
    return c.blue() > 180 && c.blue() - c.red() > 60 && c.green() > c.red();
}

// Whether a frame-blue pixel lies within two pixels of the point.
bool frameNear(const QImage& image, const QPoint& at)
{
    // The 5 by 5 window absorbs rounding in the mapped point. Past the image's border pixelColor
    // gives an invalid colour whose parts are 0, which fails the test for blue.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            if (isFrameBlue(image.pixelColor(at + QPoint(dx, dy))))
                return true;
        }
    }
    return false;
}

// Returns null when no picker has the id. The type is compared too, so a picker that reports
// another type is passed over even if it carries the same id.
RectPointPicker* handleAt(SelectionRect* frame, unsigned pointId)
{
    for (RectPointPicker* picker : frame->rectPickers()) {
        if (picker->pointId() == pointId && picker->type() == RectPointPicker::Type)
            return picker;
    }
    return nullptr;
}

// A drag of 60 pixels moves to 15, 30 and 60 before the release. QTest::mouseMove takes no
// modifiers, so mouseEvent is what carries Shift through the moves.
void drag(QWidget* viewport, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, from);
    for (const QPoint& at : {from + (to - from) / 4, from + (to - from) / 2, to})
        QTest::mouseEvent(QTest::MouseMove, viewport, Qt::NoButton, modifiers, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, to);
    QApplication::processEvents();
}

} // namespace

// Drags on the handles of a selected box in a shown editor on a real X server.
class TestSelectionFramesX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rightMiddleHandleWidensInOneStep();
    void shiftCornerKeepsTheRatio();
    void rotationHandleTurnsInOneStep();
};

void TestSelectionFramesX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::setMagnetMode(DataTypes::MagnetOff);
}

void TestSelectionFramesX::rightMiddleHandleWidensInOneStep()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    SelectionRect* frame = shown.selectAlone(box);
    ItemGraphics* boxView = shown.viewOf(box);
    QVERIFY(frame);
    RectPointPicker* right = handleAt(frame, 20u);
    QVERIFY(right && right->isVisible());
    const double scale = boxView->sheetGraphics()->deviceScale();
    // Adding and selecting may already have filled the stack, so the drag is judged by the
    // difference.
    const int steps = shown.undo()->count();

    const QPoint from = shown.onScreen(right);
    QCOMPARE(from, shown.onScreen(boxView, QPointF(80.0, 20.0)));
    drag(shown.viewport(), from, from + QPoint(60, 0));

    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item resized"));
    // At a scale of 1.5 the 60 pixels are 40 units, which makes the width 120. The tolerance is
    // one screen pixel in box units.
    QVERIFY(qAbs(box->size().width() - (80.0 + 60.0 / scale)) < 1.0 / scale + 1e-6);
    QCOMPARE(box->size().height(), 40.0);
    QCOMPARE(box->pos(), QPointF(60.0, 50.0));

    // The handles moved with the new width, and the frame is drawn there.
    const double width = box->size().width();
    QCOMPARE(right->pos(), QPointF(width, 20.0));
    QCOMPARE(handleAt(frame, 6u)->pos(), QPointF(width, 0.0));
    const QImage image = shown.viewport()->grab().toImage();
    const double ratio = image.devicePixelRatio();
    // The grabbed image has devicePixelRatio times as many pixels as the widget: at a ratio of 2,
    // the point (100, 40) is pixel (200, 80).
    const auto pixel = [&](const QPointF& inBox) {
        return (QPointF(shown.onScreen(boxView, inBox)) * ratio).toPoint();
    };
    // Height 30 lies between the handle at 20 and the corner at 40, and a quarter of the width
    // avoids the top edge's middle, so a handle's own paint is not taken for the frame.
    QVERIFY2(frameNear(image, pixel(QPointF(width, 30.0))), "no frame on the new right edge");
    QVERIFY(frameNear(image, pixel(QPointF(width / 4.0, 0.0))));
    QVERIFY(!frameNear(image, pixel(QPointF(80.0, 30.0))));
}

void TestSelectionFramesX::shiftCornerKeepsTheRatio()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    SelectionRect* frame = shown.selectAlone(box);
    QVERIFY(frame);
    RectPointPicker* corner = handleAt(frame, 12u);
    QVERIFY(corner);
    const QPoint from = shown.onScreen(corner);
    drag(shown.viewport(), from, from + QPoint(80, 10), Qt::ShiftModifier);
    // The growth check matters because an untouched box has a ratio of 2 as well. Without the
    // ratio kept, a scale of 1 would give 160 by 50, a ratio of 3.2.
    QVERIFY(box->size().width() > 85.0);
    QVERIFY(qAbs(box->size().width() / box->size().height() - 2.0) < 0.05);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item resized"));
}

void TestSelectionFramesX::rotationHandleTurnsInOneStep()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    SelectionRect* frame = shown.selectAlone(box);
    ItemGraphics* boxView = shown.viewOf(box);
    QVERIFY(frame && frame->rotationPicker());
    const int steps = shown.undo()->count();
    const QPoint from = shown.onScreen(frame->rotationPicker());
    // 20 pixels above the top edge's middle, whatever the zoom.
    QVERIFY(qAbs(shown.onScreen(boxView, QPointF(40.0, 0.0)).y() - from.y() - 20) <= 1);
    const QPoint centre = shown.onScreen(boxView, QPointF(40.0, 20.0));
    // A quarter turn clockwise: the pointer goes to the right of the centre.
    drag(shown.viewport(), from, centre + QPoint(120, 0));

    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item rotated"));
    // Either sign is accepted and half of the quarter turn is enough; what counts besides is that
    // the frame follows and the rotating state ends with the release.
    QVERIFY(qAbs(box->rotation()) > 45.0);
    QCOMPARE(frame->rotation(), box->rotation());
    QVERIFY(!box->isRotating());
    QVERIFY(!frame->rotationIndicator()->isVisible());
}

QTEST_MAIN(TestSelectionFramesX)
#include "tst_selectionframes_x.moc"
