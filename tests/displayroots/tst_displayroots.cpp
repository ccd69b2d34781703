/*
 * Checks how the drawing view lays out, switches, zooms and edits a single sheet. Each test gets a
 * new two-sheet project and a bare view from init(), and cleanup() destroys the views before the
 * project they point to. The layout tests pass a fixed size to adjustGeometry() and compare the
 * root and its orbit, so no window is needed. The zoom timing test shows the bare view and follows
 * its animation state, while the edit zoom tests add a text box and then build a whole workspace
 * widget around the same project.
 */
#include "SheetProjectFixture.h"
#include "app/UserDefault.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/TextItem.h"
#include "view/items/ItemGraphics.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetDragIndicatorGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The single-sheet root and the view's layout around it, offscreen.
class TestDisplayRoots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void layoutOfTheSingleSheetRoot_data();
    void layoutOfTheSingleSheetRoot();
    void switchingSheetsMovesTheOrbit();
    void forgottenOrbitIsNotTouched();
    void markerOfLengthZeroIsADot();
    void zoomChangesKeepTheAnimationStateForASecond();
    void scalingFlagIsReportedOnlyOnChange();
    void editZoomTurnsTheViewOntoATextBox();
    void wideUnturnedTextBoxGetsNoEditZoom();

private:
    TextItem* addText(const QSizeF& size, double rotation);
    // The edit zoom belongs to the workspace's view.
    DrawingView* showWorkspaceSheet();
    // Filled only by showWorkspaceSheet(), so it stays null in the tests that use the bare view.
    std::unique_ptr<DrawingProjectWidget> mWidget;

    std::unique_ptr<Project> mProject;
    // Plain pointers to the project's sheets; they are of no use once the project is gone.
    QList<Sheet*> mSheets;
    std::unique_ptr<DrawingView> mView;
};

