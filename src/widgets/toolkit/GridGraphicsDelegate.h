#pragma once

#include <QList>
#include <QPoint>
#include <QSizeF>
#include <QString>

class GridDelegateItem;
class QGraphicsSceneDragDropEvent;
class QKeyEvent;

// The data source of a GridGraphics, implemented by the page or widget that hosts the grid as a
// further base: how many cells, each cell and its caption, and what the user did with them.
class GridGraphicsDelegate
{
public:
    virtual int gridCount() const = 0;
    // A new cell for the index (the grid takes it over); *selected may be set to true to have
    // this cell selected after the rebuild.
    virtual GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *selected) const = 0;
    virtual QString gridCaptionForIndex(int index) const;
    virtual void gridDidClickOnIndex(int index) { (void)index; }
    virtual void gridDidDoubleClickOnIndex(int index) { (void)index; }
    virtual void gridDidMoveMouseOnIndex(int index) { (void)index; }
    // Accepting the event consumes the key.
    virtual void gridDidKeyPress(QKeyEvent *event) { (void)event; }
    virtual void gridWillDeleteIndices(const QList<int> &indices) { (void)indices; }
    virtual void gridWillMoveIndices(const QList<int> &indices, int target)
    {
        (void)indices;
        (void)target;
    }
    virtual void gridDidDrag(QGraphicsSceneDragDropEvent *event, int target);
    virtual void gridDidDrop(QGraphicsSceneDragDropEvent *event, int target);
    // The cells the user is likely to see next, the view's height after it in the direction of
    // the last scroll, with the sizes of their pictures in the scene; the host may load those
    // pictures ahead. Each call replaces the one before.
    virtual void gridFetchAhead(const QList<int> &indices, const QList<QSizeF> &sizes)
    {
        (void)indices;
        (void)sizes;
    }
    virtual void gridContextMenuEvent(int index, const QPoint &screenPos)
    {
        (void)index;
        (void)screenPos;
    }

protected:
    // The grid never deletes its delegate.
    ~GridGraphicsDelegate() = default;
};
