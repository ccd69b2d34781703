/*
 * Drives the thumbnail grid with synthetic mouse, key, context-menu and drag events and compares
 * the selection, the calls its delegate recorded and the layout with expected values. Most tests
 * build a ShownGrid, which puts the fixture's view inside a KeyRecorder, call its show() to have
 * the cells laid out, and only then turn cell indices into viewport points and send events there.
 * The later tests cover what runs on a timer, the placeholder pulse and the fly-in, and therefore
 * wait on conditions, while the last ones check the page and the widget that host a grid. The
 * DocumentManager, the stored application style and the DragManager are shared by the whole run,
 * so a test that changes such state puts it back.
 */
#include "GridTestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/GridSortMimeData.h"
#include "view/scene/ProgressIndicator.h"
#include "view/scene/SheetDragIndicatorGraphics.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GridContainerLoadingGraphics.h"
#include "widgets/toolkit/GridGraphicsNavigationPage.h"
#include "widgets/toolkit/GridGraphicsWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QtTest>

#include <cmath>

// The grid's answers to the user: selection by clicks, keys and the context menu, sorting and
// foreign drops, the loading placeholders, the fly-in of new cells and the two host widgets.
class TestGridInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls the private slots in this order. A slot whose name ends in _data is not a test
    // itself: it fills the table for its namesake, which then runs once for each row. The column
    // names there must match the QFETCH names.
    void initTestCase();
    void shiftPressExtendsFromTheLastSelected_data();
    void shiftPressExtendsFromTheLastSelected();
    void arrowKeys_data();
    void arrowKeys();
    void deleteEscapeAndSelectAll_data();
    void deleteEscapeAndSelectAll();
    void windowShortcutsDoNotStealGridKeys_data();
    void windowShortcutsDoNotStealGridKeys();
    void editMenuDeleteLeavesTheGridsKeys();
    void contextMenuAdjustsTheSelection_data();
    void contextMenuAdjustsTheSelection();
    void setSelectedIndicesIgnoresMissingCells();
    void sortDrop_data();
    void sortDrop();
    void insertionMarker_data();
    void insertionMarker();
    void foreignDrags_data();
    void foreignDrags();
    void sortDragStarts_data();
    void sortDragStarts();
    void placeholdersTakeTheSlotsAfterTheCells();
    void placeholdersPulseToTheStylesPeak();
    void newCellsFlyIn();
    void gridPageAutoResize();
    void gridPageBusyStateKeepsTheScrollPosition();
    void gridWidgetHostsAndOwnsTheGrid();
};

namespace {

// A parent that records the keys the grid's view lets through.
class KeyRecorder : public QWidget
{
public:
    // Qt passes a key event on to the parent widget only when the focused widget ignores it, so an
    // empty list means that the view kept the keys.
    QList<int> keys;

protected:
    // The base class is not called, so the event stays accepted and goes no further up.
    void keyPressEvent(QKeyEvent *event) override
    {
        // A sequence's modifier presses come on their own.
        const int key = event->key();
        // Ctrl+A arrives as Key_Control and then Key_A. Were the first recorded, the list would
        // not be empty even when the grid had taken the whole sequence.
        if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
            keys.append(key);
    }
};

// A grid of 9 cells in a 400 x 400 view inside a recording parent, laid out.
struct ShownGrid {
    // Declared before the fixture, so it is destroyed after it.
    KeyRecorder window;
    GridFixture f;

    // One size serves the fixture and the window. The default of 400 x 400 gives three columns,
    // which the expected indices of many tables rely on.
    explicit ShownGrid(int cells = 9, const QSize &size = QSize(400, 400))
        : f(cells, size)
    {
        auto *layout = new QHBoxLayout(&window);
        // Without margins the view fills the window, so resizing the window resizes the grid's
        // view by the same amount.
        layout->setContentsMargins(0, 0, 0, 0);
        f.view.setParent(&window);
        layout->addWidget(&f.view);
        window.resize(size);
    }
    // The view is a member of the fixture, but a parent widget deletes its children. It leaves the
    // window here, before either member is destroyed.
    ~ShownGrid() { f.view.setParent(nullptr); }

    // To be called before cellPoint() or any event, because refresh() lays out the cells whose
    // rectangles are used. False means that the window was not exposed in time; callers wrap the
    // call in QVERIFY to end the test there.
    bool show()
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        f.grid->refresh(false);
        f.view.setFocus();
        return true;
    }
    // The fraction runs across the cell's width, 0 at the left edge and 1 at the right, always at
    // half height. The drop tests use 0.25 and 0.75 to hit the left and the right half.
    QPoint cellPoint(int index, double fraction = 0.5) const
    {
        const QRectF cell = f.cellRect(index);
        return f.viewPoint(QPointF(cell.left() + fraction * cell.width(), cell.center().y()));
    }
};

// Both ends are included: range(2, 6) is 2, 3, 4, 5, 6. The list is empty when from is greater
// than to.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list.append(i);
    return list;
}

// Sends a drag's enter and move to the viewport at the point; returns whether the move was
// accepted.
bool dragOver(QWidget *viewport, const QPoint &point, QMimeData *data)
{
    // The enter event goes first, as in a real drag, but its answer is not looked at. The events
    // only point to the data, which stays the caller's and must live through the call.
    QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    return move.isAccepted();
}

// Sends the drop alone. Callers run dragOver() at the same point first and come here only when it
// returned true.
bool dropAt(QWidget *viewport, const QPoint &point, QMimeData *data)
{
    QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

} // namespace

