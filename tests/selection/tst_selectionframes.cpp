/*
 * Checks the frames around selected boxes: the handles, tool strip and popover that belong to
 * them, the cursors over the handles, and when frames hide or disappear. Tests set up a
 * SelectionFixture, change the model or the selection and read the result back from the selection
 * actor; a few build a frame or a handle directly to look at it alone. Some changes reach the
 * frames at once and others through queued notifications, so events are processed where a check
 * depends on the latter. Frames and views can be destroyed by what a test does, and QPointers
 * watch them there.
 */
#include "app/UserDefault.h"
#include "edit/GeometryChanger.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/TextItem.h"
#include "model/project/ReferenceLine.h"
#include "model/styles/ItemStyle.h"
#include "text/ShapePath.h"
#include "view/actors/ControlPointPicker.h"
#include "view/actors/EditSelectionRect.h"
#include "view/actors/MovePicker.h"
#include "view/actors/RectPointPicker.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/actors/RotationIndicatorGraphics.h"
#include "view/actors/RotationPicker.h"
#include "view/actors/SelectionRect.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/panels/ImageItemPopoverWidget.h"
#include "widgets/workspace/ItemWidget.h"

#include "SelectionFixture.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <QToolButton>

namespace {

// The move handle is entered as 16 whatever its own point id is, so one list of numbers describes
// both the handles and their order.
QList<unsigned> pointIds(const SelectionRect* frame)
{
    QList<unsigned> ids;
    for (const RectPointPicker* picker : frame->rectPickers())
        ids.append(picker->type() == MovePicker::Type ? 16u : picker->pointId());
    return ids;
}

// A strip with one button, so that it has a size and counts as having content.
void giveButton(ItemWidget* strip)
{
    // Into the strip's own row: a second layout on the strip would never be installed.
    auto* button = new QToolButton(strip);
    button->setFixedSize(120, 30);
    strip->layout()->addWidget(button);
}

} // namespace

// Frames and their handles as the selection actor makes them for the selected boxes of a shown
// sheet; the drags themselves run on a real X server (tst_selectionframes_x).
class TestSelectionFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handlesFollowTheKindOfBox_data();
    void handlesFollowTheKindOfBox();
    void automaticLayoutLocksTheFrame();
    void controlPointHandlesFollowTheShape();
    void resizeCursorsTurnWithTheBox_data();
    void resizeCursorsTurnWithTheBox();
    void otherHandleCursors();
    void toolStripOnlyForTheFirstOfOneFrame();
    void toolStripIsClampedToTheViewport_data();
    void toolStripIsClampedToTheViewport();
    void editingShowsOneBlueFrame();
    void undoingTheEditedBoxRemovesTheBlueFrame();
    void deselectingDuringResizeKeepsOneUndoStep();
    void selectionChangeDeselectsReferenceLines();
    void overviewShowsNoFrames();
    void destroyedViewTakesItsFrame();
    void editedBackgroundShowsItsPopover();
};

void TestSelectionFrames::handlesFollowTheKindOfBox_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sizeHandles");
    QTest::addColumn<bool>("rotation");
    QTest::addColumn<bool>("popover");
    // Going down the table the frame loses its parts: a text box has no popover, an embossing text
    // cannot be turned either, and a spine text has no handles at all.
    QTest::newRow("image box") << "image" << true << true << true;
    QTest::newRow("text box") << "text" << true << true << false;
    QTest::newRow("embossing text") << "embossing" << true << false << false;
    QTest::newRow("spine text") << "spine" << false << false << false;
}

