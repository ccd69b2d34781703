/*
 * Shows a DrawingView on a two-sheet project in a real window and checks it twice over: by the
 * scene's items and by pixels grabbed from the viewport. Qt Test runs init before and cleanup
 * after each data row, so a row starts with a new project and view and inherits no mode, scroll
 * position or hover. The tests follow one course: resize, show, wait for the exposed window, bring
 * the view into the wanted state, then grab and compare. The pixel helpers allow small tolerances,
 * since scaling and antialiasing shift colours at edges.
 */
#include "model/page/Item.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/HoverActor.h"
#include "view/items/ItemGraphics.h"
#include "view/actors/ReferenceLineActor.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragDropActor.h"
#include "view/scene/DrawingView.h"
#include "view/scene/EffectDisplayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDisplayGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/ShowProgressDisplayGraphics.h"
#include "view/scene/SwitchPageDisplayGraphics.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// Grey 113, above the limit of 100 in inkIn, so bare ground is not counted as ink.
const QColor kViewBackground(0x71, 0x71, 0x71);

// Each channel may differ by 3, so 0x71 (113) matches 110 to 116. Alpha is not compared.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

// Dark enough to be barcode ink: darker than the view's ground and the bleed's outline.
int inkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    // Clipped to the image so that no pixel outside it is read. A rectangle wholly outside gives
    // an empty intersection, the loops do not run and the result is 0.
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++ink;
        }
    }
    return ink;
}

// A box view that asks for the open hand while it is hovered.
class HandGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    // Draws nothing, since the hover test looks at cursors and hover state, not at pixels of the
    // box.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool overwriteHoverCursor(QCursor& cursor) override
    {
        cursor = QCursor(Qt::OpenHandCursor);
        // True goes with a cursor filled in. The hover test then expects this shape first on the
        // hover actor and then on the viewport.
        return true;
    }
};

// Supplies HandGraphics as its view, which lets the hover test cast the result of graphicsItem()
// to that type.
class HandItem : public Item
{
public:
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new HandGraphics(this, scene, nullptr);
    }
};

} // namespace

// The editor view of a two-sheet project shown in a real window.
class TestDrawingView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheCurrentSheetInTheSheetMode();
    void hoverFollowsTheMouse();
    void barcodeOnScreen();
    void sceneCoversTheWholeViewport_data();
    void sceneCoversTheWholeViewport();
    void scrollBarLooksAsItsOwnPainting_data();
    void scrollBarLooksAsItsOwnPainting();

private:
    // Members are destroyed in reverse order, so the view declared last goes before the project it
    // was given a pointer to. cleanup keeps the same order.
    std::unique_ptr<Project> mProject;
    // Plain pointers to the sheets handed to the project. The fixture deletes none of them, it
    // only clears the list.
    QList<Sheet*> mSheets;
    std::unique_ptr<DrawingView> mView;
};