// QtTest runs this before the tests, and none of them runs if it fails.
void TestGridInput::initTestCase()
{
    // The placeholders follow the controller's style changes.
    QVERIFY(DocumentManager::instance());
}

void TestGridInput::shiftPressExtendsFromTheLastSelected_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QList<int>>("after");

    // In all four rows the result runs from the lowest selected cell to the pressed one, whichever
    // comes first. Here 2 is the fixed end and 6 the pressed cell, so 4 and 5 are filled in.
    QTest::newRow("forward") << QList<int>{2, 3} << 6 << range(2, 6);
    // The fixed end is 2 again, so 3 drops out of the selection and 0 to 2 remain.
    QTest::newRow("backward past the first") << QList<int>{2, 3} << 0 << range(0, 2);
    // A press inside the selection shortens it: 4 and 5 lie beyond the pressed cell and are
    // dropped.
    QTest::newRow("backward inside") << QList<int>{2, 3, 4, 5} << 3 << range(2, 3);
    QTest::newRow("on the last") << QList<int>{2, 3} << 3 << QList<int>{2, 3};
}

void TestGridInput::shiftPressExtendsFromTheLastSelected()
{
    QFETCH(QList<int>, before);
    QFETCH(int, pressed);
    QFETCH(QList<int>, after);

    ShownGrid g;
    QVERIFY(g.show());
    g.f.grid->setSelectedIndices(before);
    QCOMPARE(g.f.grid->selectedIndices(), before);
    // Created after the initial selection, so that only the signals of the click are counted.
    QSignalSpy changed(g.f.grid, &GridGraphics::gridSelectionChanged);
    QTest::mouseClick(g.f.view.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.cellPoint(pressed));
    QCOMPARE(g.f.grid->selectedIndices(), after);
    // The list and the flag of each container must tell the same story, for the unselected cells
    // too.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(g.f.container(i)->isGridSelected(), after.contains(i));
    // One batch: one signal when the selection changed.
    QCOMPARE(changed.size(), after == before ? 0 : 1);
    // The delegate hears of the click even in the row where the selection stays as it was.
    QCOMPARE(g.f.delegate.clicked, QList<int>{pressed});
}

void TestGridInput::arrowKeys_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("after");

    // 9 cells in three columns.
    QTest::newRow("right") << QList<int>{4} << int(Qt::Key_Right) << QList<int>{5};
    // There is no wrapping at either end: 8 + 1 has no cell, and the selection stays instead of
    // going back to 0.
    QTest::newRow("right on the last") << QList<int>{8} << int(Qt::Key_Right) << QList<int>{8};
    QTest::newRow("left on the first") << QList<int>{0} << int(Qt::Key_Left) << QList<int>{0};
    QTest::newRow("left") << QList<int>{3} << int(Qt::Key_Left) << QList<int>{2};
    // A step down adds the number of columns: 1 + 3 = 4.
    QTest::newRow("down") << QList<int>{1} << int(Qt::Key_Down) << QList<int>{4};
    // 7 + 3 = 10 is past the last index, 8, so the key changes nothing.
    QTest::newRow("down from the last row") << QList<int>{7} << int(Qt::Key_Down) << QList<int>{7};
    QTest::newRow("up") << QList<int>{5} << int(Qt::Key_Up) << QList<int>{2};
    QTest::newRow("up from the first row") << QList<int>{2} << int(Qt::Key_Up) << QList<int>{2};
    // Several selected cells collapse to one. Right starts from the highest index, 4, and left in
    // the next row from the lowest, 1.
    QTest::newRow("right from several") << QList<int>{1, 2, 4} << int(Qt::Key_Right) << QList<int>{5};
    QTest::newRow("left from several") << QList<int>{1, 2, 4} << int(Qt::Key_Left) << QList<int>{0};
    // With no selection there is no cell to start from, and the key does not pick one.
    QTest::newRow("nothing selected") << QList<int>{} << int(Qt::Key_Right) << QList<int>{};
}

void TestGridInput::arrowKeys()
{
    QFETCH(QList<int>, before);
    QFETCH(int, key);
    QFETCH(QList<int>, after);

    ShownGrid g;
    QVERIFY(g.show());
    // The up and down rows count on three columns; this check tells a changed layout apart from a
    // wrong key step.
    QCOMPARE(g.f.grid->columns(), 3);
    g.f.grid->setSelectedIndices(before);
    QSignalSpy changed(g.f.grid, &GridGraphics::gridSelectionChanged);
    QTest::keyClick(&g.f.view, Qt::Key(key));
    QCOMPARE(g.f.grid->selectedIndices(), after);
    QCOMPARE(changed.size(), after == before ? 0 : 1);
    // The arrows never reach the parent, moved or not.
    QCOMPARE(g.window.keys, QList<int>{});
}