void TestSelectionFrames::handlesFollowTheKindOfBox()
{
    QFETCH(QString, kind);
    QFETCH(bool, sizeHandles);
    QFETCH(bool, rotation);
    QFETCH(bool, popover);
    SelectionFixture shown;
    QVERIFY(shown.show());
    const QRectF rect(60.0, 50.0, 80.0, 40.0);
    Item* box = nullptr;
    if (kind == QLatin1String("image"))
        box = shown.add<ImageItem>(rect);
    else if (kind == QLatin1String("text"))
        box = shown.add<TextItem>(rect);
    else if (kind == QLatin1String("embossing"))
        box = shown.add<EmbossingTextItem>(rect);
    else
        box = shown.add<SpineTextItem>(rect);
    ItemGraphics* boxView = shown.viewOf(box);
    QVERIFY(boxView);
    // Built directly: some kinds are not selectable by a click, the frame only reads the model.
    SelectionRect frame(boxView, true, shown.actor());

    if (sizeHandles) {
        // The handles run clockwise from the top middle (18) to the top left (3), and the move
        // handle (16) comes last. Other tests depend on this order: at(2) is the right middle
        // handle and last() the move handle.
        QCOMPARE(pointIds(&frame), (QList<unsigned>{18, 6, 20, 12, 24, 9, 17, 3, 16}));
        // Distances of handles from the box are fixed in screen pixels, so they are divided by the
        // scale to get item units: at a scale of 2, 20 pixels are 10 units.
        const double scale = boxView->sheetGraphics()->deviceScale();
        for (RectPointPicker* picker : frame.rectPickers()) {
            // A text box's move handle stands below it, off its text and placeholder.
            const bool belowTheText = picker->type() == MovePicker::Type && kind != QLatin1String("image");
            QCOMPARE(picker->pos(), belowTheText ? QPointF(40.0, 40.0 + 20.0 / scale)
                                                 : RectExtended::point(QRectF(QPointF(), rect.size()), picker->pointId()));
            if (belowTheText)
                QVERIFY(!frame.mapRectToScene(picker->mapRectToParent(picker->boundingRect())).intersects(rect));
        }
    } else {
        QVERIFY(frame.rectPickers().isEmpty());
    }
    QCOMPARE(frame.rotationPicker() != nullptr, rotation);
    QCOMPARE(frame.rotationIndicator() != nullptr, rotation);
    QCOMPARE(frame.imagePopover() != nullptr, popover);
    QCOMPARE(frame.pos(), rect.topLeft());
    if (rotation) {
        const double scale = boxView->sheetGraphics()->deviceScale();
        // For the box 80 wide this is the middle of the top edge, moved 20 screen pixels upwards.
        QCOMPARE(frame.rotationPicker()->pos(), QPointF(40.0, -20.0 / scale));
        QVERIFY(frame.rotationPicker()->isVisible());
        // The cross-hair shows only while the box turns.
        QVERIFY(!frame.rotationIndicator()->isVisible());
        // The flag is set before the angle, as in a running rotation. No events are processed in
        // between, so indicator and frame have to follow the model directly.
        box->setIsRotating(true);
        box->setRotation(10.0);
        QVERIFY(frame.rotationIndicator()->isVisible());
        QCOMPARE(frame.rotationIndicator()->pos(), QPointF(40.0, -20.0 / scale));
        QCOMPARE(frame.rotation(), 10.0);
    }
}

void TestSelectionFrames::automaticLayoutLocksTheFrame()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    // This shape brings control points with it, which the test needs: their handles must disappear
    // under automatic layout too.
    box->itemStyle()->setShapePath(ShapePath::create(QStringLiteral("basic_01.svg")));
    SelectionRect* frame = shown.selectAlone(box);
    QVERIFY(frame);
    QVERIFY(!frame->controlPointPickers().isEmpty());
    // Looked up anew on each call, so the test does not depend on the frame keeping the same
    // handle object.
    const auto moveHandle = [&] { return frame->rectPickers().last(); };
    QVERIFY(moveHandle()->isVisible());
    QVERIFY(frame->controlPointPickers().first()->isVisible());

    // Drawn 4 times larger: a cosmetic line stays one pixel, a 1-unit line becomes four. The
    // frame's top edge lands on row 20.
    const auto lineWidth = [&] {
        QImage image(400, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(4.0, 4.0);
        // The frame sits at (60, 50), so its corner moves to (10, 5) and, times 4, to pixel (40,
        // 20).
        painter.translate(QPointF(-50.0, -45.0) + frame->pos());
        QStyleOptionGraphicsItem option;
        frame->paint(&painter, &option, nullptr);
        painter.end();
        int rows = 0;
        // Column 200 is 200 / 4 - 10 = 40 units into the frame, the middle of its top edge. The
        // bottom edge lies at (5 + 40) * 4 = 180, so the first 60 rows meet the top line only.
        for (int y = 0; y < 60; ++y) {
            const QColor c = image.pixelColor(200, y);
            rows += (c.blue() > 200 && c.red() < 150) ? 1 : 0;
        }
        return rows;
    };
    QCOMPARE(lineWidth(), 1);

    shown.project->setAutoLayoutActive(true);
    QApplication::processEvents();
    QVERIFY(!moveHandle()->isVisible());
    for (ControlPointPicker* picker : frame->controlPointPickers())
        QVERIFY(!picker->isVisible());
    // Resize handles follow isResizeAble(), which automatic layout alone leaves on.
    for (RectPointPicker* picker : frame->rectPickers()) {
        if (picker != moveHandle())
            QCOMPARE(picker->isVisible(), box->isResizeAble());
    }
    // Antialiasing may add or take a row at the edges. The accepted 3 to 5 rows stay clearly apart
    // from the single row of the unlocked frame.
    QVERIFY(qAbs(lineWidth() - 4) <= 1);
}

