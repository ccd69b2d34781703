/*
 * Drives the hover actor of a shown editor view with mouse events and checks which item views it
 * marks, which cursor it keeps and how often it calculates. Probe items put counting views into
 * the scene through the model's own factory method, so an event travels from the viewport through
 * the actor to the probes. The tests add boxes in sheet coordinates, move the pointer and let the
 * event loop run, because the actor calculates after the event has been handled. The counter of
 * cursor offers is shared by all probe views and outlives a test, so it is set to zero before
 * counting.
 */
#include "app/UserDefault.h"
#include "model/page/Item.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/HoverActor.h"
#include "view/actors/HoverGraphics.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

// An item view that counts what the hover actor tells it and may ask for its own cursor.
class ProbeGraphics : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    // Counts calls with true and with false alike, then hands on to the base, which still has to
    // keep the state that isHovering() reports.
    void setHovering(bool hovering, bool* changed) override
    {
        ++hoverCalls;
        ItemGraphics::setHovering(hovering, changed);
    }
    // Returning false leaves the cursor untouched and makes no claim to it; returning true makes
    // this view the actor's cursor owner. The count rises in both cases, so it tells how often the
    // actor asks, not how often it gets a cursor.
    bool overwriteHoverCursor(QCursor& cursor) override
    {
        ++cursorOffers;
        if (!ownCursor)
            return false;
        cursor = QCursor(Qt::PointingHandCursor);
        return true;
    }
    int hoverCalls = 0;
    bool ownCursor = false;
    static inline int cursorOffers = 0;
};

class ProbeItem : public Item
{
public:
    // The scene obtains its view from the model item here. Without this override the cast in
    // viewOf() would yield null and the tests would stop at their first QVERIFY.
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override
    {
        return new ProbeGraphics(this, scene, nullptr);
    }
};

} // namespace

// Hover worked out by the hover actor from real mouse moves over a shown editor view.
class TestHover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void overlappingBoxes_data();
    void overlappingBoxes();
    void groupHoversItsTopmostMember();
    void oneCalculationPerTurn();
    void previewDrawingModeFreezes();
    void leaveUsesTheGlobalPointer();
    void cursorOwnerAndUnset();
    void destroyedItemIsNotCalled();

private:
    ProbeItem* addBox(const QRectF& rect, double z);
    ProbeGraphics* viewOf(Item* item) const;
    QPoint onViewport(const QPointF& sheetPoint) const;
    void moveTo(const QPointF& sheetPoint);
    HoverActor* actor() const { return mView->graphicsScene()->hoverActor(); }

    std::unique_ptr<Project> mProject;
    Sheet* mSheet = nullptr;
    std::unique_ptr<DrawingView> mView;
};