void TestGridInput::deleteEscapeAndSelectAll_data()
{
    QTest::addColumn<bool>("deleteFeature");
    // The selection mode as a number: 0 selects nothing, 1 a single cell and 2 several.
    QTest::addColumn<int>("mode");
    // The key that the delegate claims for itself, or 0 for none.
    QTest::addColumn<int>("consumedByDelegate");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QKeySequence>("keys");
    // One inner list for each deletion the delegate was asked for, holding the indices passed to
    // it.
    QTest::addColumn<QList<QList<int>>>("deleted");
    QTest::addColumn<QList<int>>("after");
    // Whether a key other than a modifier got through to the parent.
    QTest::addColumn<bool>("passedOn");
    QTest::addColumn<int>("aborts");

    const QList<QList<int>> none;
    const QKeySequence selectAll(QKeySequence::SelectAll);
    // With the feature on, the key is consumed even though there is nothing to delete, so the
    // parent does not see it.
    QTest::newRow("backspace, nothing selected") << true << 2 << 0 << QList<int>{} << QKeySequence(Qt::Key_Backspace)
                                                 << none << QList<int>{} << false << 0;
    // The grid only asks for the deletion. The cells and the selection stay until the delegate
    // changes its data, which this one does not do.
    QTest::newRow("delete with a selection") << true << 2 << 0 << QList<int>{1, 3} << QKeySequence(Qt::Key_Delete)
                                             << QList<QList<int>>{{1, 3}} << QList<int>{1, 3} << false << 0;
    QTest::newRow("delete, feature off") << false << 2 << 0 << QList<int>{1} << QKeySequence(Qt::Key_Delete) << none
                                         << QList<int>{1} << true << 0;
    // The delegate is offered the key before the grid acts on it. Once it takes the key, no
    // deletion is asked for and the parent gets nothing.
    QTest::newRow("delete taken by the delegate") << true << 2 << int(Qt::Key_Delete) << QList<int>{1}
                                                  << QKeySequence(Qt::Key_Delete) << none << QList<int>{1} << false << 0;
    // Escape announces an abort but neither clears the selection nor stops at the grid, so a
    // parent can react to it as well.
    QTest::newRow("escape") << true << 2 << 0 << QList<int>{1} << QKeySequence(Qt::Key_Escape) << none
                            << QList<int>{1} << true << 1;
    QTest::newRow("select all, several") << false << 2 << 0 << QList<int>{4} << selectAll << none << range(0, 8)
                                         << false << 0;
    // Where only one cell may be selected, the grid has no use for the sequence and leaves it to
    // the parent.
    QTest::newRow("select all, single") << false << 1 << 0 << QList<int>{} << selectAll << none << QList<int>{}
                                        << true << 0;
}

void TestGridInput::deleteEscapeAndSelectAll()
{
    QFETCH(bool, deleteFeature);
    QFETCH(int, mode);
    QFETCH(int, consumedByDelegate);
    QFETCH(QList<int>, before);
    QFETCH(QKeySequence, keys);
    QFETCH(QList<QList<int>>, deleted);
    QFETCH(QList<int>, after);
    QFETCH(bool, passedOn);
    QFETCH(int, aborts);

    ShownGrid g;
    // The cast ties the numbers in the table to the values of the enum, so a reordered enum would
    // change what the rows test.
    g.f.grid->setSelectionMode(GridGraphics::SelectionMode(mode));
    g.f.grid->setFeatures(deleteFeature, false, false);
    g.f.delegate.consumeKey = consumedByDelegate;
    QVERIFY(g.show());
    g.f.grid->setSelectedIndices(before);
    QSignalSpy abort(g.f.grid, &GridGraphics::gridSelectionAbort);
    QTest::keySequence(&g.f.view, keys);
    QCOMPARE(g.f.delegate.deleted, deleted);
    QCOMPARE(g.f.grid->selectedIndices(), after);
    QCOMPARE(!g.window.keys.isEmpty(), passedOn);
    QCOMPARE(abort.size(), aborts);
}

void TestGridInput::windowShortcutsDoNotStealGridKeys_data()
{
    QTest::addColumn<bool>("deleteFeature");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("deletions");
    QTest::addColumn<int>("triggered");

    QTest::newRow("delete, feature on") << true << int(Qt::Key_Delete) << 1 << 0;
    QTest::newRow("backspace, feature on") << true << int(Qt::Key_Backspace) << 1 << 0;
    // Without the feature the window's Delete keeps its key.
    QTest::newRow("delete, feature off") << false << int(Qt::Key_Delete) << 0 << 1;
}

void TestGridInput::windowShortcutsDoNotStealGridKeys()
{
    QFETCH(bool, deleteFeature);
    QFETCH(int, key);
    QFETCH(int, deletions);
    QFETCH(int, triggered);

    // A window shortcut on the same keys, as the Edit menu's Delete has them.
    ShownGrid g;
    QAction deleteAction(QStringLiteral("Delete"), &g.window);
    deleteAction.setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // A shortcut of this context fires for any focused widget in the same window. Qt first offers
    // the key to the focused widget as a shortcut override, and only a widget that accepts it
    // there receives the key press instead.
    deleteAction.setShortcutContext(Qt::WindowShortcut);
    g.window.addAction(&deleteAction);
    QAction selectAllAction(QStringLiteral("Select All"), &g.window);
    selectAllAction.setShortcut(QKeySequence::SelectAll);
    g.window.addAction(&selectAllAction);
    QSignalSpy deleteSpy(&deleteAction, &QAction::triggered);
    QSignalSpy selectAllSpy(&selectAllAction, &QAction::triggered);
    g.f.grid->setFeatures(deleteFeature, false, false);
    QVERIFY(g.show());
    g.window.activateWindow();
    // Window shortcuts work only in the active window. Without this wait, a count of zero triggers
    // could come from an inactive window and prove nothing about the grid.
    QVERIFY(QTest::qWaitForWindowActive(&g.window));
    g.f.view.setFocus();
    g.f.grid->setSelectedIndices({2});

    QTest::keyClick(&g.f.view, Qt::Key(key));
    QCOMPARE(g.f.delegate.deleted.size(), deletions);
    QCOMPARE(deleteSpy.size(), triggered);

    // Select All belongs to the grid in every row, whether or not deletion is on. That 0 to 8 are
    // selected afterwards also shows that the deletion above removed no cell.
    QTest::keySequence(&g.f.view, QKeySequence::SelectAll);
    QCOMPARE(selectAllSpy.size(), 0);
    QCOMPARE(g.f.grid->selectedIndices(), range(0, 8));
}