void TestSelectionFrames::controlPointHandlesFollowTheShape()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    box->itemStyle()->setShapePath(ShapePath::create(QStringLiteral("basic_01.svg")));
    SelectionRect* frame = shown.selectAlone(box);
    QVERIFY(frame);
    // A copy of the list, kept to compare the handle objects themselves later on, not only their
    // number.
    const QList<ControlPointPicker*> first = frame->controlPointPickers();
    QVERIFY(!first.isEmpty());
    const QList<QPointF> points = box->itemStyle()->shapePath()->absolutControlPoints();
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(first.at(i)->pointIndex(), unsigned(i));
        QCOMPARE(first.at(i)->pos(), points.at(i));
    }

    // Same count of points: the handles stay and only move.
    const auto pickersInScene = [&] {
        int count = 0;
        for (QGraphicsItem* item : shown.scene()->items())
            count += item->type() == ControlPointPicker::Type ? 1 : 0;
        return count;
    };
    QCOMPARE(pickersInScene(), int(first.size()));
    box->setSize(QSizeF(120.0, 60.0));
    QApplication::processEvents();
    // Equal pointers in equal order: the handles were moved, not replaced.
    QCOMPARE(frame->controlPointPickers(), first);
    const QList<QPointF> moved = box->itemStyle()->shapePath()->absolutControlPoints();
    QCOMPARE(first.first()->pos(), moved.first());

    // A shape with one point more: a fresh set of handles, the old ones gone from the scene.
    ShapePath* other = ShapePath::create(QStringLiteral("basic_01.svg"));
    QList<QPointF> more = other->controlPoints();
    // The added point is the last one with both coordinates halved; what matters to the test is
    // only that the count grows by one.
    more.append(more.last() * 0.5);
    other->setControlPoints(more);
    box->itemStyle()->setShapePath(other);
    QApplication::processEvents();
    const QList<QPointF> morePoints = box->itemStyle()->shapePath()->absolutControlPoints();
    // From here on only the size of the first list may be used, because its pointers belong to
    // handles that have been replaced.
    QCOMPARE(morePoints.size(), first.size() + 1);
    QCOMPARE(frame->controlPointPickers().size(), morePoints.size());
    QCOMPARE(pickersInScene(), int(morePoints.size()));
    for (int i = 0; i < morePoints.size(); ++i) {
        QCOMPARE(frame->controlPointPickers().at(i)->pointIndex(), unsigned(i));
        QCOMPARE(frame->controlPointPickers().at(i)->pos(), morePoints.at(i));
    }
}

