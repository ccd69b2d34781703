#pragma once

#include <QList>
#include <QMimeData>

// In-process data of a drag that reorders cells inside a thumbnail grid.
class GridSortMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit GridSortMimeData(const QList<int>& indices);
    ~GridSortMimeData() override;

    QStringList formats() const override;
    QList<int> indices() const { return mIndices; }

private:
    QList<int> mIndices;
};
