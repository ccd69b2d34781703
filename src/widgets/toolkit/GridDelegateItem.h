#pragma once

#include <QGraphicsRectItem>
#include <QObject>

class GridGraphics;

// Base of the cells of a GridGraphics: its index in the grid and the grid it belongs to. The grid
// places it; clicks go to the grid, which tells its delegate.
class GridDelegateItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    GridDelegateItem(int index, GridGraphics *grid, QGraphicsItem *parent = nullptr);

    int index() const { return mIndex; }
    GridGraphics *grid() const { return mGrid; }

    bool isGridSelected() const { return mGridSelected; }
    void setGridSelected(bool selected);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void paintSelection(QPainter *painter) const;

private:
    int mIndex = -1;
    GridGraphics *mGrid = nullptr;
    bool mGridSelected = false;
};