void TestSelectionFrames::resizeCursorsTurnWithTheBox_data()
{
    QTest::addColumn<unsigned>("pointId");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("shape");
    QTest::newRow("top left upright") << 3u << 0.0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top middle upright") << 18u << 0.0 << int(Qt::SizeVerCursor);
    QTest::newRow("right middle upright") << 20u << 0.0 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom left upright") << 9u << 0.0 << int(Qt::SizeBDiagCursor);
    // A quarter turn brings the top left corner to the top right, or to the bottom left at -90,
    // and both lie on the other diagonal.
    QTest::newRow("top left at 90") << 3u << 90.0 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top middle at 90") << 18u << 90.0 << int(Qt::SizeHorCursor);
    QTest::newRow("top left at -90") << 3u << -90.0 << int(Qt::SizeBDiagCursor);
    // The cursor changes only after a full step of 45 degrees. 44 and 44.9 still count as upright,
    // while 45 moves the top left corner to the top and gives the vertical cursor.
    QTest::newRow("top left at 44") << 3u << 44.0 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top middle at 44.9") << 18u << 44.9 << int(Qt::SizeVerCursor);
    QTest::newRow("top left at 45") << 3u << 45.0 << int(Qt::SizeVerCursor);
    QTest::newRow("left middle at -45") << 17u << -45.0 << int(Qt::SizeBDiagCursor);
    // Whole turns drop out: 405 is 360 + 45 and acts like 45. -400 is -360 - 40, and as the
    // remaining 40 degrees are less than a step, the cursor is that of an upright box. Rounding to
    // the nearest step would fail this row.
    QTest::newRow("top left at 405") << 3u << 405.0 << int(Qt::SizeVerCursor);
    QTest::newRow("top left at -400") << 3u << -400.0 << int(Qt::SizeFDiagCursor);
}

void TestSelectionFrames::resizeCursorsTurnWithTheBox()
{
    QFETCH(unsigned, pointId);
    QFETCH(double, rotation);
    QFETCH(int, shape);
    SelectionFixture shown;
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    box->setRotation(rotation);
    // The handle reads the angle through the box's view. It needs no shown window, and being
    // declared after the fixture it is destroyed while that view still exists.
    RectPointPicker picker(pointId, shown.viewOf(box));
    QCursor cursor;
    QVERIFY(picker.overwriteHoverCursor(cursor));
    QCOMPARE(int(cursor.shape()), shape);
}

void TestSelectionFrames::otherHandleCursors()
{
    SelectionFixture shown;
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    // None of the handles uses this shape, so finding it unchanged proves that the cursor was not
    // written to.
    QCursor cursor(Qt::IBeamCursor);
    MovePicker mover(shown.viewOf(box));
    // The move handle keeps its own open hand and leaves the hover cursor alone.
    QVERIFY(!mover.overwriteHoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::IBeamCursor);
    QCOMPARE(mover.cursor().shape(), Qt::OpenHandCursor);
    QVERIFY(!mover.pixmap().isNull());
    QCOMPARE(mover.boundingRect().size(), QSizeF(32.0, 32.0));
    // The area runs from -16 to 16 both ways, so the position of the handle is its centre.
    QCOMPARE(mover.boundingRect().center(), QPointF(0.0, 0.0));

    ControlPointPicker point(0, shown.viewOf(box));
    QVERIFY(point.overwriteHoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::CrossCursor);

    RotationPicker rotator(shown.viewOf(box));
    QVERIFY(rotator.overwriteHoverCursor(cursor));
    // Qt reports this shape for a cursor made from a pixmap, so the picture itself is judged by
    // its size.
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
}

void TestSelectionFrames::toolStripOnlyForTheFirstOfOneFrame()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* a = shown.add(QRectF(40.0, 50.0, 60.0, 40.0));
    ImageItem* b = shown.add(QRectF(160.0, 60.0, 60.0, 40.0));
    SelectionActor* actor = shown.actor();
    // Null stands for a missing frame as well as for a frame without a strip, so the checks of
    // count() beside it tell the two apart.
    const auto strip = [&](Item* item) {
        SelectionRect* frame = actor->itemFrame(shown.viewOf(item));
        return frame ? frame->itemWidget() : nullptr;
    };

    shown.select({a});
    QCOMPARE(actor->count(), 1);
    QVERIFY(strip(a));
    shown.select({a, b});
    QCOMPARE(actor->count(), 2);
    QVERIFY(!strip(a));
    QVERIFY(!strip(b));
    shown.select({a});
    QCOMPARE(actor->count(), 1);
    QVERIFY(strip(a));

    // B's frame was made while A's was there: it never carries a strip, even once A goes.
    shown.select({a, b});
    // Takes A out through its own view instead of a new select(), so B stays selected and keeps
    // the frame it has.
    shown.viewOf(a)->setSelected(false);
    QApplication::processEvents();
    QCOMPARE(actor->count(), 1);
    QVERIFY(!actor->itemFrame(shown.viewOf(a)));
    QVERIFY(!strip(b));

    shown.select({});
    QCOMPARE(actor->count(), 0);
}