void TestGridInput::editMenuDeleteLeavesTheGridsKeys()
{
    // The application's own Edit menu, its Delete enabled as it is while editor boxes are
    // selected, and a grid with the focus in the same window.
    auto *window = qobject_cast<QMainWindow *>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    QAction *deleteAction = nullptr;
    // The action is found by its visible text, so a renamed menu entry ends the test at the check
    // below the loop.
    for (QAction *action : DocumentManager::instance()->actionHandler()->editMenu()->actions()) {
        if (action->text() == QLatin1String("Delete"))
            deleteAction = action;
    }
    QVERIFY(deleteAction);
    // Being among the window's own actions is what lets the shortcut work outside the menu.
    QVERIFY(window->actions().contains(deleteAction));
    // A disabled action ignores its shortcut, and the zero count expected below would then hold
    // without the grid doing anything.
    deleteAction->setEnabled(true);
    QSignalSpy triggered(deleteAction, &QAction::triggered);

    GridFixture f(6, QSize(300, 300));
    f.grid->setFeatures(true, false, false);
    // Changing the parent hides a widget, hence the separate show() for the view further down.
    f.view.setParent(window);
    f.view.setGeometry(0, 0, 300, 300);
    window->resize(400, 400);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    f.view.show();
    f.grid->refresh(false);
    f.view.setFocus();
    // The focus may arrive only with the activation of the window, so the test waits for it before
    // sending keys.
    QTRY_VERIFY(f.view.hasFocus());
    f.grid->setSelectedIndices({1, 4});

    QTest::keyClick(&f.view, Qt::Key_Delete);
    QTest::keyClick(&f.view, Qt::Key_Backspace);
    // Both keys report the same cells, because the first deletion leaves the selection as it was.
    QCOMPARE(f.delegate.deleted, (QList<QList<int>>{{1, 4}, {1, 4}}));
    QCOMPARE(triggered.size(), 0);

    // Away from the grid the menu's Delete has its keys again.
    f.view.setParent(nullptr);
    // With the focus on the window the same key does trigger the action. This shows that the
    // shortcut was live all along and that the grid had held it back.
    window->setFocus();
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(triggered.size(), 1);
    // The window belongs to the application's manager and outlives this test, so it is hidden and
    // not deleted.
    window->hide();
}

void TestGridInput::contextMenuAdjustsTheSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("before");
    // The cell under the pointer, or -1 for the empty space around the cells.
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("after");

    const int none = Qt::NoModifier;
    // Ctrl adds the cell under the pointer to the selection, so 1 stays and 5 joins it.
    QTest::newRow("several, ctrl on an unselected") << 2 << QList<int>{1} << 5 << int(Qt::ControlModifier)
                                                   << QList<int>{1, 5};
    QTest::newRow("several, shift on a selected") << 2 << QList<int>{1, 2, 3} << 2 << int(Qt::ShiftModifier)
                                                 << QList<int>{1, 2, 3};
    // Without a modifier the menu applies to one cell only: 1 and 3 are dropped, although 2 was
    // already selected.
    QTest::newRow("several, plain on a selected") << 2 << QList<int>{1, 2, 3} << 2 << none << QList<int>{2};
    QTest::newRow("several, plain on empty space") << 2 << QList<int>{1, 2} << -1 << none << QList<int>{};
    // Ctrl protects the selection from a miss, whereas a plain click on empty space clears it.
    QTest::newRow("several, ctrl on empty space") << 2 << QList<int>{1, 2} << -1 << int(Qt::ControlModifier)
                                                 << QList<int>{1, 2};
    QTest::newRow("single, on an unselected") << 1 << QList<int>{1} << 4 << none << QList<int>{4};
    QTest::newRow("single, on the selected") << 1 << QList<int>{1} << 1 << none << QList<int>{1};
    QTest::newRow("single, on empty space") << 1 << QList<int>{1} << -1 << none << QList<int>{};
    QTest::newRow("none") << 0 << QList<int>{} << 4 << none << QList<int>{};
}

void TestGridInput::contextMenuAdjustsTheSelection()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, before);
    QFETCH(int, cell);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, after);

    ShownGrid g;
    g.f.grid->setSelectionMode(GridGraphics::SelectionMode(mode));
    QVERIFY(g.show());
    g.f.grid->setSelectedIndices(before);
    // The inset at the top left is no cell's.
    const QPoint point = cell < 0 ? QPoint(3, 3) : g.cellPoint(cell);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, g.f.view.viewport()->mapToGlobal(point),
                            Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(g.f.view.viewport(), &event);
    QCOMPARE(g.f.grid->selectedIndices(), after);
    // The delegate is told once in every mode, even where nothing can be selected, and gets -1 for
    // empty space.
    QCOMPARE(g.f.delegate.contextMenus, QList<int>{cell});
}

