/*
 * Sends real key, mouse and wheel events to the drawing view in an exposed window and reads the
 * effect back from the project, the scroll bars, the view transform and grabbed pixels. init()
 * builds a fresh project for each run of a test function, and cleanup() takes it down again. A
 * test either calls showWorkspace() for the whole workspace or puts a bare DrawingView on its
 * stack. Both ways end the animation state with setAnimationState(false, false) before they set a
 * display mode. The preview flag sits in the UserDefault singleton, so it has to be reset between
 * tests.
 */
#include "SheetProjectFixture.h"
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"

#include <QApplication>
#include <QDomDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A product the maker no longer produces.
class DisabledProduct : public Product
{
public:
    using Product::Product;
    // Fixed answer, so the notice test can build its product from an empty element.
    bool productDisabled() const override { return true; }
};

// qGray() weighs the three channels with weights that sum to one, so a neutral pixel returns its
// own channel value: #222222 gives 34, which is 0x22.
int gray(const QImage& image, const QPoint& at)
{
    return qGray(image.pixel(at));
}

} // namespace

// The editor view inside its workspace, in a real window, driven by keys and the mouse.
class TestDrawingViewKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void arrowsSwitchSheetsOnlyInTheSheetMode();
    void spaceGivesHandScrollingAboveZoomOne();
    void wheelDoesNothingInPreviewDrawingMode();
    void previewTransitionFoldsTheBarsAway();
    void previewOutsideTheSheetModeRunsNoAnimation_data();
    void previewOutsideTheSheetModeRunsNoAnimation();
    void discontinuedProductNotice_data();
    void discontinuedProductNotice();

private:
    void showWorkspace();

    // Declared before mWidget so that it is destroyed after it: the widget was built on the raw
    // project pointer.
    std::unique_ptr<Project> mProject;
    // Raw pointers filled by makeSheetProject(); this class never deletes them, it only empties
    // the list.
    QList<Sheet*> mSheets;
    std::unique_ptr<DrawingProjectWidget> mWidget;
};

void TestDrawingViewKeys::initTestCase()
{
    // A skip in initTestCase() skips all the test functions, so on another platform plugin none of
    // them runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestDrawingViewKeys::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    mProject = makeSheetProject(3, mSheets);
}

void TestDrawingViewKeys::cleanup()
{
    // The widget goes before the project it points to, and the sheet list is emptied so that no
    // pointer from the old project is left. Qt Test calls cleanup() after a failed check too,
    // which is why the resets stand here and not at the end of the tests.
    mWidget.reset();
    mProject.reset();
    mSheets.clear();
    UserDefault::instance()->_setPreviewDrawingMode(false);
    // This flag belongs to a singleton as well and would outlast a test that ended while an
    // animation was running.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestDrawingViewKeys::showWorkspace()
{
    mWidget = std::make_unique<DrawingProjectWidget>(mProject.get(), nullptr);
    // Only the active workspace follows the settings.
    mWidget->setActive(nullptr);
    // The scroll range that the zoom test needs depends on the window size, so the size is fixed.
    mWidget->resize(1600, 1000);
    mWidget->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWidget.get()));
    // The first end of the animation state frees the display modes.
    mWidget->drawingView()->setAnimationState(false, false);
}

