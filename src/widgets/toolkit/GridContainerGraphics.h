#pragma once

#include "view/items/CustomGraphicsRectItem.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class GridCaptionGraphics;
class GridDelegateItem;
class GridGraphics;
class GridThumbGraphics;
class QGraphicsSceneMouseEvent;

// One slot of a GridGraphics: the frame with the delegate's cell inside and the caption below
// it. Draws nothing itself; the grid places it and sizes its children.
class GridContainerGraphics : public CustomGraphicsRectItem
{
    Q_OBJECT

public:
    GridContainerGraphics(int index, GridGraphics *grid);

    int index() const { return mIndex; }
    GridGraphics *grid() const { return mGrid; }
    GridThumbGraphics *frame() const { return mFrame; }
    GridCaptionGraphics *caption() const { return mCaption; }
    GridDelegateItem *delegateItem() const { return mDelegateItem; }
    bool isGridSelected() const { return mSelected; }
    bool isGridHovered() const { return mHovered; }
    bool selectionRequested() const { return mSelectionRequested; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setCustomRect(const QRectF &rect) override;
    void setCustomPos(const QPointF &pos) override;

    // Through the scene (direct false), so the frame's selection follows, or the flag alone.
    void setGridSelected(bool selected, bool direct);
    void setGridHovered(bool hovered);
    // Frame centred on the anchor's column and standing on its line, the caption below it.
    void setAnchorAndThumbSize(const QPointF &anchor, const QSizeF &thumbSize, double columnWidth,
                               double captionHeight);
    QString delegateCaption() const;
    double captionHeight() const;

    // Lets item queries skip the children of a container they miss, which holds only while the
    // frame, the cell and the caption lie inside the container; asked again whenever one of
    // their rectangles or the cell's children change.
    void updateChildrenContainment();

    void didClick(QGraphicsSceneMouseEvent *event);
    void didDoubleClick();
    void didMoveMouse(QGraphicsSceneMouseEvent *event);

private:
    friend class GridThumbGraphics;
    void frameSelectionChanged(bool selected);
    void updateLook();

    int mIndex = -1;
    GridGraphics *mGrid = nullptr;
    GridThumbGraphics *mFrame = nullptr;
    GridCaptionGraphics *mCaption = nullptr;
    bool mHovered = false;
    bool mSelected = false;
    bool mSelectionRequested = false;
    GridDelegateItem *mDelegateItem = nullptr;
};