void TestGridInput::setSelectedIndicesIgnoresMissingCells()
{
    ShownGrid g;
    QVERIFY(g.show());
    g.f.grid->setSelectedIndices({2});
    // The call replaces the old selection even if none of the new indices exists: 2 is dropped and
    // nothing takes its place.
    g.f.grid->setSelectedIndices({9, 20});
    QCOMPARE(g.f.grid->selectedIndices(), QList<int>{});
    // Cells 0 to 8 exist, so 20 is skipped without spoiling the rest of the list.
    g.f.grid->setSelectedIndices({20, 1, 7});
    QCOMPARE(g.f.grid->selectedIndices(), (QList<int>{1, 7}));
    // The scene's own selection has to agree with the grid's list.
    QCOMPARE(g.f.scene.selectedItems().size(), 2);
}

void TestGridInput::sortDrop_data()
{
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<bool>("acceptDrops");
    QTest::addColumn<int>("cell");
    QTest::addColumn<double>("fraction");
    // The index before which the dragged cells are to be inserted, or -1 when the drag is refused.
    // With ten cells, 10 stands for the end.
    QTest::addColumn<int>("target");

    // The right half of a cell means the place after it, 3 + 1 = 4; the left half in the next row
    // means the place before it, 3.
    QTest::newRow("right half of 3") << true << false << 3 << 0.75 << 4;
    QTest::newRow("left half of 3") << true << false << 3 << 0.25 << 3;
    QTest::newRow("empty space, sortable") << true << false << -1 << 0.0 << 10;
    // Accepting drops is enough for the grid to take its own sort data, even with sorting left
    // off.
    QTest::newRow("empty space, accepting drops") << false << true << -1 << 0.0 << 10;
    QTest::newRow("neither sorting nor accepting") << false << false << 3 << 0.75 << -1;
}

void TestGridInput::sortDrop()
{
    QFETCH(bool, sortable);
    QFETCH(bool, acceptDrops);
    QFETCH(int, cell);
    QFETCH(double, fraction);
    QFETCH(int, target);

    ShownGrid g(10);
    g.f.grid->setFeatures(false, acceptDrops, false);
    if (sortable)
        g.f.grid->setCanSortIndices(true);
    QVERIFY(g.show());
    g.f.grid->setSelectedIndices({0, 6});
    const QPoint point = cell < 0 ? QPoint(3, 3) : g.cellPoint(cell, fraction);
    GridSortMimeData data({0, 6});
    QWidget *viewport = g.f.view.viewport();

    // The grid's answer to the move and the visible marker must agree: a refused drag shows no
    // place to drop.
    QCOMPARE(dragOver(viewport, point, &data), target != -1);
    QCOMPARE(g.f.grid->dragIndicator()->isVisible(), target != -1);
    // A drag whose move was refused gets no drop; the view would take one as accepted.
    if (target != -1)
        QVERIFY(dropAt(viewport, point, &data));
    // Holds on both paths: the drop hides the marker, and a refused drag never showed it.
    QVERIFY(!g.f.grid->dragIndicator()->isVisible());
    if (target == -1)
        QCOMPARE(g.f.delegate.moves.size(), 0);
    else
        QCOMPARE(g.f.delegate.moves, (QList<QPair<QList<int>, int>>{{{0, 6}, target}}));
    // The grid itself moves nothing.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(g.f.container(i)->index(), i);
}

void TestGridInput::insertionMarker_data()
{
    // The cells on either side of the marker within its row, with -1 where the row ends and there
    // is no neighbour.
    QTest::addColumn<int>("cell");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("leftCell");
    QTest::addColumn<int>("rightCell");

    // Rows of three: 3 starts the second row, 5 ends it.
    QTest::newRow("before the first of a row") << 3 << 0.25 << -1 << 3;
    // The marker stays beside 5 at the end of its row, although the insertion index 6 is also the
    // start of the next one.
    QTest::newRow("after the last of a row") << 5 << 0.75 << 5 << -1;
    QTest::newRow("between two") << 4 << 0.25 << 3 << 4;
    // The right half of 3 and the left half of 4 both mean index 4, so this row and the one above
    // expect the marker at the same spot.
    QTest::newRow("between two, from the left one") << 3 << 0.75 << 3 << 4;
    QTest::newRow("after the last cell") << 8 << 0.9 << 8 << -1;
}

void TestGridInput::insertionMarker()
{
    QFETCH(int, cell);
    QFETCH(double, fraction);
    QFETCH(int, leftCell);
    QFETCH(int, rightCell);

    ShownGrid g;
    g.f.grid->setCanSortIndices(true);
    QVERIFY(g.show());
    QCOMPARE(g.f.grid->columns(), 3);
    GridSortMimeData data({0});
    QVERIFY(dragOver(g.f.view.viewport(), g.cellPoint(cell, fraction), &data));
    const SheetDragIndicatorGraphics *marker = g.f.grid->dragIndicator();
    QVERIFY(marker->isVisible());
    // The grid lies at the scene's origin, so scene and grid coordinates agree.
    const QRectF reference = g.f.cellRect(leftCell >= 0 ? leftCell : rightCell);
    // Between two cells the marker stands in the middle of the gap; at the end of a row it stands
    // 8 units outside the only neighbour. Its top and height come from the left cell if there is
    // one, otherwise from the right.
    double x = 0;
    if (leftCell >= 0 && rightCell >= 0)
        x = (g.f.cellRect(leftCell).right() + g.f.cellRect(rightCell).left()) / 2;
    else if (leftCell >= 0)
        x = reference.right() + 8;
    else
        x = reference.left() - 8;
    QVERIFY2(std::abs(marker->scenePos().x() - x) < 1e-6, qPrintable(QString::number(marker->scenePos().x())));
    QVERIFY(std::abs(marker->scenePos().y() - reference.top()) < 1e-6);
    QVERIFY(std::abs(marker->length() - reference.height()) < 1e-6);

    // A drag that leaves the view without a drop must take the marker with it.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(g.f.view.viewport(), &leave);
    QVERIFY(!marker->isVisible());
}

