/*
 * Puts a real grid on a scene and view, feeds it plain coloured cells and logs what it calls back.
 * The grid pulls the cell count, the cells and their captions from the delegate; clicks, keys,
 * moves and drags come back into lists that the tests read. The fixture joins the two in both
 * directions but neither shows the view nor builds cells, so a test shows it and calls refresh
 * before it reads any rectangle. The helpers turn scene places into viewport pixels, which are
 * also the pixel positions in a rendered image.
 */
#pragma once

// A grid in a shown view with a delegate that records what the grid asks and reports, and the
// layout the grid should give, worked out from the policy, the view width and the cells.

#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridCaptionGraphics.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/GridThumbGraphics.h"

#include <QColor>
#include <QGraphicsSceneDragDropEvent>
#include <QKeyEvent>
#include <QPair>
#include <QGraphicsScene>
#include <QList>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

// A cell filled with one colour, of a given aspect ratio.
class ColourCell : public GridDelegateItem
{
public:
    ColourCell(int index, GridGraphics *grid, double ratio, const QColor &colour)
        : GridDelegateItem(index, grid)
        , mRatio(ratio)
        , mColour(colour)
    {
    }

    // Width over height: 2.0 asks for a cell half as tall as it is wide. Zero and negative ratios
    // are passed on unchanged, so a test can see how the grid treats them.
    double gridAspectRatio() const override { return mRatio; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(rect(), mColour);
    }

private:
    double mRatio = 1.0;
    QColor mColour;
};

class RecordingDelegate : public GridGraphicsDelegate
{
public:
    QList<double> ratios;
    QStringList captions;
    // The cell with this index reports itself selected when it is made; -1 matches no cell.
    int flagged = -1;
    GridGraphics *grid = nullptr;
    mutable int created = 0;
    QList<int> clicked;
    QList<int> doubleClicked;
    QList<int> moved;

    // Hues 47 degrees apart tell neighbouring cells from each other in a rendered image: 0, 47 and
    // 94 come first, and index 8 gives 376, which wraps to 16.
    static QColor colourFor(int index) { return QColor::fromHsv((index * 47) % 360, 200, 220); }

    int gridCount() const override { return int(ratios.size()); }
    GridDelegateItem *gridCreateDelegateItemForIndex(int index, bool *selected) const override
    {
        ++created;
        if (index == flagged)
            *selected = true;
        // An index beyond the ratios gets a square cell.
        return new ColourCell(index, grid, ratios.value(index, 1.0), colourFor(index));
    }
    QString gridCaptionForIndex(int index) const override { return captions.value(index); }
    void gridDidClickOnIndex(int index) override { clicked.append(index); }
    void gridDidDoubleClickOnIndex(int index) override { doubleClicked.append(index); }
    void gridDidMoveMouseOnIndex(int index) override { moved.append(index); }

    // What the input and drag tests read.
    QList<QList<int>> deleted;
    QList<QPair<QList<int>, int>> moves;
    QList<int> contextMenus;
    QList<int> dragTargets;
    QList<int> dropTargets;
    bool acceptForeign = false;
    int consumeKey = 0;

    void gridDidKeyPress(QKeyEvent *event) override
    {
        if (event->key() == consumeKey)
            event->accept();
    }
    void gridWillDeleteIndices(const QList<int> &indices) override { deleted.append(indices); }
    // As a real host does: reorder the data and rebuild the grid.
    bool rebuildOnMove = false;
    void gridWillMoveIndices(const QList<int> &indices, int target) override
    {
        moves.append({indices, target});
        if (rebuildOnMove && grid)
            grid->refresh(false);
    }
    void gridContextMenuEvent(int index, const QPoint &) override { contextMenus.append(index); }
    void gridDidDrag(QGraphicsSceneDragDropEvent *event, int target) override
    {
        dragTargets.append(target);
        event->setAccepted(acceptForeign);
    }
    void gridDidDrop(QGraphicsSceneDragDropEvent *event, int target) override
    {
        dropTargets.append(target);
        event->setAccepted(acceptForeign);
    }
};

// A view of set size with a grid and its delegate; the view as the application style draws it: no border, a 10-pixel scroll bar.
struct GridFixture {
    // Members are destroyed in reverse order, so the scene deletes the grid while the view and the
    // delegate still exist.
    RecordingDelegate delegate;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;

    GridFixture(int cells, const QSize &viewSize, bool withDelegate = true)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 10px; } QScrollBar:horizontal { height: 10px; }"));
        view.setScene(&scene);
        view.resize(viewSize);
        grid = new GridGraphics(&view, withDelegate ? &delegate : nullptr);
        // Grid and delegate need each other: the grid takes the delegate when it is made, so the
        // way back can be set only afterwards.
        delegate.grid = grid;
        scene.addItem(grid);
        for (int i = 0; i < cells; ++i)
            delegate.ratios.append(1.0);
    }

    GridContainerGraphics *container(int index) const { return grid->containers().at(index); }
    QRectF frameRect(int index) const { return container(index)->frame()->sceneBoundingRect(); }
    QRectF cellRect(int index) const
    {
        // The index must name an existing cell; gridItemForIndex gives null for others.
        const GridDelegateItem *cell = grid->gridItemForIndex(index);
        return cell->mapRectToScene(cell->rect());
    }
    // Rounded to whole pixels and valid only for the current scroll position.
    QPoint viewPoint(const QPointF &scenePos) const { return view.mapFromScene(scenePos); }
};

// Thumbnail width at which k columns fill the space: three columns of 370 with gaps of 10 give
// (370 - 20 - 24) / 3 = 108.67. A single column gives up nothing for its border and gets all 370.
inline double fillWidth(int k, double available, double spacing)
{
    return (available - (k - 1) * spacing - (k > 1 ? 8 * k : 0)) / k;
}

inline QImage renderView(QGraphicsView &view)
{
    QImage image(view.viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The empty target rectangle means the whole image, so the viewport is drawn at its own size.
    view.render(&painter, QRectF(), view.viewport()->rect());
    return image;
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}
