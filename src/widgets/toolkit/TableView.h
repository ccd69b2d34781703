#pragma once

#include "sources/AlbumKey.h"

#include <QList>
#include <QListWidget>

class QTimer;
class TableViewCell;
class TableViewDelegate;

// A vertical list of cell widgets fed by a delegate. Cells are created in batches of 30 as the
// list is scrolled to its end; visible cells are told so, so that they load their content late.
// A left click reaches the delegate 200 ms after its release, as a single or a double click.
class TableView : public QListWidget
{
    Q_OBJECT

public:
    TableView(TableViewDelegate* delegate, QWidget* parent = nullptr);
    ~TableView() override;

    // Removes every row and the marked albums, then creates the first batch.
    void refresh();
    TableViewCell* tableViewCellForIndex(int row) const;
    void addAlbumtoAdd(const AlbumKey& key);
    void removeAlbumtoAdd(const AlbumKey& key);
    void deleteCell(int row);
    void createNextItems(int from, int count);
    // Tells the cells from the top of the viewport to its bottom that they are visible.
    void ensureCellGetsVisible();

    int createdCount() const { return mCreated; }

    // Album keys the user marked; read by the owning page.
    QList<AlbumKey> mAlbumsToAdd;

public Q_SLOTS:
    void onScrollBarValueChanged(int value);
    void onClickTimerTimeout();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    enum ClickKind { SingleClick = 0, DoubleClick = 1 };

    bool mCreating = false;
    int mCreated = 0;
    TableViewDelegate* mDelegate = nullptr;
    QTimer* mClickTimer = nullptr;
    ClickKind mClickKind = SingleClick;
    int mClickedRow = -1;
};