void TestHover::init()
{
    // The setting is global to the process and freezes hovering when on, so it must be off before
    // a test starts.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    mProject = std::make_unique<Project>();
    mProject->setupCustomObservations();
    mProject->lockUndoStack();
    mSheet = new Sheet();
    mSheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    mProject->appendSheets({mSheet});
    mProject->setCurrentSheet(mSheet);
    mProject->unlockUndoStack();
    mView = std::make_unique<DrawingView>(mProject.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    mView->resize(1100, 900);
    mView->show();
    // Mouse positions depend on the laid-out window. If this check fails, Qt Test does not run the
    // test function.
    QVERIFY(QTest::qWaitForWindowExposed(mView.get()));
    QCOMPARE(mView->graphicsScene()->displayMode(), DisplayModeSheet);
    // The sheet is fitted to the final window size and pending events are drained here, because
    // onViewport() uses the view's transform at the moment it is called.
    mView->adjustGeometry(false);
    QApplication::processEvents();
}

void TestHover::cleanup()
{
    // The view was built on a raw pointer to the project, so it goes first. The sheet pointer is
    // cleared because it would otherwise outlive the project it was appended to.
    mView.reset();
    mProject.reset();
    mSheet = nullptr;
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

// Adds a box in sheet coordinates to the current layer and raises its view to z. Without a probe
// view the z value and the selectable flag are skipped silently, so callers check viewOf()
// themselves. The flag matters: Qt ignores setSelected(true) on an item that is not selectable.
ProbeItem* TestHover::addBox(const QRectF& rect, double z)
{
    auto* item = new ProbeItem();
    item->init(rect.topLeft(), rect.size());
    mProject->lockUndoStack();
    mSheet->currentLayer()->appendItem(item);
    mProject->unlockUndoStack();
    if (ProbeGraphics* view = viewOf(item)) {
        view->setZValue(z);
        view->setFlag(QGraphicsItem::ItemIsSelectable, true);
    }
    return item;
}

ProbeGraphics* TestHover::viewOf(Item* item) const
{
    return dynamic_cast<ProbeGraphics*>(item->graphicsItem(mView->graphicsScene()));
}

// Maps from sheet to scene to viewport and rounds to whole pixels, so test points should keep
// clear of box edges. The result goes stale once the view is scrolled, zoomed or resized.
QPoint TestHover::onViewport(const QPointF& sheetPoint) const
{
    const SheetGraphics* sheetView = mView->graphicsScene()->currentSheetGraphics();
    return mView->mapFromScene(sheetView->mapToScene(sheetPoint));
}

void TestHover::moveTo(const QPointF& sheetPoint)
{
    QTest::mouseMove(mView->viewport(), onViewport(sheetPoint));
    // Delivers the move and also runs the calculation that the actor has put off until the event
    // loop turns.
    QApplication::processEvents();
}

void TestHover::overlappingBoxes_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("lowerSelected");
    QTest::addColumn<bool>("lowerHovered");

    // The lower box spans (10, 10, 50, 40), the upper (30, 5, 50, 40): the lower's top-right
    // square (55..60, 10..15) lies under the upper box.
    // Away from the handles of the lower box's selection frame.
    QTest::newRow("overlap, nothing selected") << QPointF(50.0, 40.0) << false << false;
    // Same point as the row above: x 50 lies in 10..60 and 30..80, y 40 in 10..50 and 5..45. Just
    // the selection differs, and it lets the covered box hover along with the one on top.
    QTest::newRow("overlap, lower selected") << QPointF(50.0, 40.0) << true << true;
    QTest::newRow("lower's corner square") << QPointF(57.5, 12.5) << false << true;
}

void TestHover::overlappingBoxes()
{
    QFETCH(QPointF, point);
    QFETCH(bool, lowerSelected);
    QFETCH(bool, lowerHovered);

    ProbeGraphics* lower = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    ProbeGraphics* upper = viewOf(addBox(QRectF(30.0, 5.0, 50.0, 40.0), 2.0));
    QVERIFY(lower && upper);
    lower->setSelected(lowerSelected);
    QCOMPARE(lower->isSelected(), lowerSelected);

    moveTo(point);
    QTRY_VERIFY(upper->isHovering());
    QCOMPARE(lower->isHovering(), lowerHovered);
    // The upper box leads the list even when the lower one is hovered too. The cast is needed
    // because the list holds HoverGraphics pointers.
    QCOMPARE(actor()->hoverItems().first(), static_cast<HoverGraphics*>(upper));

    // Off both boxes (onto the sheet's background box): both flags go.
    moveTo(QPointF(200.0, 150.0));
    QTRY_VERIFY(!upper->isHovering());
    QVERIFY(!lower->isHovering());
    QVERIFY(!actor()->hoverItems().contains(upper));
    QVERIFY(!actor()->hoverItems().contains(lower));
}

void TestHover::groupHoversItsTopmostMember()
{
    ProbeItem* lowerItem = addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0);
    ProbeItem* upperItem = addBox(QRectF(30.0, 20.0, 50.0, 40.0), 2.0);
    mProject->lockUndoStack();
    ItemGroup* group = ItemGroup::createGroup(nullptr, {lowerItem, upperItem});
    mProject->unlockUndoStack();
    QVERIFY(group);
    QGraphicsItem* groupView = group->graphicsItem(mView->graphicsScene());
    QVERIFY(dynamic_cast<ItemGroupGraphics*>(groupView));
    // Views are looked up after the grouping, so the test does not rely on the grouping keeping
    // the earlier ones.
    ProbeGraphics* lower = viewOf(lowerItem);
    ProbeGraphics* upper = viewOf(upperItem);
    QVERIFY(lower && upper);

    // The point is taken from the upper view's own coordinates and mapped through the group, so it
    // stays right wherever the group sits. Five units in from the upper box's corner is about (35,
    // 25) on the sheet, which the lower box (10..60, 10..50) covers as well.
    const QPointF overlap = groupView->mapToItem(mView->graphicsScene()->currentSheetGraphics(),
                                                 groupView->mapFromItem(upper, QPointF(5.0, 5.0)));
    moveTo(overlap);
    QTRY_VERIFY(upper->isHovering() || lower->isHovering());
    // The expected winner follows the z values found after grouping, not those given to addBox();
    // a tie goes to the upper box.
    QVERIFY(upper->zValue() >= lower->zValue() ? upper->isHovering() && !lower->isHovering()
                                                : lower->isHovering() && !upper->isHovering());
    // The cross-cast lets a HoverGraphics be compared with the group's QGraphicsItem by object
    // rather than by differing base addresses.
    for (HoverGraphics* hovered : actor()->hoverItems())
        QVERIFY(dynamic_cast<QGraphicsItem*>(hovered) != groupView);
}