void TestGridInput::foreignDrags_data()
{
    QTest::addColumn<bool>("accepted");

    QTest::newRow("accepted by the delegate") << true;
    QTest::newRow("rejected by the delegate") << false;
}

void TestGridInput::foreignDrags()
{
    QFETCH(bool, accepted);

    ShownGrid g;
    // Drops are on and sorting is not asked for, so the answer to this text is up to the delegate.
    g.f.grid->setFeatures(false, true, false);
    g.f.delegate.acceptForeign = accepted;
    QVERIFY(g.show());
    QMimeData data;
    data.setText(QStringLiteral("photo"));
    QWidget *viewport = g.f.view.viewport();
    const QPoint point = g.cellPoint(4, 0.75);
    QCOMPARE(dragOver(viewport, point, &data), accepted);
    // The right half of cell 4 gives target 5. The delegate is asked about it even when it then
    // refuses.
    QVERIFY(g.f.delegate.dragTargets.contains(5));
    QCOMPARE(g.f.grid->dragIndicator()->isVisible(), accepted);
    // A refused drag gets no drop.
    if (accepted) {
        QVERIFY(dropAt(viewport, point, &data));
        QCOMPARE(g.f.delegate.dropTargets, QList<int>{5});
    }
    QVERIFY(!g.f.grid->dragIndicator()->isVisible());
    // Foreign data reaches the delegate as a drop and never as a move of the grid's own cells.
    QCOMPARE(g.f.delegate.moves.size(), 0);
}

void TestGridInput::sortDragStarts_data()
{
    QTest::addColumn<bool>("sortable");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dragged");

    // Nothing is selected beforehand; the press itself selects cell 4, and the selected cell can
    // then be dragged.
    QTest::newRow("sortable, pressed cell selected") << true << 2 << true;
    QTest::newRow("not sortable") << false << 2 << false;
    // Sorting is allowed, but a cell that cannot be selected leaves the drag nothing to carry.
    QTest::newRow("sortable, nothing selectable") << true << 0 << false;
}

void TestGridInput::sortDragStarts()
{
    QFETCH(bool, sortable);
    QFETCH(int, mode);
    QFETCH(bool, dragged);

    ShownGrid g;
    g.f.grid->setSelectionMode(GridGraphics::SelectionMode(mode));
    g.f.grid->setCanSortIndices(sortable);
    QVERIFY(g.show());
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QWidget *viewport = g.f.view.viewport();
    const QPoint from = g.cellPoint(4);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Two pixels more than Qt's start distance, so that the movement counts as a drag and not as
    // an unsteady click.
    QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(QApplication::startDragDistance() + 2, 0));
    QCOMPARE(started.size(), dragged ? 1 : 0);
    // The delegate learns of the movement over the pressed cell in every row, whether or not a
    // drag starts.
    QCOMPARE(g.f.delegate.moved, QList<int>{4});
    QCOMPARE(g.f.grid->selectedIndices(), mode == 0 ? QList<int>{} : QList<int>{4});

    // No batch is left open: a later selection change is announced at once.
    if (mode != 0) {
        QSignalSpy changed(g.f.grid, &GridGraphics::gridSelectionChanged);
        g.f.container(7)->setGridSelected(true, false);
        QCOMPARE(changed.size(), 1);
    }
}

void TestGridInput::placeholdersTakeTheSlotsAfterTheCells()
{
    ShownGrid g(4);
    g.f.grid->setFeatures(false, false, true);
    QVERIFY(g.show());
    QCOMPARE(g.f.grid->columns(), 3);
    const QList<GridContainerLoadingGraphics *> placeholders = g.f.grid->loadingItems();
    // Six placeholders make two full rows at three columns.
    QCOMPARE(placeholders.size(), 6);
    for (const GridContainerLoadingGraphics *placeholder : placeholders)
        QVERIFY(!placeholder->isVisible());
    const double heightWithout = g.f.grid->rect().height();

    g.f.grid->setLoadingItemsEnabled(true);
    // 4 cells and 6 placeholders fill 10 slots, and 10 slots in three columns need 4 rows.
    QCOMPARE(g.f.grid->rows(), 4);
    const double caption = g.f.grid->gridCaptionHeight();
    for (int k = 0; k < 6; ++k) {
        const GridContainerLoadingGraphics *placeholder = placeholders.at(k);
        QVERIFY(placeholder->isVisible());
        // Slot 4 + k: column (4 + k) % 3 of row (4 + k) / 3.
        const GridContainerGraphics *sameColumn = g.f.container((4 + k) % 3);
        // Cells 0 to 2 form the first row, so the remainder picks the cell at the head of the
        // placeholder's column.
        QCOMPARE(placeholder->pos().x(), sameColumn->pos().x());
        QCOMPARE(placeholder->rect().width(), sameColumn->rect().width());
        // Slots 4 and 5 share the second row with cell 3, which gives a position and a height to
        // compare with. A placeholder has no caption and is shorter by that height.
        if (k < 2) {
            QCOMPARE(placeholder->pos().y(), g.f.container(3)->pos().y());
            QCOMPARE(placeholder->rect().height(), g.f.container(3)->rect().height() - caption);
        }
    }
    QVERIFY(g.f.grid->rect().height() > heightWithout);

    // The light square at the current opacity, centred in the slot.
    GridContainerLoadingGraphics *first = placeholders.first();
    // The running pulse would change the opacity again before the view is rendered, so it is
    // stopped before the value is set.
    first->animation()->stop();
    first->setGradientPos(1.0);
    const QImage shot = renderView(g.f.view);
    QCOMPARE(shot.pixelColor(g.f.viewPoint(first->sceneBoundingRect().center())), QColor(QStringLiteral("#E4E4E4")));

    g.f.grid->setLoadingItemsEnabled(false);
    for (const GridContainerLoadingGraphics *placeholder : placeholders)
        QVERIFY(!placeholder->isVisible());
    // Disabling the placeholders gives their slots back: 4 cells in three columns need 2 rows.
    QCOMPARE(g.f.grid->rows(), 2);
}