void TestDisplayRoots::init()
{
    // The preview switch and the clipboard's animation flag are process-wide, and one data row
    // turns the preview on. Both are therefore reset before and after every test.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    mProject = makeSheetProject(2, mSheets);
    mView = std::make_unique<DrawingView>(mProject.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestDisplayRoots::cleanup()
{
    // The order matters: the widget and the view were built on mProject.get(), so they go before
    // the project, and the sheet list is emptied after it.
    mWidget.reset();
    mView.reset();
    mProject.reset();
    mSheets.clear();
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestDisplayRoots::layoutOfTheSingleSheetRoot_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<double>("scale");

    // The rows assume a 600 × 300 sheet in a 1100 × 900 area. At zoom 1 the sheet gets 1000 of the
    // width, a scale of 1000 / 600, and is 500 high; 50 more across and 80 more down give 1050 ×
    // 580. At zoom 2 only the sheet doubles: 2000 + 50 by 1000 + 80, with the offset still (25,
    // 30).
    QTest::newRow("zoom 1") << false << 1.0 << QRectF(0, 0, 1050, 580) << QPointF(25, 30) << 1000.0 / 600.0;
    QTest::newRow("below 1 as 1") << false << 0.5 << QRectF(0, 0, 1050, 580) << QPointF(25, 30) << 1000.0 / 600.0;
    QTest::newRow("zoom 2 doubles") << false << 2.0 << QRectF(0, 0, 2050, 1080) << QPointF(25, 30)
                                    << 2000.0 / 600.0;
    // The preview has no margin around the sheet: 1050 / 600 = 1.75, and 300 * 1.75 = 525 high.
    QTest::newRow("preview") << true << 1.0 << QRectF(0, 0, 1050, 525) << QPointF(0, 0) << 1050.0 / 600.0;
}

void TestDisplayRoots::layoutOfTheSingleSheetRoot()
{
    QFETCH(bool, preview);
    QFETCH(double, zoom);
    QFETCH(QRectF, rect);
    QFETCH(QPointF, pos);
    QFETCH(double, scale);

    // The mode has to be set before the geometry is worked out, since the expected rectangle
    // depends on it.
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    GraphicsScene* scene = mView->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetDisplayGraphics* root = scene->sheetDisplayGraphics();
    root->adjustGeometry(QSize(1100, 900), zoom);

    QCOMPARE(root->rect(), rect);
    SheetOrbit* orbit = root->orbit();
    QVERIFY(orbit);
    QCOMPARE(orbit->parentItem(), root);
    QCOMPARE(orbit->pos(), pos);
    // 1000 / 600 has no exact double value, so the scale is compared with a small tolerance.
    QVERIFY(qAbs(orbit->scale() - scale) < 1e-9);
}

void TestDisplayRoots::switchingSheetsMovesTheOrbit()
{
    GraphicsScene* scene = mView->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetDisplayGraphics* root = scene->sheetDisplayGraphics();
    root->adjustGeometry(QSize(1100, 900), 1.0);
    SheetOrbit* first = root->orbit();
    QVERIFY(first);

    // The checks follow another adjustGeometry() call, after which the root must hold the new
    // current sheet's orbit.
    mProject->setCurrentSheet(mSheets.last());
    root->adjustGeometry(QSize(1100, 900), 1.0);
    SheetOrbit* second = root->orbit();
    QVERIFY(second && second != first);
    QCOMPARE(second->parentItem(), root);
    // The scene keeps owning the old orbit, out of the scene until the overview takes it.
    QVERIFY(first->parentItem() != root);
    // The cast selects the const overload of orbit(), so the old orbit is looked up through a
    // read-only scene.
    QCOMPARE(static_cast<const GraphicsScene*>(scene)->orbit(mSheets.first()), first);

    // A repeated call with the same sheet must keep the orbit it has, not swap or detach it.
    root->adjustGeometry(QSize(1100, 900), 1.0);
    QCOMPARE(root->orbit(), second);
    QCOMPARE(second->parentItem(), root);
}

void TestDisplayRoots::forgottenOrbitIsNotTouched()
{
    GraphicsScene* scene = mView->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetDisplayGraphics* root = scene->sheetDisplayGraphics();
    root->adjustGeometry(QSize(1100, 900), 1.0);
    SheetOrbit* first = root->orbit();
    const QPointF firstPos = first->pos();

    // After clearOrbit() the root no longer knows the first orbit, so the next layout can't move
    // it out. In the switching test above, where the root still knows it, the old orbit does leave
    // the root.
    root->clearOrbit();
    QVERIFY(!root->orbit());
    mProject->setCurrentSheet(mSheets.last());
    root->adjustGeometry(QSize(1100, 900), 1.0);
    QCOMPARE(root->orbit(), static_cast<const GraphicsScene*>(scene)->orbit(mSheets.last()));
    // The forgotten orbit stays where it was: in the root, untouched.
    QCOMPARE(first->parentItem(), root);
    QCOMPARE(first->pos(), firstPos);
}

void TestDisplayRoots::markerOfLengthZeroIsADot()
{
    QGraphicsScene scene;
    // The scene owns this rectangle and the rectangle owns the marker, so both are deleted with
    // the local scene.
    auto* parent = new QGraphicsRectItem(0, 0, 100, 100);
    scene.addItem(parent);
    auto* marker = new SheetDragIndicatorGraphics(parent);
    marker->hide();
    QVERIFY(!marker->isVisible());
    marker->show(QPointF(40, 20), 0.0);
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->pos(), QPointF(40, 20));
    // The box starts 5 above and 5 left of the marker's position and is 20 higher than the length:
    // 0 gives 20 here, and 50 gives 70 at the end of the test.
    QCOMPARE(marker->boundingRect(), QRectF(-5, -5, 10, 20));

    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before pixels are read.
        // Source and target are both 100 × 100, so scene coordinates are also pixel coordinates.
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    }
    // A round dot of the pen's width at the top end, nothing below it.
    QVERIFY(image.pixelColor(40, 20) != QColor(Qt::white));
    QCOMPARE(image.pixelColor(40, 25), QColor(Qt::white));

    marker->show(QPointF(10, 10), 50.0);
    QCOMPARE(marker->boundingRect(), QRectF(-5, -5, 10, 70));
}