void TestHover::oneCalculationPerTurn()
{
    ProbeGraphics* box = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    QVERIFY(box);
    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(box->isHovering());
    QVERIFY(!actor()->isCalculationPending());

    // The first move has already caused offers, so counting restarts here.
    ProbeGraphics::cursorOffers = 0;
    for (int i = 0; i < 10; ++i) {
        QMouseEvent move(QEvent::MouseMove, onViewport(QPointF(21.0 + i, 20.0)),
                         mView->viewport()->mapToGlobal(onViewport(QPointF(21.0 + i, 20.0))), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent() calls the handler directly without turning the event loop. Ten moves, x 21
        // to 30, therefore pile up behind one pending calculation, and the single box is asked for
        // its cursor once afterwards instead of ten times.
        QApplication::sendEvent(mView->viewport(), &move);
    }
    QVERIFY(actor()->isCalculationPending());
    QCOMPARE(ProbeGraphics::cursorOffers, 0);
    QApplication::processEvents();
    QCOMPARE(ProbeGraphics::cursorOffers, 1);
    QVERIFY(!actor()->isCalculationPending());
    // Staying on the box repaints nothing: it hears of its hover once.
    QCOMPARE(box->hoverCalls, 1);
}

void TestHover::previewDrawingModeFreezes()
{
    ProbeGraphics* box = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    QVERIFY(box);
    box->ownCursor = true;
    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(box->isHovering());
    QCOMPARE(actor()->cursor().shape(), Qt::PointingHandCursor);

    UserDefault::instance()->_setPreviewDrawingMode(true);
    mView->adjustGeometry(false);
    // Lets anything triggered by the switch finish before the counter is cleared; otherwise such
    // an offer would be taken for one caused by the move.
    QApplication::processEvents();
    ProbeGraphics::cursorOffers = 0;
    moveTo(QPointF(200.0, 150.0));
    QApplication::processEvents();
    // The pointer has left the box, yet flag and cursor stay as they were, no view is asked and
    // nothing remains pending.
    QVERIFY(box->isHovering());
    QCOMPARE(actor()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(ProbeGraphics::cursorOffers, 0);
    QVERIFY(!actor()->isCalculationPending());

    UserDefault::instance()->_setPreviewDrawingMode(false);
    mView->adjustGeometry(false);
    QApplication::processEvents();
    // Unfreezing is followed by a new move, and that is what the test relies on to clear the flag.
    moveTo(QPointF(200.0, 150.0));
    QTRY_VERIFY(!box->isHovering());
}

void TestHover::leaveUsesTheGlobalPointer()
{
    ProbeGraphics* first = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    ProbeGraphics* second = viewOf(addBox(QRectF(150.0, 100.0, 50.0, 40.0), 1.0));
    QVERIFY(first && second);
    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(first->isHovering());

    // The pointer rests over the second box now, but no move reached the view.
    const QPoint global = mView->viewport()->mapToGlobal(onViewport(QPointF(170.0, 120.0)));
    QCursor::setPos(global);
    // Some platforms refuse to place the pointer, and the rest of the test depends on its real
    // position.
    if (QCursor::pos() != global)
        QSKIP("the platform cannot place the pointer");
    // A leave event carries no position, so the second box can be found through the global pointer
    // alone.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(mView->viewport(), &leave);
    QTRY_VERIFY(second->isHovering());
    QVERIFY(!first->isHovering());

    // A box inserted under the resting pointer is hovered without any move.
    ProbeGraphics* third = viewOf(addBox(QRectF(160.0, 110.0, 30.0, 20.0), 5.0));
    QVERIFY(third);
    QTRY_VERIFY(third->isHovering());
}

void TestHover::cursorOwnerAndUnset()
{
    ProbeGraphics* plain = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    ProbeGraphics* pointing = viewOf(addBox(QRectF(150.0, 100.0, 50.0, 40.0), 1.0));
    QVERIFY(plain && pointing);
    pointing->ownCursor = true;

    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(plain->isHovering());
    // A hovered view that declines the offer does not become owner, so hovering alone sets no
    // cursor.
    QVERIFY(!actor()->cursorOwner());
    QVERIFY(!actor()->hasCursor());

    moveTo(QPointF(170.0, 120.0));
    QTRY_VERIFY(pointing->isHovering());
    QCOMPARE(actor()->cursorOwner(), static_cast<HoverGraphics*>(pointing));
    QVERIFY(actor()->hasCursor());
    QCOMPARE(actor()->cursor().shape(), Qt::PointingHandCursor);

    // Off every owner: the actor's cursor goes, so the view shows what lies below.
    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(plain->isHovering());
    QVERIFY(!actor()->cursorOwner());
    QVERIFY(!actor()->hasCursor());
}

void TestHover::destroyedItemIsNotCalled()
{
    ProbeGraphics* box = viewOf(addBox(QRectF(10.0, 10.0, 50.0, 40.0), 1.0));
    QVERIFY(box);
    moveTo(QPointF(20.0, 20.0));
    QTRY_VERIFY(box->isHovering());
    // Converted while the box still exists. Afterwards the pointer serves just as an address to
    // look up and must not be dereferenced.
    HoverGraphics* listed = box;
    QVERIFY(actor()->hoverItems().contains(listed));

    delete box;
    QVERIFY(!HoverGraphics::isAlive(listed));
    // The next calculation drops the dead entry without calling it.
    moveTo(QPointF(200.0, 150.0));
    QTRY_VERIFY(!actor()->hoverItems().contains(listed));
}

QTEST_MAIN(TestHover)
#include "tst_hover.moc"
