/*
 * Fills a list with cell widgets from the delegate, batch by batch. refresh() empties the list and
 * creates the first batch; a scroll bar near its end leads to the next one, with mCreated counting
 * the rows made so far. After a batch or a scroll, the cells in the viewport get
 * cellGetsVisible(). The mouse handlers only note the row and the kind of click, and the click
 * timer passes them to the delegate.
 */
#include "widgets/toolkit/TableView.h"

#include "widgets/toolkit/TableViewCell.h"
#include "widgets/toolkit/TableViewDelegate.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kBatchSize = 30;
// How close to its end the scroll bar comes before the next batch is created.
constexpr int kLoadDistance = 20;
constexpr int kClickInterval = 200;
} // namespace

TableView::TableView(TableViewDelegate* delegate, QWidget* parent)
    : QListWidget(parent)
    , mDelegate(delegate)
{
    // The view measures one row and uses its size for the others, so the cells have to be equally
    // high.
    setUniformItemSizes(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Queued: a batch is never created inside the scroll bar's own value change.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TableView::onScrollBarValueChanged,
            Qt::QueuedConnection);

    mClickTimer = new QTimer(this);
    mClickTimer->setInterval(kClickInterval);
    mClickTimer->setSingleShot(true);
    connect(mClickTimer, &QTimer::timeout, this, &TableView::onClickTimerTimeout);
}

TableView::~TableView() = default;

void TableView::refresh()
{
    mAlbumsToAdd.clear();
    mCreated = 0;
    if (!mDelegate)
        return;
    clear();
    scheduleDelayedItemsLayout();
    // 75 rows come in batches of 30, 30 and 15.
    createNextItems(0, std::min(mDelegate->rowCount(), kBatchSize));
}

// Null for a row out of range, a row without a widget, or a widget that is no TableViewCell.
TableViewCell* TableView::tableViewCellForIndex(int row) const
{
    QListWidgetItem* rowItem = item(row);
    return rowItem ? qobject_cast<TableViewCell*>(itemWidget(rowItem)) : nullptr;
}

void TableView::addAlbumtoAdd(const AlbumKey& key)
{
    if (!mAlbumsToAdd.contains(key))
        mAlbumsToAdd.append(key);
}

void TableView::removeAlbumtoAdd(const AlbumKey& key)
{
    mAlbumsToAdd.removeAll(key);
}

void TableView::deleteCell(int row)
{
    QListWidgetItem* rowItem = item(row);
    if (!rowItem)
        return;
    // Detaching the widget deletes it later: its own slot may be the caller.
    if (QWidget* cell = itemWidget(rowItem)) {
        cell->hide();
        removeItemWidget(rowItem);
    }
    // takeItem() gives up ownership of the item, so it is deleted here. The delegate is told only
    // after the row has left the list.
    delete takeItem(row);
    if (mDelegate)
        mDelegate->tableViewWillDeleteIndices({row});
}

// from has to equal mCreated, as it does in both calls here: the loop ends at mCreated + count,
// while setup() numbers the cells from mCreated. With 30 rows made and a count of 30, rows 30 to
// 59 follow.
void TableView::createNextItems(int from, int count)
{
    if (!mDelegate || count <= 0) {
        ensureCellGetsVisible();
        return;
    }
    QList<TableViewCell*> cells;
    QList<QListWidgetItem*> items;
    for (int row = from; row < mCreated + count; ++row) {
        bool flag = false;
        TableViewCell* cell = mDelegate->tableViewCreateCellForIndex(row, &flag);
        auto* rowItem = new QListWidgetItem();
        if (cell) {
            const QSize hint = cell->sizeHint();
            // An invalid hint, such as QWidget's default of -1 by -1, leaves the item without a
            // size of its own.
            if (hint.width() >= 0 && hint.height() >= 0)
                rowItem->setSizeHint(hint);
        }
        // A null cell is appended too, so that both lists keep the same indexes; its row stays in
        // the list without a widget.
        cells.append(cell);
        items.append(rowItem);
    }
    for (int i = 0; i < cells.size(); ++i) {
        if (TableViewCell* cell = cells.at(i)) {
            cell->hide();
            cell->setup(items.at(i), this, mCreated + i);
        }
    }
    for (QListWidgetItem* rowItem : std::as_const(items))
        addItem(rowItem);
    for (int i = 0; i < cells.size(); ++i) {
        TableViewCell* cell = cells.at(i);
        if (!cell)
            continue;
        // Marked hidden but not explicitly, so the view shows the cell when it lays the row out.
        cell->setAttribute(Qt::WA_WState_Hidden, false);
        cell->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        setItemWidget(items.at(i), cell);
        cell->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
        cell->setAttribute(Qt::WA_WState_Hidden, true);
    }
    mCreated += count;
    if (from > 0)
        scrollTo(indexFromItem(item(from)), QAbstractItemView::EnsureVisible);
    ensureCellGetsVisible();
}

void TableView::ensureCellGetsVisible()
{
    if (!mDelegate)
        return;
    const QRect area = viewport()->contentsRect();
    const QModelIndex top = indexAt(area.topLeft());
    const QModelIndex bottom = indexAt(area.bottomRight());
    // A corner with no row under it gives an invalid index, as when the rows end above the
    // viewport's bottom. In an empty list last becomes -1 and the loop does not run.
    const int first = top.isValid() ? top.row() : 0;
    int last = bottom.isValid() ? bottom.row() : count() - 1;
    // When the delegate has fewer than 30 rows, the cells below the viewport are told as well.
    if (mDelegate->rowCount() < kBatchSize)
        last = count() - 1;
    for (int row = first; row <= last; ++row) {
        if (TableViewCell* cell = tableViewCellForIndex(row))
            cell->cellGetsVisible();
    }
}

void TableView::onScrollBarValueChanged(int value)
{
    // With a maximum of 500, values up to 479 only tell the visible cells; from 480 on the next
    // batch is due.
    if (value + kLoadDistance < verticalScrollBar()->maximum()) {
        ensureCellGetsVisible();
        return;
    }
    if (mCreating || !mDelegate)
        return;
    // mCreated grows only near the end of createNextItems(), so a nested call before that would
    // create the same rows again.
    mCreating = true;
    createNextItems(mCreated, std::min(mDelegate->rowCount() - mCreated, kBatchSize));
    mCreating = false;
}

void TableView::onClickTimerTimeout()
{
    // The row is still -1 when no left release hit a row; nothing is reported then.
    if (mClickedRow >= 0 && mDelegate) {
        if (mClickKind == DoubleClick)
            mDelegate->tableViewDidDoubleClickOnIndex(mClickedRow);
        else
            mDelegate->tableViewDidClickOnIndex(mClickedRow);
    }
    mClickedRow = -1;
    mClickKind = SingleClick;
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid())
            mClickedRow = index.row();
    }
    // A double click arrives as press, release, double click, release. The second release restarts
    // the timer, so if it comes within the 200 ms the delegate hears of one double click and of no
    // single click.
    mClickTimer->start();
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        mClickKind = DoubleClick;
}