void TestDisplayRoots::zoomChangesKeepTheAnimationStateForASecond()
{
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    GraphicsScene* scene = mView->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    // The spy is created after the display mode is set, so signals from that setup don't enter the
    // count of two below.
    QSignalSpy changes(mView.get(), &DrawingView::animationChanged);

    // A bare view has no workspace: the animation state comes from the caller.
    mView->setAnimationState(true, false);
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    // A zoom change marks the project as scaling and hides the scroll bar until the zoom has
    // settled.
    mView->onZoomChanged(1.5);
    QVERIFY(mProject->isDrawingViewScaling());
    QCOMPARE(mView->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTest::qWait(500);
    // The second change must come while the first one's second still runs.
    if (sinceFirst.elapsed() >= DrawingView::kZoomSettleTime - 100)
        QSKIP("The event loop stalled past the first change's settling time");
    mView->onZoomChanged(2.0);
    // Timed from the second change, to show that it starts the wait anew. With a settling time of
    // 1000 ms and the second change at 500 ms, the state must last until about 1500 ms; ending at
    // 1000 ms would measure only 500 here and fail.
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    QVERIFY(mView->isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(!mView->isAnimating(), 10000);
    // The 50 ms of slack allow for timers that fire slightly early.
    QVERIFY(sinceSecond.elapsed() >= DrawingView::kZoomSettleTime - 50);
    QVERIFY(!mProject->isDrawingViewScaling());
    QCOMPARE(mView->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Two zoom changes still give one report of the start and one of the end.
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.first().first().toBool(), true);
    QCOMPARE(changes.last().first().toBool(), false);
    QCOMPARE(mView->zoomScale(), 2.0);
}

void TestDisplayRoots::scalingFlagIsReportedOnlyOnChange()
{
    int reported = 0;
    connect(mProject.get(), &PropertyObserver::propertyDidChange, this,
            [&reported](PropertyObserver*, PropertyKeyType key, QVariant oldValue, QVariant newValue) {
                // The keys are wrapped in QByteArray to compare their text instead of their
                // addresses.
                if (QByteArray(key) == QByteArray(PropertyKeys::isDrawingViewScaling)) {
                    // A report must carry a real flip of the value. A failing QCOMPARE returns
                    // from the lambda alone, so that report isn't counted either.
                    QCOMPARE(oldValue.toBool(), !newValue.toBool());
                    ++reported;
                }
            });
    // The flag starts out false, so setting it to false again must stay silent.
    mProject->setIsDrawingViewScaling(false);
    QCOMPARE(reported, 0);
    mProject->setIsDrawingViewScaling(true);
    mProject->setIsDrawingViewScaling(true);
    QVERIFY(mProject->isDrawingViewScaling());
    QCOMPARE(reported, 1);
    // Scaling is a passing state of the view, so it must not mark the project as changed.
    QVERIFY(!mProject->isDirty());
}

// Puts the box on the first sheet, which the fixture made current, with the undo stack locked. The
// returned pointer is for use only; the caller must not delete it.
TextItem* TestDisplayRoots::addText(const QSizeF& size, double rotation)
{
    auto* text = new TextItem();
    text->init(QPointF(5.0, 100.0), size);
    mProject->lockUndoStack();
    mSheets.first()->currentLayer()->appendItem(text);
    text->setRotation(rotation);
    mProject->unlockUndoStack();
    return text;
}

// Gives null when the window is never exposed, so callers check the result first. The view belongs
// to mWidget and lives until cleanup() or another call here.
DrawingView* TestDisplayRoots::showWorkspaceSheet()
{
    mWidget = std::make_unique<DrawingProjectWidget>(mProject.get(), nullptr);
    mWidget->resize(1500, 1000);
    mWidget->show();
    if (!QTest::qWaitForWindowExposed(mWidget.get()))
        return nullptr;
    DrawingView* view = mWidget->drawingView();
    // Animation is off before the mode changes, so the tests start from a view at rest and can
    // tell when the edit zoom sets it moving.
    view->setAnimationState(false, false);
    view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    // The bars settle for the sheet display before anything is measured.
    mWidget->updateComponents();
    QApplication::processEvents();
    return view;
}

void TestDisplayRoots::editZoomTurnsTheViewOntoATextBox()
{
    UserDefault::setTextEditZoom(true);
    TextItem* text = addText(QSizeF(60.0, 20.0), 10.0);
    DrawingView* view = showWorkspaceSheet();
    QVERIFY(view);
    GraphicsScene* scene = view->graphicsScene();
    auto* textView = qobject_cast<ItemGraphics*>(text->graphicsItem(scene)->toGraphicsObject());
    QVERIFY(textView);
    // Measured between whole pixels on screen: close to 350, not exactly.
    const double onScreen = textView->viewportRotation();
    QVERIFY(qAbs(onScreen - 350.0) < 0.5);
    const QPointF centreBefore = view->mapToScene(view->viewport()->rect().center());

    scene->setEditingItemGraphics(textView, QPointF(), false);
    QVERIFY(view->isAnimating());
    QVERIFY(view->isViewTransformed());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimating(), DrawingView::kAnimationDuration + 1000);
    // The view turns the short way against the box: 350 - 360 = -10 degrees.
    QVERIFY(qAbs(view->rotation() - (onScreen - 360.0)) < 1e-6);
    QVERIFY(view->editZoomScale() > 1.0);
    // On screen the box now runs level.
    QVERIFY(qAbs(textView->viewportRotation()) < 0.5 || qAbs(textView->viewportRotation() - 360.0) < 0.5);

    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    // The view counts as untransformed as soon as editing ends, although the way back may still be
    // animating; the rotation and scale are therefore read after the wait.
    QVERIFY(!view->isViewTransformed());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimating(), DrawingView::kAnimationDuration + 1000);
    QVERIFY(qAbs(view->rotation()) < 1e-6);
    QCOMPARE(view->editZoomScale(), 1.0);
    QVERIFY(qAbs(view->transform().m11() - 1.0) < 1e-6);
    const QPointF centreAfter = view->mapToScene(view->viewport()->rect().center());
    // Scrolling works in whole pixels, so the centre may come back slightly shifted, but by less
    // than 2 scene units.
    QVERIFY(QLineF(centreBefore, centreAfter).length() < 2.0);
    UserDefault::setTextEditZoom(false);
}

