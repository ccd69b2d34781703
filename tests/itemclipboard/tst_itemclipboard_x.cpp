/*
 * Fills the clipboard column with two photo boxes and drives it with mouse events, checking
 * widths, visibility, dragged entries and painted pixels. The clipboard widget comes from
 * DocumentManager and outlives each test, while the workspace hosting it is made anew before every
 * test and dropped after it. Each test starts with fillClipboard(), which waits until the grid has
 * come to rest, because the mouse positions are worked out from where cells and chevron lie at
 * that moment. Cleanup empties the column again, so that no test sees the cells of the one before.
 */
#include "ClipboardFixture.h"
#include "DragLoopSupport.h"

#include "app/UserDefault.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/ItemClipBoardGraphicsView.h"

#include <QDrag>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

// The clipboard column driven with the mouse on a real X server, hosted by the active workspace.
class TestItemClipboardX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void chevronExpandsAndCollapses();
    void selectedCellsAreDraggedInOrder();
    void titleBarPicturesPaint();

private:
    // Puts two photo boxes into the manager's clipboard and shows it in the workspace.
    void fillClipboard();
    // Made in init() and reset in cleanup(); the boxes and sheets used by a test live in it.
    std::unique_ptr<AddWorkspace> mWorkspace;
    // Plain pointers to boxes on the workspace's sheet. They are not deleted here, only forgotten
    // once the workspace is gone.
    QList<ImageItem*> mBoxes;
};

void TestItemClipboardX::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setItemClipboardActive(true);
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
    // The files have to go before loadItems() reads them, otherwise cells stored by an earlier run
    // would add to the two that the tests count.
    removeClipboardFiles();
    DocumentManager::instance()->itemClipboardWidget()->loadItems();
}

void TestItemClipboardX::init()
{
    mWorkspace = std::make_unique<AddWorkspace>(QStringLiteral("book_a4"));
    mWorkspace->autoLayoutOff();
    mWorkspace->widget->setActive(DocumentManager::instance()->itemClipboardWidget());
}

void TestItemClipboardX::cleanup()
{
    ItemClipboardWidget* clipboard = DocumentManager::instance()->itemClipboardWidget();
    QList<int> all;
    for (int i = 0; i < clipboard->gridCount(); ++i)
        all << i;
    // Deletes by index, so every index from 0 to gridCount() - 1 is collected first; an empty grid
    // gives an empty list.
    clipboard->gridWillDeleteIndices(all);
    // The width follows through the event loop. Waiting for it here lets the next test start from
    // the narrow column.
    QTRY_COMPARE(clipboard->width(), ItemClipboardWidget::kWidthWithoutItems);
    // Takes back the setActive() of init() while the workspace's widget still exists.
    mWorkspace->widget->setInActive();
    mWorkspace.reset();
    mBoxes.clear();
}

void TestItemClipboardX::fillClipboard()
{
    Sheet* sheet = mWorkspace->sheet(3);
    // Starting from an empty sheet makes the later count predictable: two boxes here plus two
    // dropped copies give four.
    mWorkspace->clearItems(sheet);
    mBoxes = {photoBox(*mWorkspace, sheet, Qt::red, QPointF(20, 20)),
              photoBox(*mWorkspace, sheet, Qt::blue, QPointF(120, 20))};
    mWorkspace->showSheet(sheet);
    ItemClipboardWidget* clipboard = DocumentManager::instance()->itemClipboardWidget();
    DocumentManager::instance()->addItemToClipboardWidget({mBoxes.at(0), mBoxes.at(1)});
    QTRY_COMPARE(clipboard->gridCount(), 2);
    QTRY_COMPARE(clipboard->width(), ItemClipboardWidget::kWidthWithItems);
    // Cells still sliding into place would make mapped mouse positions stale.
    QTRY_VERIFY(!clipboard->grid()->animationIsRunning());
    QVERIFY(clipboard->isVisible());
}

