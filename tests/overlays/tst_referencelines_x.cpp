/*
 * Opens a small project with guide lines in an editor window and checks which line views exist,
 * where and in what colour they are painted, and how clicks, zoom, settings and drags change them.
 * init() builds a fresh project, lines and view for every test, and cleanup() tears them down.
 * Most tests first call showSheet(), because the view starts in the overview, where no lines are
 * shown. Mouse positions come from grabPoint() and onScreen(), and viewOf() finds the current view
 * of a model line. The ruler and lock settings, the clipboard and the drag manager are shared by
 * the whole process, so the settings are put back around each test.
 */
#include "app/UserDefault.h"
#include "displayroots/SheetProjectFixture.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/project/Project.h"
#include "model/project/ReferenceLine.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/actors/ReferenceLineGraphics.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragManager.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Up to 40 steps per channel are let through and alpha is ignored. For Qt::red, (230, 20, 20)
// matches, while a half blend with white, (255, 128, 128), does not.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 40 && qAbs(a.green() - b.green()) <= 40 && qAbs(a.blue() - b.blue()) <= 40;
}

// The one-pixel line may fall on either side of a rounded screen point.
bool lineColourAt(const QImage& image, const QPoint& point, const QColor& colour)
{
    // Nine pixels are looked at and one match is enough. The point is taken as an image pixel and
    // should lie at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (near(image.pixelColor(point + QPoint(dx, dy)), colour))
                return true;
        }
    }
    return false;
}

// The position is an x for a vertical line and a y for a horizontal one, in sheet coordinates. The
// line is made without an owner; the tests hand it to the project with addReferenceLine().
ReferenceLine* makeLine(double pos, bool horizontal)
{
    auto* line = new ReferenceLine();
    line->init(pos, horizontal);
    return line;
}

// Every guide-line view in the scene, shown or waiting to be deleted.
int lineViewsIn(const QGraphicsScene* scene)
{
    int count = 0;
    // Counts in the scene and not in the actor's list, so a view that the actor has dropped but
    // that is not yet deleted still counts. Callers that expect fewer views use QTRY_COMPARE to
    // give the event loop time to delete them.
    for (QGraphicsItem* item : scene->items())
        count += dynamic_cast<ReferenceLineGraphics*>(item) ? 1 : 0;
    return count;
}

} // namespace

// Guide lines over the current sheet of an editor view shown in a real window.
class TestReferenceLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void linesFollowTheSheetType();
    void paintedRedOrBlueOnTheirPlace();
    void atMostOneLineIsSelected();
    void zoomReplacesEveryView();
    void rulersOffAndOnAgain();
    void lockedLinesDoNotDrag();
    void pressWhileEditingTextMovesItsCursor();
    void cancelledMoveShowsTheLineAgainSelected();
    void droppedLineLandsWhereDropped();
    void lineDroppedOffTheSheetIsRemoved();

private:
    void showSheet(int index);
    ReferenceLineGraphics* viewOf(ReferenceLine* line) const;
    QPoint onScreen(const QPointF& scenePos) const;
    // A point of the line's band on screen, halfway along the sheet.
    QPoint grabPoint(ReferenceLine* line) const;
    // Presses on the line and moves off it; the moves and the release run from timers inside the
    // drag loop, to the given viewport points. Escape instead of a release cancels.
    void dragLine(ReferenceLine* line, const QList<QPoint>& moves, bool cancel);

    // Declared before mView, so that member destruction, which runs in reverse order, also takes
    // the view down before the project.
    std::unique_ptr<Project> mProject;
    std::unique_ptr<DrawingView> mView;
    // Filled by makeSheetProject(). Indexes 0 and 1 are used as double pages, the last one becomes
    // the cover.
    QList<Sheet*> mSheets;
    // These pointers are set anew by init() and are not cleared in cleanup(), so they mean
    // something only while a test runs.
    ReferenceLine* mVertical = nullptr;
    ReferenceLine* mHorizontal = nullptr;
    ReferenceLine* mCoverLine = nullptr;
};