void TestGridInput::placeholdersPulseToTheStylesPeak()
{
    ApplicationStyleLoader *styles = ApplicationStyleLoader::instance();
    const int defaultStyle = styles->defaultStyle();
    // Any style other than the default will do; if there are several, the last one in the list is
    // taken.
    int otherStyle = -1;
    for (const ApplicationStyle &style : styles->applicationStyles()) {
        if (!style.isDefault)
            otherStyle = style.id;
    }
    QVERIFY(defaultStyle != 0);
    QVERIFY(otherStyle >= 0);
    // Set before the fixture is built, so that the pulse starts with the default style's peak.
    UserDefault::setApplicationStyle(defaultStyle);

    GridFixture f(2, QSize(300, 300));
    GridContainerLoadingGraphics *placeholder = f.grid->loadingItems().first();
    QPropertyAnimation *animation = placeholder->animation();
    QCOMPARE(animation->duration(), 900);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InOutCubic);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    double peak = 0;
    double trough = 1;
    // Collects the extremes over the whole run, since a single look at the moving value could miss
    // the peak or the trough.
    connect(animation, &QVariantAnimation::valueChanged, this, [&](const QVariant &) {
        peak = std::max(peak, placeholder->gradientPos());
        trough = std::min(trough, placeholder->gradientPos());
    });
    // Waits until the pulse has reached 0.3, touched 0 and is low again, which takes it through
    // both directions.
    QTRY_VERIFY_WITH_TIMEOUT(peak >= 0.3 - 1e-9 && trough <= 1e-9 && placeholder->gradientPos() < 0.1, 5000);
    // Longer than one run of 900 ms, so that a later pulse rising above 0.3 would show up in the
    // peak.
    QTest::qWait(1000);
    QVERIFY(std::abs(peak - 0.3) < 1e-9);

    UserDefault::setApplicationStyle(otherStyle);
    // The test sends the signal itself after storing the style, and the placeholder is expected to
    // take over the new peak at once.
    Q_EMIT DocumentManager::instance()->applicationStyleChanged();
    QCOMPARE(placeholder->highValue(), 0.8);
    // The peak is not reset, because it can only rise: from 0.3 to 0.8 within the next pulses.
    QTRY_VERIFY_WITH_TIMEOUT(peak > 0.8 - 1e-9, 5000);
    QVERIFY(peak < 0.8 + 1e-9);
    // The stored style outlives this test, so the default is put back.
    UserDefault::setApplicationStyle(defaultStyle);
}

void TestGridInput::newCellsFlyIn()
{
    ShownGrid g(3, QSize(400, 300));
    QVERIFY(g.show());
    g.f.delegate.ratios.append({1.0, 1.0});
    // The order matters: the delegate first gets its two further cells, their indices are then
    // marked as new, and the refresh lays them out and starts the flight.
    g.f.grid->animateNewItems({3, 4});
    g.f.grid->refresh(false);
    QVERIFY(g.f.grid->animationIsRunning());
    // The place of cell 1 at a width of 400. It is compared three times below: during the flight,
    // after the layout is made up, and back at the old width.
    const QPointF secondPos = g.f.container(1)->pos();
    const QSizeF finalSize = g.f.container(0)->rect().size();
    // The arriving containers have their final size at once and start from the origin.
    QCOMPARE(g.f.container(3)->rect().size(), finalSize);
    // The flight has only just begun, so the container is still near the origin and not in its
    // slot.
    QVERIFY(g.f.container(3)->pos().manhattanLength() < 50);
    auto *flight = g.f.grid->findChild<QPropertyAnimation *>();
    QVERIFY(flight);
    QCOMPARE(flight->duration(), 1000);
    QCOMPARE(flight->easingCurve().type(), QEasingCurve::OutBack);

    // Layouts asked for meanwhile are skipped.
    g.window.resize(800, 300);
    QCoreApplication::processEvents();
    // Asks for a layout directly, on top of the one the wider window may have caused; cell 1 must
    // stay put in both cases.
    g.f.grid->onLayoutPrivate();
    QCOMPARE(g.f.container(1)->pos(), secondPos);

    QTRY_VERIFY_WITH_TIMEOUT(!g.f.grid->animationIsRunning(), 5000);
    // Once they have arrived, the skipped layout is made up for the wider view.
    QVERIFY(g.f.container(1)->pos().x() > secondPos.x() + 50);
    const QPointF arrived = g.f.container(4)->pos();
    QVERIFY(arrived.manhattanLength() > 50);
    // Later layouts run at once and animate nothing more.
    g.f.grid->onLayoutPrivate();
    QVERIFY(!g.f.grid->animationIsRunning());
    QCOMPARE(g.f.container(4)->pos(), arrived);
    // Back at 400 the old position returns exactly, so the flight leaves no offset behind in the
    // layout.
    g.window.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(g.f.container(1)->pos(), secondPos);
}