void TestDrawingViewKeys::arrowsSwitchSheetsOnlyInTheSheetMode()
{
    // One full-page colour per sheet lets a single pixel tell which sheet is shown. The pairs lie
    // far outside the tolerance of near(): first and second differ by 170 in red, second and third
    // by 100 in green, first and third by 160 in blue.
    const QList<QColor> colours = {QColor(200, 30, 40), QColor(30, 160, 60), QColor(40, 60, 200)};
    mProject->lockUndoStack();
    for (int i = 0; i < mSheets.size(); ++i)
        mSheets.at(i)->setBackgroundColor(DataTypes::FullPage, colours.at(i), true);
    mProject->unlockUndoStack();
    showWorkspace();
    DrawingView* view = mWidget->drawingView();
    QVERIFY(view);
    GraphicsScene* scene = view->graphicsScene();
    // Runs the event loop before the grab, so layout and paint work already queued gets into the
    // picture. Each call takes a new shot.
    auto centreColour = [view] {
        QApplication::processEvents();
        const QImage shot = view->viewport()->grab().toImage();
        return shot.pixelColor(shot.rect().center());
    };
    // Compares channel by channel: for a red of 200, values from 192 to 208 pass.
    auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    };

    // The sheet mode has not been set yet, so the key must leave the project on its first sheet.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(mProject->currentSheet(), mSheets.first());

    scene->setDisplayMode(DisplayModeSheet, true);
    // The macro evaluates the condition again until it holds or times out, so the picture may lag
    // behind the mode switch. The failure text takes its own shot.
    QTRY_VERIFY2(near(centreColour(), colours.at(0)), qPrintable(centreColour().name()));
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));
    QTRY_VERIFY2(near(centreColour(), colours.at(1)), qPrintable(centreColour().name()));
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(mProject->currentSheet(), mSheets.at(2));
    // Past the last sheet nothing moves.
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(mProject->currentSheet(), mSheets.at(2));
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(mProject->currentSheet(), mSheets.at(1));
    // The scene must have followed the model: its current graphics belong to the same sheet that
    // the project reports.
    QCOMPARE(scene->currentSheetGraphics()->sheet(), mSheets.at(1));
    QTRY_VERIFY2(near(centreColour(), colours.at(1)), qPrintable(centreColour().name()));
}