void TestDrawingView::initTestCase()
{
    // A skip in initTestCase skips all the tests of the class, so they need no platform check of
    // their own.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestDrawingView::init()
{
    mProject = std::make_unique<Project>();
    mProject->setupCustomObservations();
    // The sheets are put in between lock and unlock, so that building the fixture is kept apart
    // from undoable edits. The two calls must stay paired.
    mProject->lockUndoStack();
    for (int i = 0; i < 2; ++i) {
        auto* sheet = new Sheet();
        // The inner rectangle leaves 3 on each side: 3 + 594 + 3 = 600 and 3 + 294 + 3 = 300. The
        // 2:1 shape is what the sheet mode test measures on the screen.
        sheet->init(Sheet::DoublePage, QSizeF(600.0, 300.0), QRectF(3.0, 3.0, 594.0, 294.0));
        mSheets.append(sheet);
    }
    mProject->appendSheets(mSheets);
    mProject->setCurrentSheet(mSheets.first());
    mProject->unlockUndoStack();
    mView = std::make_unique<DrawingView>(mProject.get());
    // The clipboard is one instance for the whole process, so its flag would outlast a test. It is
    // cleared here and again in cleanup.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestDrawingView::cleanup()
{
    // The view goes first because it was built on the project's raw pointer.
    mView.reset();
    mProject.reset();
    mSheets.clear();
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestDrawingView::showsTheCurrentSheetInTheSheetMode()
{
    GraphicsScene* scene = mView->graphicsScene();
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    // A new view starts in the overview, which the other tests rely on when they switch modes or
    // leave the mode alone.
    QCOMPARE(scene->displayMode(), DisplayModeOverview);

    // The mode must be in force as soon as the call returns. Events are processed only afterwards,
    // so that pending layout and painting are done before geometry is read.
    scene->setDisplayMode(DisplayModeSheet, false);
    QCOMPARE(scene->displayMode(), DisplayModeSheet);
    QApplication::processEvents();

    // Structure: the roots and actors at the top, the current sheet's orbit in the sheet root.
    SheetDisplayGraphics* root = scene->sheetDisplayGraphics();
    // Going through a const scene makes the call use the const orbit().
    SheetOrbit* orbit = static_cast<const GraphicsScene*>(scene)->orbit(mSheets.first());
    QVERIFY(orbit);
    QCOMPARE(orbit->parentItem(), root);
    QCOMPARE(root->orbit(), orbit);
    QCOMPARE(orbit->sheetGraphics()->parentItem(), orbit);
    QCOMPARE(scene->currentSheetGraphics(), orbit->sheetGraphics());
    QList<QGraphicsItem*> topLevel;
    // Ascending order lists the items from the bottom of the stack to the top, so the filtered
    // list keeps the stacking order of the parentless items.
    for (QGraphicsItem* item : scene->items(Qt::AscendingOrder)) {
        if (!item->parentItem())
            topLevel.append(item);
    }
    // Bottom to top. The comparison checks order as well as membership, so a new top-level item,
    // or one restacked, has to be entered here at its place.
    const QList<QGraphicsItem*> roots = {scene->overviewDisplayGraphics(), root,
                                         scene->effectDisplayGraphics(), scene->dragDropActor(false),
                                         scene->dragDropActor(true), scene->referenceLineActor(),
                                         scene->hoverActor(), scene->showProgressDisplayGraphics(),
                                         scene->switchPageDisplayGraphics()};
    QCOMPARE(topLevel, roots);

    // The sheet fits the viewport less its insets and keeps its aspect ratio.
    const QRectF sheetOnScene = orbit->mapRectToScene(orbit->boundingRect());
    QVERIFY(sheetOnScene.width() > 100.0);
    // 600 / 300 gives the 2.0.
    QVERIFY(qAbs(sheetOnScene.width() / sheetOnScene.height() - 2.0) < 0.01);
    // The insets take 100 off the width, and 1 more is allowed for rounding: a viewport 1100 wide
    // admits a sheet of up to 1001.
    QVERIFY(sheetOnScene.width() <= mView->viewport()->width() - 100.0 + 1.0);

    // The grab: the view's background around the root, the sheet's white inside it.
    const QImage shown = mView->viewport()->grab().toImage();
    const QPoint sheetCentre = mView->mapFromScene(sheetOnScene.center());
    const QPoint inside = mView->mapFromScene(sheetOnScene.topLeft() + QPointF(10.0, 10.0));
    QVERIFY(near(shown.pixelColor(sheetCentre), Qt::white));
    QVERIFY(near(shown.pixelColor(inside), Qt::white));
    // Three pixels in from opposite corners, well within the insets, where no part of the sheet
    // can lie.
    QVERIFY(near(shown.pixelColor(3, 3), kViewBackground));
    QVERIFY(near(shown.pixelColor(shown.width() - 3, shown.height() - 3), kViewBackground));
    const QPoint leftOfSheet = mView->mapFromScene(sheetOnScene.left() - 10.0, sheetOnScene.center().y());
    QVERIFY(near(shown.pixelColor(leftOfSheet), kViewBackground));

    // Back to the overview: the sheet root and its sheet are gone from the screen.
    scene->setDisplayMode(DisplayModeOverview, false);
    QApplication::processEvents();
    QVERIFY(!root->isVisible());
    QVERIFY(scene->overviewDisplayGraphics()->isVisible());
    const QImage overview = mView->viewport()->grab().toImage();
    // No sheet white may remain in the middle of the viewport once the overview is back.
    QVERIFY(near(overview.pixelColor(overview.width() / 2, overview.height() / 2), kViewBackground));
}

void TestDrawingView::hoverFollowsTheMouse()
{
    auto* box = new HandItem();
    box->init(QPointF(100.0, 80.0), QSizeF(120.0, 90.0));
    mProject->lockUndoStack();
    mSheets.first()->currentLayer()->appendItem(box);
    mProject->unlockUndoStack();
    GraphicsScene* scene = mView->graphicsScene();
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    scene->setDisplayMode(DisplayModeSheet, false);
    QApplication::processEvents();
    // The cast gives null both when the scene has no view for the box and when it has one of
    // another type, so the check below covers both.
    auto* view = dynamic_cast<HandGraphics*>(box->graphicsItem(scene));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // Taken before the mouse goes to the box, to check at the end that leaving the box brings this
    // shape back.
    const Qt::CursorShape before = mView->viewport()->cursor().shape();

    // Half of the 120 × 90 box is (60, 45), its centre, mapped from the item to the scene and on
    // to viewport pixels.
    const QPoint onBox = mView->mapFromScene(view->mapToScene(QPointF(60.0, 45.0)));
    QTest::mouseMove(mView->viewport(), onBox);
    // The move may be delivered later, so the state is polled. Once the view reports the hover,
    // the actor must already hold the cursor, while the viewport's shape is given time again.
    QTRY_VERIFY(view->isHovering());
    QVERIFY(scene->hoverActor()->hasCursor());
    QCOMPARE(scene->hoverActor()->cursor().shape(), Qt::OpenHandCursor);
    QTRY_COMPARE(mView->viewport()->cursor().shape(), Qt::OpenHandCursor);

    // 40 units left of the box at the same height.
    const QPoint offBox = mView->mapFromScene(view->mapToScene(QPointF(-40.0, 45.0)));
    QTest::mouseMove(mView->viewport(), offBox);
    QTRY_VERIFY(!view->isHovering());
    QVERIFY(!scene->hoverActor()->hasCursor());
    QTRY_COMPARE(mView->viewport()->cursor().shape(), before);
}

void TestDrawingView::barcodeOnScreen()
{
    // The first sheet carries the barcode on its back page.
    mSheets.first()->setType(Sheet::FirstAndLast);
    QVERIFY(mSheets.first()->needsToDrawBarcode());
    GraphicsScene* scene = mView->graphicsScene();
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    scene->setDisplayMode(DisplayModeSheet, false);
    QApplication::processEvents();
    SheetGraphics* sheetView = scene->currentSheetGraphics();
    QVERIFY(sheetView);

    // mapFromScene turns a rectangle into a polygon, and inkIn needs the upright rectangle around
    // it.
    const QRect barcode =
        mView->mapFromScene(sheetView->mapRectToScene(mSheets.first()->barcodeRect())).boundingRect();
    QImage shown = mView->viewport()->grab().toImage();
    QVERIFY(inkIn(shown, barcode) > 50);
    // Nothing dark elsewhere on the canvas.
    const int all = inkIn(shown, shown.rect());
    // Two more pixels on each side take in bars whose edges are rounded or smoothed across the
    // rectangle's border.
    QCOMPARE(all - inkIn(shown, barcode.adjusted(-2, -2, 2, 2)), 0);

    scene->setDisplayMode(DisplayModeOverview, false);
    QApplication::processEvents();
    shown = mView->viewport()->grab().toImage();
    QCOMPARE(inkIn(shown, shown.rect()), 0);
}

void TestDrawingView::sceneCoversTheWholeViewport_data()
{
    QTest::addColumn<bool>("sheetMode");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("rotation");
    QTest::newRow("overview") << false << 1.0 << 0.0;
    QTest::newRow("sheet") << true << 1.0 << 0.0;
    // A scale that is not whole puts scene edges between pixels, where a strip could stay
    // unpainted.
    QTest::newRow("sheet scaled") << true << 1.37 << 0.0;
    QTest::newRow("overview scaled down") << false << 0.83 << 0.0;
    // When the view is turned, the viewport's corners are the first to leave an upright scene
    // rectangle.
    QTest::newRow("sheet turned") << true << 1.0 << 17.0;
    QTest::newRow("overview scaled and turned") << false << 0.83 << -31.0;
}

// The viewport is not filled before the scene paints: what shows must be the same as over a
// filled one, whatever the view's transform.
void TestDrawingView::sceneCoversTheWholeViewport()
{
    QFETCH(bool, sheetMode);
    QFETCH(double, scale);
    QFETCH(double, rotation);
    GraphicsScene* scene = mView->graphicsScene();
    mView->resize(1100, 900);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    if (sheetMode)
        scene->setDisplayMode(DisplayModeSheet, false);
    // Both calls multiply onto the transform the view already has.
    mView->scale(scale, scale);
    mView->rotate(rotation);
    QApplication::processEvents();
    QWidget* viewport = mView->viewport();
    // With this attribute Qt does not fill the widget before its paint event, which is the
    // condition the test is about.
    QVERIFY(viewport->testAttribute(Qt::WA_OpaquePaintEvent));

    // The viewport's fill and what lay there before both stand out against the scene.
    QPalette palette = viewport->palette();
    palette.setColor(viewport->backgroundRole(), Qt::magenta);
    viewport->setPalette(palette);
    QImage painted(viewport->size(), QImage::Format_RGB32);
    // A pixel the scene misses stays green here but turns magenta in the filled picture below, so
    // the two images differ at it.
    painted.fill(Qt::green);
    viewport->render(&painted, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);

    // Without the attribute Qt fills the viewport with the magenta palette colour first. It is set
    // again before the comparison, which can leave the function. Both images are RGB32, so only
    // pixels can make them differ.
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage filled = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, true);
    QCOMPARE(painted, filled);
}

void TestDrawingView::scrollBarLooksAsItsOwnPainting_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hoveredBefore");
    QTest::newRow("top") << 2000 << 0 << true << false;
    QTest::newRow("middle") << 2000 << 1000 << true << false;
    QTest::newRow("bottom") << 2000 << 2000 << true << false;
    // With a page step of 400 the slider takes about 400 / 440 of its groove here, against 400 /
    // 2400, a sixth, at a maximum of 2000.
    QTest::newRow("long slider") << 40 << 17 << true << false;
    QTest::newRow("disabled") << 2000 << 300 << false << false;
    QTest::newRow("after a hover") << 2000 << 700 << true << true;
    // The first row's state once more, after other states have been painted in the same process.
    QTest::newRow("top again") << 2000 << 0 << true << false;
}

// The view paints its scroll bar itself, in bands, and keeps the picture: the pixels are the
// bar's own, in a state first met and in one met again.
void TestDrawingView::scrollBarLooksAsItsOwnPainting()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(bool, hoveredBefore);
    mView->resize(1100, 900);
    mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mView->show();
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    QApplication::processEvents();
    QScrollBar* bar = mView->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->height() > 500);
    // The range comes before the value, because a scroll bar clamps its value to the current
    // range.
    bar->setRange(0, maximum);
    bar->setPageStep(400);
    bar->setValue(value);
    bar->setEnabled(enabled);
    // Enters the bar and leaves it again below, so that a highlight left over from the hover would
    // show in the comparison.
    if (hoveredBefore) {
        QTest::mouseMove(bar, bar->rect().center());
        QTRY_VERIFY(bar->underMouse());
    }
    QTest::mouseMove(mView->viewport(), mView->viewport()->rect().center());
    QTRY_VERIFY(!bar->underMouse());

    const QImage banded = bar->grab().toImage();
    // The view paints the bar as its event filter. With the filter off, the bar paints itself and
    // gives the reference picture.
    bar->removeEventFilter(mView.get());
    const QImage own = bar->grab().toImage();
    bar->installEventFilter(mView.get());
    QCOMPARE(banded, own);
    // Painted again unchanged, from the kept picture; then moved, not from it.
    QCOMPARE(bar->grab().toImage(), own);
    // Mirrors the value in the range: 0 goes to 2000, and 17 of 40 goes to 23.
    bar->setValue(maximum - value);
    const QImage moved = bar->grab().toImage();
    bar->removeEventFilter(mView.get());
    const QImage ownMoved = bar->grab().toImage();
    bar->installEventFilter(mView.get());
    QCOMPARE(moved, ownMoved);
}

// Supplies main with a QApplication. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp.
QTEST_MAIN(TestDrawingView)
#include "tst_drawingview.moc"
