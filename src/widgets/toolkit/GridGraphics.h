#pragma once

#include <QGraphicsRectItem>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "widgets/toolkit/AutoScrollGraphicsView.h"
class GridDelegateItem;
class GridGraphicsDelegate;

// A thumbnail grid in a graphics view: it asks its delegate for the cells, lays them out in rows
// of equal cells and reports clicks back to the delegate.
class GridGraphics : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    enum SelectionMode { SelectionNone = 0, SelectionSingle = 1, SelectionMulti = 2 };

    GridGraphics(AutoScrollGraphicsView *view, GridGraphicsDelegate *delegate);
    ~GridGraphics() override;

    AutoScrollGraphicsView *view() const { return mView; }

    void setFeatures(bool first, bool acceptDrops, bool captions);
    void setSelectionMode(SelectionMode mode);
    SelectionMode selectionMode() const { return mSelectionMode; }
    // Base cell width, column bounds, a scale factor (clamped to [1, 2]) and the largest cell
    // width (-1 for none).
    void setPolicy(int baseWidth, int minColumns, int maxColumns, double scale, int maxWidth);
    void setSpacing(const QPointF &spacing);
    void setViewportInsets(const QPointF &insets);

    // Rebuilds every cell from the delegate; with true the selected indexes stay selected.
    void refresh(bool keepSelection);
    void layoutItems();

    QList<GridDelegateItem *> items() const { return mItems; }
    QList<int> selectedIndexes() const;

    // When set, each layout pass fixes the view's height to the cells', so the view never scrolls.
    bool mAdjustViewHeight = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double cellWidth() const;
    int columnCount(double cellWidth) const;

    // The view may go before the scene that holds this grid.
    QPointer<AutoScrollGraphicsView> mView;
    GridGraphicsDelegate *mDelegate = nullptr;
    QList<GridDelegateItem *> mItems;
    bool mFeature = false;
    bool mAcceptDrops = false;
    bool mCaptions = false;
    SelectionMode mSelectionMode = SelectionMulti;
    int mBaseWidth = 100;
    int mMinColumns = 1;
    int mMaxColumns = 100;
    double mScale = 1.0;
    int mMaxWidth = -1;
    QPointF mSpacing = QPointF(10, 10);
    QPointF mInsets = QPointF(10, 10);
};