void TestDrawingViewKeys::spaceGivesHandScrollingAboveZoomOne()
{
    showWorkspace();
    DrawingView* view = mWidget->drawingView();
    view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);

    QTest::keyPress(view, Qt::Key_Space);
    // No zoom has been applied yet, so Space must not change the drag mode.
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QTest::keyRelease(view, Qt::Key_Space);

    view->onZoomChanged(3.0);
    // A zoom change may be animated. The scroll range is read only after the animation has ended
    // and the geometry has been adjusted, otherwise the numbers could still move.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimating(), 10000);
    view->adjustGeometry(false);
    QApplication::processEvents();
    QTest::keyPress(view, Qt::Key_Space);
    QCOMPARE(view->dragMode(), QGraphicsView::ScrollHandDrag);
    // A view that is not interactive passes no mouse events to the scene, so the drag below cannot
    // pick up an item under the pointer.
    QVERIFY(!view->isInteractive());

    // A left drag with the space held scrolls by the drag.
    QScrollBar* bar = view->horizontalScrollBar();
    // Leaves room for the whole drag: with a maximum of 201 the bar starts at 100 and can reach
    // 200 without being clamped.
    QVERIFY(bar->maximum() > 200);
    bar->setValue(bar->maximum() / 2);
    const int before = bar->value();
    const QPoint start = view->viewport()->rect().center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // During a drag a move event names no button that changed but lists the left one as held, so
    // the event is built by hand with exactly these two values.
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(-100, 0)), view->viewport()->mapToGlobal(QPointF(start + QPoint(-100, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(-100, 0));
    // Dragging 100 pixels to the left pulls the content along, so the bar value grows by 100.
    QVERIFY(qAbs(bar->value() - (before + 100)) <= 2);

    // Any key release brings the rubber band back.
    QTest::keyRelease(view, Qt::Key_A);
    QCOMPARE(view->dragMode(), QGraphicsView::RubberBandDrag);
    QVERIFY(view->isInteractive());
}

void TestDrawingViewKeys::wheelDoesNothingInPreviewDrawingMode()
{
    // A view without a workspace around it. It is local, so it is gone before cleanup() deletes
    // the project.
    DrawingView view(mProject.get());
    view.resize(1100, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setAnimationState(false, false);
    view.graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    view.onZoomChanged(3.0);
    QTRY_VERIFY_WITH_TIMEOUT(!view.isAnimating(), 10000);
    view.adjustGeometry(false);
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    // Without a scroll range the bar could not move, and the check in the preview mode would prove
    // nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);

    const QPointF at = view.viewport()->rect().center();
    // An angle delta of -120 is one notch of a common wheel turned towards the user, which raises
    // the value of a vertical bar.
    auto wheel = [&] {
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    };
    wheel();
    // Shows that the event reaches the bar at all; only then does the unchanged value below mean
    // that the preview mode swallowed it.
    QVERIFY(bar->value() > 0);

    const int scrolled = bar->value();
    UserDefault::instance()->_setPreviewDrawingMode(true);
    wheel();
    QCOMPARE(bar->value(), scrolled);
}

void TestDrawingViewKeys::previewTransitionFoldsTheBarsAway()
{
    showWorkspace();
    DrawingView* view = mWidget->drawingView();
    view->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    ToolBar* toolBar = mWidget->toolBar();
    DrawingProjectWidgetSideBar* sideBar = mWidget->sideBar();
    // The unfolded sizes, which leaving the preview has to bring back.
    QCOMPARE(toolBar->customHeight(), double(ToolBar::kHeight));
    QCOMPARE(sideBar->customWidth(), double(ApplicationDefault::sideBarWidth()));

    // Whatever the display's switch set running ends first; the transition then is all that runs.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isAnimating(), 10000);
    // The transition starts a turn of the event loop after the switch, and a busy machine may run
    // all of it in one turn: its start is told by the signal, not by a look at the state.
    QSignalSpy animation(view, &DrawingView::animationChanged);
    // The bars go first, the scale after them: once the scale has moved the bars are gone.
    bool scaledWithBars = false;
    bool previewButtonEnabled = false;
    // Every turn of the event loop until the transition ends, however few a busy machine gives it.
    const auto watchTransition = [&](const std::function<void()>& look) {
        return QTest::qWaitFor(
            [&] {
                // The signal's first argument tells whether an animation runs. With nothing
                // recorded the transition has not begun, although isAnimating() is false then too.
                // If start and end fall into one turn, the list already holds a true and the wait
                // ends without a look.
                if (!std::any_of(animation.cbegin(), animation.cend(),
                                 [](const QList<QVariant>& running) { return running.at(0).toBool(); }))
                    return false;
                if (!view->isAnimating())
                    return true;
                // Called only while the animation runs, so the final state is checked separately
                // after the wait.
                look();
                return false;
            },
            15000);
    };

    UserDefault::instance()->_setPreviewDrawingMode(true);
    // The lambda only sets flags, because a failing QVERIFY inside it would return from the lambda
    // and not from the test.
    QVERIFY(watchTransition([&] {
        // Not to be pressed while the transition runs.
        if (mWidget->titleBar()->previewButton()->isEnabled())
            previewButtonEnabled = true;
        if (view->lastPreviewScale() != 1.0 && (toolBar->customHeight() != 0.0 || sideBar->customWidth() != 0.0))
            scaledWithBars = true;
    }));
    QVERIFY(!previewButtonEnabled);
    QVERIFY(!scaledWithBars);
    QCOMPARE(toolBar->customHeight(), 0.0);
    QCOMPARE(sideBar->customWidth(), 0.0);
    QVERIFY(mWidget->titleBar()->previewButton()->isEnabled());
    // The sheet is laid out for the whole viewport again instead of the transform.
    QCOMPARE(view->transform().m11(), 1.0);
    // Kept because the way back is measured against it.
    const double entered = view->lastPreviewScale();
    QVERIFY(entered != 1.0);

    // The start recorded on entering would satisfy the wait at once, before the way back had
    // begun.
    animation.clear();
    UserDefault::instance()->_setPreviewDrawingMode(false);
    // Leaving: the scale first, the bars after it: the bars move only once the scale is back.
    bool barsBeforeScale = false;
    QVERIFY(watchTransition([&] {
        // Leaving ends on the reciprocal of the entry scale: an entry of 1.25 would be undone by
        // 0.8. A bar height above zero at any other scale means that the bars moved too early.
        if (toolBar->customHeight() != 0.0 && !qFuzzyCompare(view->lastPreviewScale(), 1.0 / entered))
            barsBeforeScale = true;
    }));
    QVERIFY(!barsBeforeScale);
    QCOMPARE(toolBar->customHeight(), double(ToolBar::kHeight));
    QCOMPARE(sideBar->customWidth(), double(ApplicationDefault::sideBarWidth()));
    QCOMPARE(view->transform().m11(), 1.0);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void TestDrawingViewKeys::previewOutsideTheSheetModeRunsNoAnimation_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("overview") << int(DisplayModeOverview);
    QTest::newRow("effect") << int(DisplayModeEffect);
}

void TestDrawingViewKeys::previewOutsideTheSheetModeRunsNoAnimation()
{
    QFETCH(int, mode);
    showWorkspace();
    DrawingView* view = mWidget->drawingView();
    view->graphicsScene()->setDisplayMode(DisplayMode(mode), true);
    // Neither folded nor full, so the check below can tell that the switch set the full height
    // itself.
    mWidget->toolBar()->setCustomHeight(10.0);

    // The slot is called directly; the flag in UserDefault stays false.
    view->onPreviewModeChanged(true);
    QVERIFY(!view->isAnimating());
    QCOMPARE(mWidget->toolBar()->customHeight(), double(ToolBar::kHeight));
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->transform().m11(), 1.0);

    view->onPreviewModeChanged(false);
    QVERIFY(!view->isAnimating());
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void TestDrawingViewKeys::discontinuedProductNotice_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("overview") << int(DisplayModeOverview);
    QTest::newRow("sheet") << int(DisplayModeSheet);
    QTest::newRow("effect") << int(DisplayModeEffect);
}

void TestDrawingViewKeys::discontinuedProductNotice()
{
    QFETCH(int, mode);
    QDomDocument document;
    document.setContent(QStringLiteral("<product/>"));
    DisabledProduct product(document.firstChildElement(), QStringLiteral("gone"));
    mProject->setProduct(&product);

    DrawingView view(mProject.get());
    view.resize(1100, 900);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setAnimationState(false, false);
    view.graphicsScene()->setDisplayMode(DisplayMode(mode), true);
    QApplication::processEvents();
    const QImage shot = view.viewport()->grab().toImage();
    const int w = shot.width();
    const int h = shot.height();
    // Black at 0.7 over the view's #717171 ground: about #222222.
    QVERIFY(qAbs(gray(shot, QPoint(5, 5)) - 0x22) <= 4);
    // 0x71 is 113, and the 0.3 that shines through the black makes 33.9, or about 0x22. The
    // opposite corner shows that the shade does not stop at the first one.
    QVERIFY(qAbs(gray(shot, QPoint(w - 5, h - 5)) - 0x22) <= 4);
    // The image at a quarter of the width, vertically centred, and white text to its right.
    int light = 0;
    // In a grab 1100 pixels wide this square covers x 275 to 402. Of its 16384 pixels more than
    // 100 must be light.
    for (int x = w / 4; x < w / 4 + 128; ++x) {
        for (int y = h / 2 - 64; y < h / 2 + 64; ++y)
            light += gray(shot, QPoint(x, y)) > 200 ? 1 : 0;
    }
    QVERIFY(light > 100);
    int text = 0;
    // Starts 12 pixels right of the image square, so the image is not counted as text: for a width
    // of 1100 it covers x 415 to 824.
    for (int x = w / 4 + 140; x < 3 * w / 4; ++x) {
        for (int y = h / 2 - 100; y < h / 2 + 100; ++y)
            text += gray(shot, QPoint(x, y)) > 200 ? 1 : 0;
    }
    QVERIFY(text > 200);
    // The project outlives this function but the product does not, so the pointer is taken back
    // while the product still exists.
    mProject->setProduct(nullptr);
}

QTEST_MAIN(TestDrawingViewKeys)
#include "tst_drawingview_keys.moc"