void TestItemClipboardX::chevronExpandsAndCollapses()
{
    fillClipboard();
    ItemClipboardWidget* clipboard = DocumentManager::instance()->itemClipboardWidget();
    ItemClipBoardGraphicsView* view = clipboard->view();
    // Worked out anew on each call, since the chevron moves with the width of the column.
    auto chevron = [view] { return view->mapFromScene(view->arrowRect().center()); };

    // The pointer goes over the chevron first and the hover state is awaited, so the click comes
    // in the state a real user would have.
    QTest::mouseMove(view->viewport(), chevron());
    QTRY_VERIFY(view->isHovered());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, chevron());
    QTRY_COMPARE(clipboard->width(), 310);
    // The column of the workspace must grow along with the widget it hosts.
    QCOMPARE(mWorkspace->widget->itemClipboardColumn()->width(), 310);
    QVERIFY(clipboard->titleLabel()->isVisible());
    QVERIFY(clipboard->titleBar()->isVisible());

    // Expanded, the chevron points back: its strokes lie left of its box.
    const QImage expanded = view->viewport()->grab().toImage();
    const QRect box = view->mapFromScene(view->arrowRect()).boundingRect();
    // Counts pixels with a grey value above 100. Positions outside the image are skipped, so an
    // area may stick out of the grab.
    auto brightAt = [](const QImage& image, const QRect& area) {
        int bright = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) > 100)
                    ++bright;
            }
        }
        return bright;
    };
    // The grab is in device pixels while the box is in widget coordinates; at a ratio of 2 a left
    // edge of 10 is found at pixel 20.
    const qreal ratio = view->viewport()->devicePixelRatioF();
    auto scaled = [ratio](const QRect& r) {
        return QRect(int(r.left() * ratio), int(r.top() * ratio), int(r.width() * ratio), int(r.height() * ratio));
    };
    // Shifts the box 9 to the left and takes 4 off its right side: a box over x 20 to 39 is
    // searched over 11 to 26.
    QVERIFY(brightAt(expanded, scaled(box.translated(-9, 0).adjusted(0, 0, -4, 0))) > 0);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, chevron());
    QTRY_COMPARE(clipboard->width(), ItemClipboardWidget::kWidthWithItems);
    QVERIFY(!clipboard->titleLabel()->isVisible());
    QVERIFY(clipboard->deleteButton()->isVisible());
}