// A skip here skips every test of the class, not just this function.
void TestReferenceLines::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestReferenceLines::init()
{
    // The settings are set before the view is built, so that it starts with rulers on and movable
    // lines whatever an earlier test left behind.
    UserDefault::instance()->_setRulerActive(true);
    UserDefault::instance()->_setReferenceLineFixed(false);
    UserDefault::instance()->_setPreviewDrawingMode(false);
    mProject = makeSheetProject(3, mSheets);
    // Locking the stack keeps the change of type out of the undo history.
    mProject->lockUndoStack();
    mSheets.last()->setType(Sheet::CoverSheet);
    mProject->unlockUndoStack();
    // Two lines for double pages and one for covers: the tests therefore expect two views on
    // sheets 0 and 1 and a single one on sheet 2.
    mVertical = makeLine(150.0, false);
    mHorizontal = makeLine(100.0, true);
    mCoverLine = makeLine(420.0, false);
    mProject->addReferenceLine(Sheet::DoublePage, mVertical);
    mProject->addReferenceLine(Sheet::DoublePage, mHorizontal);
    mProject->addReferenceLine(Sheet::CoverSheet, mCoverLine);

    mView = std::make_unique<DrawingView>(mProject.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    mView->resize(1100, 800);
    mView->show();
    // Mouse positions and grabbed pixels depend on a window that is really on screen. If it does
    // not appear in time, this fails and the test function is not run.
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
}

void TestReferenceLines::cleanup()
{
    // The view was built on a plain pointer to the project, so it has to go first.
    mView.reset();
    mProject.reset();
    mSheets.clear();
    UserDefault::instance()->_setReferenceLineFixed(false);
    UserDefault::instance()->_setRulerActive(true);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// Takes an index into mSheets. The sheet is made current before the mode changes, so that the
// scene enters sheet mode with the right sheet.
void TestReferenceLines::showSheet(int index)
{
    mProject->setCurrentSheet(mSheets.at(index));
    GraphicsScene* scene = mView->graphicsScene();
    if (scene->displayMode() != DisplayModeSheet)
        scene->setDisplayMode(DisplayModeSheet, true);
    // Geometry is settled and pending events are handled before returning, since callers measure
    // screen points straight away.
    mView->adjustGeometry(false);
    QApplication::processEvents();
}

// Answers null when the line has no view at present. Tests ask again after each change instead of
// keeping the pointer, because views are thrown away and rebuilt.
ReferenceLineGraphics* TestReferenceLines::viewOf(ReferenceLine* line) const
{
    for (ReferenceLineGraphics* view : mView->graphicsScene()->referenceLineActor()->referenceLineGraphics()) {
        if (view->referenceLine() == line)
            return view;
    }
    return nullptr;
}

// The result is in viewport pixels, rounded to whole ones, which is why lineColourAt() also looks
// at the neighbours.
QPoint TestReferenceLines::onScreen(const QPointF& scenePos) const
{
    return mView->mapFromScene(scenePos);
}

// The point is 30% across the sheet for a horizontal line and 70% down for a vertical one, which
// keeps it away from where the lines cross. On a 420 by 297 sheet at the origin, the vertical line
// at 150 gives (150, 207.9) and the horizontal one at 100 gives (126, 100).
QPoint TestReferenceLines::grabPoint(ReferenceLine* line) const
{
    SheetGraphics* sheetView = mView->graphicsScene()->currentSheetGraphics();
    const QRectF sheet = sheetView->boundingRect();
    const QPointF onSheet = line->isHorizontal() ? QPointF(sheet.left() + sheet.width() * 0.3, line->pos())
                                                 : QPointF(line->pos(), sheet.top() + sheet.height() * 0.7);
    return onScreen(sheetView->mapToScene(onSheet));
}

void TestReferenceLines::dragLine(ReferenceLine* line, const QList<QPoint>& moves, bool cancel)
{
    QWidget* viewport = mView->viewport();
    // Taken before the press, while the line is still at its old place.
    const QPoint start = grabPoint(line);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    int delay = 100;
    for (const QPoint& point : moves) {
        // The timers are set before the drag begins, because the call that starts it blocks. Two
        // moves fire after 100 and 200 ms, and the release or Escape follows at 400 ms. The
        // viewport is the timers' context, so none fires once it is gone.
        QTimer::singleShot(delay, viewport, [viewport, point] { QTest::mouseMove(viewport, point); });
        delay += 100;
    }
    // Without moves the button is released where it was pressed.
    const QPoint end = moves.isEmpty() ? start : moves.last();
    QTimer::singleShot(delay + 100, viewport, [viewport, end, cancel] {
        if (cancel)
            QTest::keyClick(viewport, Qt::Key_Escape);
        else
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, end);
    });
    // This move starts the drag; it returns once the drag loop has ended.
    QTest::mouseMove(viewport, start + QPoint(6, 6));
    QApplication::processEvents();
}

// Walks through overview, double pages, cover, overview and back, checking the number and place of
// the views at each stop.
void TestReferenceLines::linesFollowTheSheetType()
{
    GraphicsScene* scene = mView->graphicsScene();
    ReferenceLineActor* actor = scene->referenceLineActor();
    QCOMPARE(scene->displayMode(), DisplayModeOverview);
    // Even an explicit recalculation must give no views in the overview.
    actor->onCalculateReferenceLines();
    QVERIFY(actor->referenceLineGraphics().isEmpty());

    showSheet(0);
    QCOMPARE(actor->referenceLineGraphics().size(), 2);
    QVERIFY(viewOf(mVertical) && viewOf(mHorizontal));
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    // Only the coordinate across the line is compared: x for a vertical line, y for a horizontal
    // one.
    QCOMPARE(viewOf(mVertical)->scenePos().x(), sheetView->mapToScene(QPointF(150.0, 0.0)).x());
    QCOMPARE(viewOf(mHorizontal)->scenePos().y(), sheetView->mapToScene(QPointF(0.0, 100.0)).y());
    QCOMPARE(viewOf(mVertical)->calculateScenePos(sheetView),
             ReferenceLineGraphics::calculateScenePos(150.0, false, sheetView));

    // Another sheet of the same type shares them; a cover has its own.
    showSheet(1);
    QCOMPARE(actor->referenceLineGraphics().size(), 2);
    QVERIFY(viewOf(mVertical) && viewOf(mHorizontal));
    showSheet(2);
    QCOMPARE(actor->referenceLineGraphics().size(), 1);
    QVERIFY(viewOf(mCoverLine));
    QCOMPARE(viewOf(mCoverLine)->scenePos().x(), scene->currentSheetGraphics()->mapToScene(QPointF(420.0, 0.0)).x());

    // The overview shows none; back on a sheet they are rebuilt for its type.
    scene->setDisplayMode(DisplayModeOverview, true);
    QApplication::processEvents();
    QVERIFY(actor->referenceLineGraphics().isEmpty());
    // The actor's list is empty at once, but the views leave the scene later, so this one waits.
    QTRY_COMPARE(lineViewsIn(scene), 0);
    showSheet(0);
    QCOMPARE(actor->referenceLineGraphics().size(), 2);

    // A line added to the project shows at once; a view without a line stands aside.
    ReferenceLine* added = makeLine(200.0, true);
    mProject->addReferenceLine(Sheet::DoublePage, added);
    // No events are processed in between: the view must exist as soon as the line has been added.
    QVERIFY(viewOf(added));
    // Lives on the stack, so it is gone before cleanup() destroys the view.
    ReferenceLineGraphics orphan(nullptr, scene, nullptr);
    QCOMPARE(orphan.calculateScenePos(sheetView), QPointF(-1.0, -1.0));
}

void TestReferenceLines::paintedRedOrBlueOnTheirPlace()
{
    showSheet(0);
    const QImage shown = mView->viewport()->grab().toImage();
    QVERIFY(lineColourAt(shown, grabPoint(mVertical), Qt::red));
    QVERIFY(lineColourAt(shown, grabPoint(mHorizontal), Qt::red));
    // Only the one-pixel line is painted, not the band around it.
    QVERIFY(!lineColourAt(shown, grabPoint(mVertical) + QPoint(4, 0), Qt::red));
    QVERIFY(!lineColourAt(shown, grabPoint(mHorizontal) + QPoint(0, 4), Qt::red));

    // A click without movement selects the line.
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, grabPoint(mVertical));
    QVERIFY(viewOf(mVertical)->isSelected());
    QApplication::processEvents();
    const QImage selected = mView->viewport()->grab().toImage();
    QVERIFY(lineColourAt(selected, grabPoint(mVertical), Qt::blue));
    QVERIFY(!lineColourAt(selected, grabPoint(mVertical), Qt::red));
    // Selecting one line must leave the colour of the other alone.
    QVERIFY(lineColourAt(selected, grabPoint(mHorizontal), Qt::red));
}