void TestSelectionFrames::toolStripIsClampedToTheViewport_data()
{
    QTest::addColumn<double>("boxX");
    QTest::addColumn<QString>("edge");
    // The box is 20 wide on a sheet of 300, so 0 and 280 put it flush with the left and right
    // side.
    QTest::newRow("middle") << 120.0 << "centred";
    QTest::newRow("left edge") << 0.0 << "left";
    QTest::newRow("right edge") << 280.0 << "right";
}

void TestSelectionFrames::toolStripIsClampedToTheViewport()
{
    QFETCH(double, boxX);
    QFETCH(QString, edge);
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(boxX, 80.0, 20.0, 40.0));
    SelectionRect* frame = shown.selectAlone(box);
    ItemGraphics* boxView = shown.viewOf(box);
    QVERIFY(frame && frame->itemWidget());
    ItemWidget* strip = frame->itemWidget();
    // Without content the strip would have no width to speak of and could not run over an edge.
    giveButton(strip);
    // A narrow viewport, so that boxes near the sheet's sides push the strip over its edges.
    shown.view->resize(500, 600);
    QApplication::processEvents();
    // The button and the narrower viewport came after the strip was first placed, so its position
    // is worked out again.
    frame->setWidgetProxyPosition(nullptr);
    QVERIFY(strip->isVisible());

    const QSize hint = strip->sizeHint();
    const double scale = boxView->sheetGraphics()->deviceScale();
    // The point (10, 0) is the top middle of the box. It is mapped without rounding, unlike
    // onScreen(), to keep the comparisons below exact to a pixel.
    const QPointF top = shown.view->viewportTransform().map(boxView->mapToScene(QPointF(10.0, 0.0)));
    const int viewportWidth = shown.viewport()->width();
    if (edge == QLatin1String("left")) {
        // First proves that a centred strip would stick out, so that the clamp is really put to
        // use. A strip 120 wide centred on x = 40 would start at -20 and has to be moved to 0.
        QVERIFY(top.x() - hint.width() / 2.0 < 0.0);
        QCOMPARE(strip->x(), 0);
    } else if (edge == QLatin1String("right")) {
        QVERIFY(top.x() + hint.width() / 2.0 > viewportWidth);
        QCOMPARE(strip->x() + hint.width(), viewportWidth);
    } else {
        QVERIFY(qAbs(strip->x() + hint.width() / 2.0 - top.x()) <= 1.0);
    }
    // Its lower edge 36.5 pixels above the box.
    QVERIFY(qAbs(strip->y() + hint.height() - (top.y() - 36.5)) <= 1.0);
    Q_UNUSED(scale);

    // Editing the box hides the strip.
    box->setIsEditing(true);
    QApplication::processEvents();
    QVERIFY(!strip->isVisible());
}

