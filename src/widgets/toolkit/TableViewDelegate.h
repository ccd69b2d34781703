#pragma once

#include <QList>

class TableViewCell;

// The data source of a TableView, implemented by the page that owns the table.
class TableViewDelegate
{
public:
    virtual int rowCount() const = 0;
    // The table passes a flag and does not read it.
    virtual TableViewCell* tableViewCreateCellForIndex(int row, bool* flag) const = 0;
    virtual void tableViewDidClickOnIndex(int row) { Q_UNUSED(row) }
    virtual void tableViewDidDoubleClickOnIndex(int row) { Q_UNUSED(row) }
    virtual void tableViewWillDeleteIndices(const QList<int>& rows) { Q_UNUSED(rows) }

protected:
    ~TableViewDelegate() = default;
};