void TestReferenceLines::atMostOneLineIsSelected()
{
    showSheet(0);
    // Selecting the second line must deselect the first without any help from the mouse handling.
    viewOf(mVertical)->setSelected(true);
    viewOf(mHorizontal)->setSelected(true);
    QVERIFY(!viewOf(mVertical)->isSelected());
    QVERIFY(viewOf(mHorizontal)->isSelected());
    mView->graphicsScene()->referenceLineActor()->clearReferenceLinesSelection();
    QVERIFY(!viewOf(mHorizontal)->isSelected());
}

void TestReferenceLines::zoomReplacesEveryView()
{
    showSheet(0);
    // The position is copied, not the view, which may not survive the zoom.
    const QPointF before = viewOf(mVertical)->scenePos();
    mView->onZoomChanged(1.7);
    QApplication::processEvents();
    SheetGraphics* sheetView = mView->graphicsScene()->currentSheetGraphics();
    // The line keeps its place on the sheet, yet its place in the scene must change with the zoom.
    QVERIFY(viewOf(mVertical)->scenePos() != before);
    for (ReferenceLine* line : {mVertical, mHorizontal})
        QCOMPARE(viewOf(line)->scenePos(), ReferenceLineGraphics::calculateScenePos(line, sheetView));
}

void TestReferenceLines::rulersOffAndOnAgain()
{
    showSheet(0);
    ReferenceLineActor* actor = mView->graphicsScene()->referenceLineActor();
    // Selected beforehand, so that the check for unselected views at the end proves that the
    // selection was not carried over.
    viewOf(mVertical)->setSelected(true);
    UserDefault::instance()->_setRulerActive(false);
    QVERIFY(actor->referenceLineGraphics().isEmpty());
    QTRY_COMPARE(lineViewsIn(mView->graphicsScene()), 0);
    UserDefault::instance()->_setRulerActive(true);
    QCOMPARE(actor->referenceLineGraphics().size(), 2);
    for (ReferenceLineGraphics* view : actor->referenceLineGraphics()) {
        QVERIFY(view->isVisible());
        QVERIFY(!view->isSelected());
    }
}