void TestSelectionFrames::editingShowsOneBlueFrame()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    TextItem* text = shown.add<TextItem>(QRectF(40.0, 50.0, 80.0, 40.0));
    ImageItem* image = shown.add(QRectF(160.0, 60.0, 60.0, 40.0));
    shown.select({text, image});
    SelectionActor* actor = shown.actor();
    // Editing hides these frames and does not destroy them: the same pointers are used again once
    // editing has ended.
    SelectionRect* textFrame = actor->itemFrame(shown.viewOf(text));
    SelectionRect* imageFrame = actor->itemFrame(shown.viewOf(image));
    QVERIFY(textFrame && imageFrame);
    QVERIFY(textFrame->isVisible() && imageFrame->isVisible());

    shown.scene()->setEditingItemGraphics(shown.viewOf(text), QPointF(), false);
    QApplication::processEvents();
    QVERIFY(!textFrame->isVisible());
    QVERIFY(!imageFrame->isVisible());
    EditSelectionRect* blue = actor->editFrame();
    QVERIFY(blue);
    QCOMPARE(blue->itemGraphics(), shown.viewOf(text));
    QCOMPARE(blue->pos(), QPointF(40.0, 50.0));
    QCOMPARE(blue->boundingRect(), QRectF(0.0, 0.0, 80.0, 40.0));
    text->setPos(QPointF(45.0, 55.0));
    // Checked without processing events, so the blue frame has to follow the box at once.
    QCOMPARE(blue->pos(), QPointF(45.0, 55.0));

    shown.scene()->unsetEditingItemGraphics();
    QApplication::processEvents();
    QVERIFY(!actor->editFrame());
    QVERIFY(textFrame->isVisible() && imageFrame->isVisible());
}

void TestSelectionFrames::undoingTheEditedBoxRemovesTheBlueFrame()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    // The fixture's add() locks the undo stack. This box is appended by hand so that its insertion
    // is a step which undo() can take back.
    auto* text = new TextItem();
    text->init(QPointF(40.0, 50.0), QSizeF(80.0, 40.0));
    const int steps = shown.undo()->count();
    shown.sheet->currentLayer()->appendItem(text);
    QApplication::processEvents();
    QCOMPARE(shown.undo()->count(), steps + 1);
    QPointer<ItemGraphics> textView = shown.viewOf(text);
    QVERIFY(textView);
    shown.select({text});
    shown.scene()->setEditingItemGraphics(textView, QPointF(), false);
    QApplication::processEvents();
    QPointer<EditSelectionRect> blue = shown.actor()->editFrame();
    QVERIFY(blue);

    shown.undo()->undo();
    // The view may be deleted only when the event loop runs, so the check polls. The blue frame
    // must be gone with it, though nobody ended the editing.
    QTRY_VERIFY(textView.isNull());
    QApplication::processEvents();
    QVERIFY(blue.isNull());
    QVERIFY(!shown.actor()->editFrame());
    QCOMPARE(shown.actor()->count(), 0);
    // Painting the scene afterwards touches nothing of the gone box.
    QImage image(400, 300, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The picture is not examined; rendering only has to get through without reaching for the
    // removed view.
    shown.scene()->render(&painter);
}

void TestSelectionFrames::deselectingDuringResizeKeepsOneUndoStep()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    SelectionRect* frame = shown.selectAlone(box);
    ItemGraphics* boxView = shown.viewOf(box);
    QVERIFY(frame);
    RectPointPicker* right = frame->rectPickers().at(2);
    QCOMPARE(right->pointId(), 20u);
    const int steps = shown.undo()->count();

    // The default local point (0, 0) is the centre of the handle. The events go to the viewport
    // because that is where a graphics view receives its mouse input.
    const QPoint down = shown.onScreen(right);
    QTest::mousePress(shown.viewport(), Qt::LeftButton, Qt::NoModifier, down);
    QTest::mouseEvent(QTest::MouseMove, shown.viewport(), Qt::NoButton, Qt::NoModifier, down + QPoint(10, 0));
    QTest::mouseEvent(QTest::MouseMove, shown.viewport(), Qt::NoButton, Qt::NoModifier, down + QPoint(40, 0));
    QVERIFY(boxView->geometryChanger());
    QVERIFY(box->size().width() > 80.0);
    // Taken in the middle of the drag: deselecting has to keep this width, not fall back to 80.
    const double width = box->size().width();

    shown.select({});
    QVERIFY(!shown.actor()->itemFrame(boxView));
    QVERIFY(!boxView->geometryChanger());
    QCOMPARE(shown.undo()->count(), steps + 1);
    QCOMPARE(shown.undo()->undoText(), QStringLiteral("item resized"));
    QCOMPARE(box->size().width(), width);
    // The drag has already ended with the deselection, so the late release must not add a second
    // step.
    QTest::mouseRelease(shown.viewport(), Qt::LeftButton, Qt::NoModifier, down + QPoint(40, 0));
    QCOMPARE(shown.undo()->count(), steps + 1);
    // One undo leads back to the size before the press, which shows that both mouse moves ended up
    // in the same step.
    shown.undo()->undo();
    QCOMPARE(box->size(), QSizeF(80.0, 40.0));
}