namespace {

// The smallest page that can fill a grid: it answers the two questions the grid puts to its
// delegate, how many cells there are and what each one shows.
class ColourPage : public GridGraphicsNavigationPage
{
public:
    // Enough cells to give the 400 x 300 page in the scrolling test something to scroll.
    int count = 40;

    ColourPage()
        : GridGraphicsNavigationPage(nullptr)
    {
    }
    int gridCount() const override { return count; }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *) const override
    {
        return new ColourCell(index, mGrid, 1.0, RecordingDelegate::colourFor(index));
    }
};

// False for infinities and for NaN, which is what a division by a vanished width or column count
// would leave in a rectangle.
bool finite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
           && std::isfinite(rect.height());
}

} // namespace

void TestGridInput::gridPageAutoResize()
{
    ColourPage page;
    QCOMPARE(page.mGrid->spacing(), QPointF(10, 10));
    QCOMPARE(page.mGrid->viewportInsets(), QPointF(10, 10));
    page.setAutoResize(true);
    page.resize(700, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.mGrid->refresh(false);
    // The sizes add up to the page's width: 6 columns of 105, 5 gaps of 10 and 2 insets of 10 make
    // 700.
    QCOMPARE(page.mGrid->baseCellSize(), 105);
    QCOMPARE(page.mGrid->columnsAtZoom1(), 6);
    QCOMPARE(page.mGrid->columnsAtZoom2(), 3);
    QCOMPARE(page.mGrid->zoom(), 1.0);
    QVERIFY(page.mGrid->columns() >= 1);

    page.resize(40, 500);
    QCoreApplication::processEvents();
    page.mGrid->onLayoutPrivate();
    // At a width of 40 the gaps and insets of six columns alone would need 70. The size stops at 1
    // instead of reaching zero or less, and the geometry checked below stays finite.
    QCOMPARE(page.mGrid->baseCellSize(), 1);
    for (const GridContainerGraphics *container : page.mGrid->containers()) {
        QVERIFY(finite(container->sceneBoundingRect()));
        QVERIFY(finite(container->frame()->sceneBoundingRect()));
    }

    // Without auto-resize the policy stays.
    page.setAutoResize(false);
    page.resize(900, 500);
    QCoreApplication::processEvents();
    // The page is now wide enough for large cells, so the unchanged 1 shows that the resize left
    // the size alone.
    QCOMPARE(page.mGrid->baseCellSize(), 1);
}

void TestGridInput::gridPageBusyStateKeepsTheScrollPosition()
{
    ColourPage page;
    page.resize(400, 300);
    QSignalSpy next(&page, &GridGraphicsNavigationPage::loadNextItems);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.mGrid->refresh(false);
    QCOMPARE(page.mStackedWidget->currentWidget(), page.mGridView);
    QScrollBar *bar = page.mGridView->verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    // A third of the way down is neither end, so a jump to the top or to the bottom would be
    // noticed.
    bar->setValue(bar->maximum() / 3);
    const int value = bar->value();
    QCoreApplication::processEvents();

    page.setLoadingActive(true);
    QVERIFY(page.loadingActive());
    // The busy state shows another view in the stack and hides the grid's view without destroying
    // it, which is how the scroll bar can keep its value.
    auto *busy = qobject_cast<QGraphicsView *>(page.mStackedWidget->currentWidget());
    QVERIFY(busy && busy != page.mGridView);
    const ProgressIndicator *indicator = page.findChild<ProgressIndicator *>();
    QVERIFY(indicator);
    // The indicator may appear with a delay, so the test waits for it.
    QTRY_VERIFY(indicator->isShown());
    QCoreApplication::processEvents();

    page.setLoadingActive(false);
    QCOMPARE(page.mStackedWidget->currentWidget(), page.mGridView);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), value);

    // The view's request for more content is the page's.
    Q_EMIT page.mGridView->loadNextItems();
    QCOMPARE(next.size(), 1);
}

void TestGridInput::gridWidgetHostsAndOwnsTheGrid()
{
    RecordingDelegate delegate;
    delegate.ratios = {1.0, 1.0, 1.0};
    auto *widget = new GridGraphicsWidget(&delegate);
    // The widget needs the delegate to build its grid, so the delegate can be given that grid only
    // afterwards.
    delegate.grid = widget->mGrid;
    QCOMPARE(widget->mView->parentWidget(), widget);
    QCOMPARE(widget->mView->scene(), widget->mScene);
    QCOMPARE(widget->mGrid->scene(), widget->mScene);
    QCOMPARE(widget->mGrid->view(), widget->mView);
    QCOMPARE(widget->layout()->contentsMargins(), QMargins());
    widget->resize(300, 200);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    QCOMPARE(widget->mView->geometry(), widget->rect());
    widget->mGrid->refresh(false);
    QCOMPARE(widget->mGrid->containers().size(), 3);

    // A QPointer turns null when its object is destroyed, so it can tell after the deletion
    // whether the grid went with the widget.
    QPointer<GridGraphics> grid = widget->mGrid;
    delete widget;
    QVERIFY(grid.isNull());
}

// Supplies main() with an application object. The include below it brings in the meta-object code
// for the test class, which is declared in this source file and not in a header.
QTEST_MAIN(TestGridInput)
#include "tst_gridinput.moc"