void TestDisplayRoots::wideUnturnedTextBoxGetsNoEditZoom()
{
    UserDefault::setTextEditZoom(true);
    // At 590 of the sheet's 600 the box leaves almost nothing to enlarge, and it needs no turning.
    TextItem* text = addText(QSizeF(590.0, 20.0), 0.0);
    DrawingView* view = showWorkspaceSheet();
    QVERIFY(view);
    GraphicsScene* scene = view->graphicsScene();
    auto* textView = qobject_cast<ItemGraphics*>(text->graphicsItem(scene)->toGraphicsObject());
    QVERIFY(textView);
    // A factor of exactly 1.0 together with no rotation means there is nothing to do, so starting
    // the edit must neither animate nor send a signal.
    QCOMPARE(view->calcZoomFactor(textView), 1.0);
    QSignalSpy changes(view, &DrawingView::animationChanged);
    scene->setEditingItemGraphics(textView, QPointF(), false);
    QVERIFY(!view->isAnimating());
    QVERIFY(!view->isViewTransformed());
    QCOMPARE(changes.count(), 0);
    scene->setEditingItemGraphics(nullptr, QPointF(), false);
    UserDefault::setTextEditZoom(false);
}

QTEST_MAIN(TestDisplayRoots)
#include "tst_displayroots.moc"