void TestSelectionFrames::selectionChangeDeselectsReferenceLines()
{
    SelectionFixture shown;
    auto* line = new ReferenceLine();
    line->init(150.0, false);
    shown.project->addReferenceLine(Sheet::DoublePage, line);
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    ReferenceLineActor* lines = shown.scene()->referenceLineActor();
    // The line was added to the project before the window was shown, and its graphics may need a
    // turn of the event loop to appear.
    QTRY_VERIFY(!lines->referenceLineGraphics().isEmpty());
    ReferenceLineGraphics* lineView = lines->referenceLineGraphics().first();
    lineView->setSelected(true);
    QVERIFY(lineView->isSelected());
    shown.select({box});
    QVERIFY(!lineView->isSelected());
}

void TestSelectionFrames::overviewShowsNoFrames()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    shown.scene()->setDisplayMode(DisplayModeOverview, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    QApplication::processEvents();
    // The mode is changed before selecting, so this covers boxes selected in the overview, not
    // frames that were already there.
    shown.select({box});
    QCOMPARE(shown.actor()->count(), 0);
}

void TestSelectionFrames::destroyedViewTakesItsFrame()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    shown.select({box});
    ItemGraphics* boxView = shown.viewOf(box);
    QPointer<SelectionRect> frame = shown.actor()->itemFrame(boxView);
    QVERIFY(frame);
    // Events are not processed before the checks. The frame must go during the deletion itself,
    // since it would otherwise be left pointing at a destroyed view.
    delete boxView;
    QVERIFY(frame.isNull());
    QCOMPARE(shown.actor()->count(), 0);
}

void TestSelectionFrames::editedBackgroundShowsItsPopover()
{
    SelectionFixture shown;
    QVERIFY(shown.show());
    SheetGraphics* sheetView = shown.scene()->orbit(shown.sheet)->sheetGraphics();
    // With no box selected the sheet has a frame of its own, which serves the popover of an edited
    // background.
    SelectionRect* frame = shown.actor()->sheetFrame(sheetView);
    QVERIFY(frame);
    // The whole-sheet frame draws nothing and has no handles.
    QVERIFY(frame->rectPickers().isEmpty());
    QVERIFY(!frame->rotationPicker());
    QVERIFY(!frame->imagePopover());
    BackgroundImageItem* background = shown.sheet->backgroundItem(DataTypes::LeftPage);
    // The background may belong to the left page or to the sheet as a whole, so the second is
    // tried when the first is null.
    if (!background)
        background = shown.sheet->backgroundItem(DataTypes::FullPage);
    QVERIFY(background);

    background->setIsEditing(true);
    QApplication::processEvents();
    QVERIFY(frame->imagePopover());
    QCOMPARE(frame->imagePopover()->imageView(), shown.viewOf(background));
    QVERIFY(frame->imagePopover()->isVisible());
    QVERIFY(frame->imagePopover()->x() >= 0 && frame->imagePopover()->y() >= 0);

    background->setIsEditing(false);
    QApplication::processEvents();
    // Either outcome will do: the frame may drop its popover or just hide it.
    QVERIFY(!frame->imagePopover() || !frame->imagePopover()->isVisible());

    // Selecting a box takes the sheet's frame away; deselecting brings it back.
    ImageItem* box = shown.add(QRectF(60.0, 50.0, 80.0, 40.0));
    // This can destroy the sheet's frame, so the pointer taken above is not used again and the
    // frame is asked for anew.
    shown.select({box});
    QVERIFY(!shown.actor()->sheetFrame(sheetView));
    shown.select({});
    QVERIFY(shown.actor()->sheetFrame(sheetView));
}

// Creates the QApplication that the widgets need. The test class is declared in this source file,
// so the output of moc has to be included after it.
QTEST_MAIN(TestSelectionFrames)
#include "tst_selectionframes.moc"