void TestItemClipboardX::selectedCellsAreDraggedInOrder()
{
    fillClipboard();
    ItemClipboardWidget* clipboard = DocumentManager::instance()->itemClipboardWidget();
    const QList<ItemClipBoardItem*> stored = clipboard->items();
    clipboard->grid()->setSelectedIndices({1, 0});
    // The order is read back from the grid, so the test holds the drag to the grid's own order and
    // not to the one passed in.
    const QList<int> order = clipboard->grid()->selectedIndices();
    QCOMPARE(order.size(), 2);

    QWidget* viewport = clipboard->view()->viewport();
    GridDelegateItem* cell = clipboard->grid()->gridItemForIndex(0);
    QVERIFY(cell);
    // Goes from cell to scene to viewport coordinates, as the mouse events are sent to the
    // viewport.
    const QPoint start = clipboard->view()->mapFromScene(cell->mapToScene(cell->boundingRect().center()));
    QWidget* target = mWorkspace->view()->viewport();
    const QPoint over = target->rect().center();

    QList<ItemClipBoardItem*> dragged;
    QSize thumbnail;
    // Declared after the variables the lambda writes to, so it is destroyed first and takes the
    // connection with it.
    QObject context;
    // The entries are copied while the drag is alive; once the loop has ended there is no current
    // drag left to ask.
    connect(DragManager::instance(), &DragManager::dragStarted, &context, [&] {
        QDrag* drag = DragManager::instance()->currentDrag();
        if (auto* data = drag ? qobject_cast<const ItemDragMimeData*>(drag->mimeData()) : nullptr)
            dragged = data->entries();
        if (drag)
            thumbnail = drag->pixmap().deviceIndependentSize().toSize();
    });
    // Queued before the press, because the move that starts the drag does not return until the
    // drag loop is over.
    inNextDragLoop(&context, {{150, [&] { QTest::mouseMove(target, over - QPoint(20, 0)); }},
                              {350, [&] { QTest::mouseMove(target, over); }},
                              {700, [&] { QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, over); }},
                              // Should the platform miss the release, the drag is cancelled
                              // instead of hanging the run.
                              {6000, [&] { QTest::keyClick(target, Qt::Key_Escape); }}});
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // Goes 4 pixels beyond the start distance: with a distance of 10 the pointer moves 14.
    QTest::mouseMove(viewport, start + QPoint(QApplication::startDragDistance() + 4, 0));
    // The drag loop has run: one drag, ended by the release over the drawing view.
    QCOMPARE(started.size(), 1);
    QVERIFY(!DragManager::instance()->currentDrag());
    // The release went to the drop target: the grid still holds its press until it hears one.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start);

    QList<ItemClipBoardItem*> expected;
    for (int index : order)
        expected << stored.at(index);
    QCOMPARE(dragged, expected);
    // The longer side of the thumbnail has to lie between 40 and 50, whatever the shape of the
    // cells.
    QVERIFY(qMax(thumbnail.width(), thumbnail.height()) <= 50);
    QVERIFY(qMax(thumbnail.width(), thumbnail.height()) >= 40);
    // The clipboard keeps what was dragged.
    QCOMPARE(clipboard->items(), stored);
    QVERIFY(stored.at(0)->item && stored.at(1)->item);
    // Dropped on the sheet: one copy of each selected box beside the originals.
    QTRY_COMPARE(mWorkspace->sheet(3)->currentLayer()->items().size(), 4);
    // Leaves time for a second drag to show up, which the count below would then reveal.
    QTest::qWait(300);
    QCOMPARE(started.size(), 1);
}

// The title bar's icon and delete button draw their pictures: a grab of each holds more than the
// flat background of the bar.
void TestItemClipboardX::titleBarPicturesPaint()
{
    // Styled as the main window's content is.
    GuiBase::applyStyleSheet(mWorkspace->widget.get());
    fillClipboard();
    ItemClipboardWidget* clipboard = DocumentManager::instance()->itemClipboardWidget();
    clipboard->grid()->setSelectedIndices({0});
    auto* icon = clipboard->findChild<QWidget*>(QStringLiteral("ItemClipboardIcon"));
    QVERIFY(icon);
    QTRY_VERIFY(clipboard->deleteButton()->isVisible());
    QTRY_VERIFY(clipboard->deleteButton()->isEnabled());
    // Both entries need the same type for the list to be deduced, hence the cast of the delete
    // button.
    for (QWidget* button : {icon, static_cast<QWidget*>(clipboard->deleteButton())}) {
        QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
        QVERIFY2(button->width() >= 16 && button->height() >= 16, qPrintable(button->objectName()));
        const QImage grab = clipboard->titleBar()->grab(button->geometry()).toImage();
        // The corner pixel stands for the bar's background, which holds as long as the pictures
        // leave that corner free.
        const QRgb background = grab.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < grab.height(); ++y) {
            for (int x = 0; x < grab.width(); ++x)
                drawn += int(grab.pixel(x, y) != background);
        }
        // More than a twentieth must differ: a grab of 16 by 16 has 256 pixels, 256 / 20 gives 12,
        // so at least 13 are needed.
        QVERIFY2(drawn > grab.width() * grab.height() / 20,
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(button->objectName()).arg(drawn)));
    }
}

QTEST_MAIN(TestItemClipboardX)
#include "tst_itemclipboard_x.moc"