void TestReferenceLines::lockedLinesDoNotDrag()
{
    showSheet(0);
    // Set after the views exist, so the lock has to reach lines already on screen.
    UserDefault::instance()->_setReferenceLineFixed(true);
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    const QPoint start = grabPoint(mVertical);
    QTest::mousePress(mView->viewport(), Qt::LeftButton, {}, start);
    // The moves are sent directly, without the timers of dragLine(), because no drag loop is
    // expected to run.
    QTest::mouseMove(mView->viewport(), start + QPoint(30, 0));
    QTest::mouseMove(mView->viewport(), start + QPoint(60, 0));
    QTest::mouseRelease(mView->viewport(), Qt::LeftButton, {}, start + QPoint(60, 0));
    QCOMPARE(started.count(), 0);
    QVERIFY(viewOf(mVertical)->isVisible());
    // The press on a locked line must not select it either.
    QVERIFY(!viewOf(mVertical)->isSelected());
    QCOMPARE(mVertical->pos(), 150.0);
}

void TestReferenceLines::pressWhileEditingTextMovesItsCursor()
{
    auto* text = new TextItem();
    // The box reaches from x 100 to 360 and from y 40 to 160, so the vertical line at 150 runs
    // through it.
    text->init(QPointF(100.0, 40.0), QSizeF(260.0, 120.0));
    mProject->lockUndoStack();
    text->setItemStyle(ItemStyleFactory::createDefaultStyle(text));
    text->setHtmlString(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa"));
    mSheets.first()->currentLayer()->appendItem(text);
    mProject->unlockUndoStack();
    showSheet(0);
    GraphicsScene* scene = mView->graphicsScene();
    auto* textView = qobject_cast<TextItemGraphics*>(text->graphicsItem(scene)->toGraphicsObject());
    QVERIFY(textView);
    QTextCursor start = textView->textCursor();
    // Starting at position 0 makes any cursor move by the click visible as a position above 0.
    start.setPosition(0);
    textView->setTextCursor(start);
    scene->setEditingItemGraphics(textView, QPointF(), false);

    // On the line where it crosses the text's first row.
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    // Four units below the top edge of the text box, at the line's x.
    const QPointF onRow = sheetView->mapToScene(QPointF(mVertical->pos(), 40.0 + 4.0));
    const QList<QGraphicsItem*> under = scene->items(onRow);
    QVERIFY(under.indexOf(viewOf(mVertical)) >= 0);
    // The scene lists items from the topmost down, so a smaller index means that the line lies
    // above the text and would get the press first.
    QVERIFY(under.indexOf(viewOf(mVertical)) < under.indexOf(textView));
    QTest::mouseClick(mView->viewport(), Qt::LeftButton, {}, onScreen(onRow));
    QVERIFY2(textView->textCursor().position() > 0, "the text cursor stayed at the start");
    QVERIFY(textView->textCursor().selectedText().isEmpty());
    // Editing is ended here so that cleanup() does not destroy a view in the middle of it.
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestReferenceLines::cancelledMoveShowsTheLineAgainSelected()
{
    showSheet(0);
    // The other line is selected first, so the test also shows that the selection moves to the
    // dragged one.
    viewOf(mHorizontal)->setSelected(true);
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    const QPoint start = grabPoint(mVertical);
    dragLine(mVertical, {start + QPoint(40, 0), start + QPoint(80, 0)}, true);
    QCOMPARE(started.count(), 1);
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    QApplication::processEvents();
    // Escape must leave the model line where it was, although the pointer had moved 80 pixels.
    QCOMPARE(mVertical->pos(), 150.0);
    QVERIFY(viewOf(mVertical)->isVisible());
    QVERIFY(viewOf(mVertical)->isSelected());
    QVERIFY(!viewOf(mHorizontal)->isSelected());
    QCOMPARE(viewOf(mVertical)->scenePos(),
             ReferenceLineGraphics::calculateScenePos(mVertical, mView->graphicsScene()->currentSheetGraphics()));
}

void TestReferenceLines::droppedLineLandsWhereDropped()
{
    showSheet(0);
    SheetGraphics* sheetView = mView->graphicsScene()->currentSheetGraphics();
    const QPoint start = grabPoint(mVertical);
    // Only x counts for a vertical line, so it should end at 400; the y of 150 just keeps the drop
    // on the sheet.
    const QPoint target = onScreen(sheetView->mapToScene(QPointF(400.0, 150.0)));
    dragLine(mVertical, {start + QPoint(30, 0), target}, false);
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    QApplication::processEvents();
    // Within a screen pixel of the drop, in sheet units.
    const double pixel = sheetView->mapFromScene(mView->mapToScene(QPoint(1, 0))).x()
                         - sheetView->mapFromScene(mView->mapToScene(QPoint(0, 0))).x();
    // Screen points are whole pixels, so the drop cannot hit 400 exactly. If a pixel were 0.5
    // sheet units, 399.25 to 400.75 would pass.
    QVERIFY2(qAbs(mVertical->pos() - 400.0) <= 1.5 * pixel, qPrintable(QString::number(mVertical->pos())));
    ReferenceLineGraphics* view = viewOf(mVertical);
    QVERIFY(view && view->isVisible() && view->isSelected());
    QCOMPARE(view->scenePos(), ReferenceLineGraphics::calculateScenePos(mVertical, sheetView));
    QApplication::processEvents();
    const QImage shown = mView->viewport()->grab().toImage();
    QVERIFY(lineColourAt(shown, grabPoint(mVertical), Qt::blue));
    // Nothing of the line may remain painted at its old place.
    QVERIFY(!lineColourAt(shown, start, Qt::red) && !lineColourAt(shown, start, Qt::blue));
}

void TestReferenceLines::lineDroppedOffTheSheetIsRemoved()
{
    showSheet(0);
    GraphicsScene* scene = mView->graphicsScene();
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    // Turns null when the line is deleted; mVertical itself would go on holding the old address.
    QPointer<ReferenceLine> dragged(mVertical);
    const QPoint start = grabPoint(mVertical);
    // Left of the sheet, still over the view.
    const QPoint offSheet = onScreen(sheetView->mapToScene(QPointF(-20.0, 150.0)));
    // The drop must still reach the view, so the point has to be inside the viewport for the test
    // to mean anything.
    QVERIFY(mView->viewport()->rect().contains(offSheet));
    dragLine(mVertical, {start - QPoint(30, 0), offSheet}, false);
    QTRY_VERIFY(!DragManager::instance()->currentDrag());
    QTRY_VERIFY(dragged.isNull());
    // Only the horizontal line is left for double pages.
    QCOMPARE(mProject->referenceLines(Sheet::DoublePage), QList<ReferenceLine*>({mHorizontal}));
    QCOMPARE(scene->referenceLineActor()->referenceLineGraphics().size(), 1);
    QTRY_COMPARE(lineViewsIn(scene), 1);
    QVERIFY(viewOf(mHorizontal)->isVisible());
}

QTEST_MAIN(TestReferenceLines)
#include "tst_referencelines_x.moc"
