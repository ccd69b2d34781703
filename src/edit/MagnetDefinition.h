#pragma once

#include "app/DataTypes.h"

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <optional>

class Item;
class ItemGraphics;
class SheetGraphics;

// The snap lines of one item view, in sheet coordinates.
class MagnetDefinition
{
public:
    // Kind bits: 1 vertical (position is an x, start and end are ys), 2 horizontal; further bits
    // mark grid cell edges (4 top, 8 left, 16 right, 32 bottom) and reference lines (64).
    struct Line {
        double position;
        double start;
        double end;
        unsigned kind;
        // The line in sheet coordinates.
        QLineF line;
        // The line in the item view's coordinates; (-1, -1)-(-1, -1) without an item view.
        QLineF mappedLine;
    };

    // One snap of a geometry change: the line it snapped to and where.
    struct SnappedMagnet {
        Line magnet;
        // Where the item's line meets the magnet's, in item coordinates.
        QPointF point;
        double distance = 99999999999.0;
        QLineF itemLine;
        bool pointIntersect = false;
        unsigned pointId = 0;
        QPointF changeVector;
    };

    // The mode is the user's setting at this moment; the view may be null (placing a
    // reference line, for instance).
    explicit MagnetDefinition(ItemGraphics* itemGraphics = nullptr);

    void addLine(const double& position, const double& start, const double& end, const unsigned& kind);
    // Keeps the cells and adds, per cell, its four edges as lines across the whole sheet.
    void setMagneticGrid(const QList<QRectF>& cells, const QSizeF& sheetSize);

    QList<Line> lines() const { return mLines; }
    // The lines sharing a kind bit with the mask (1 vertical, 2 horizontal; 255 all).
    QList<Line> magneticLines(unsigned kinds) const;
    const std::optional<SnappedMagnet>& bestMagnet() const { return mBestMagnet; }
    const std::optional<SnappedMagnet>& secondMagnet() const { return mSecondMagnet; }
    void setBestMagnet(const std::optional<SnappedMagnet>& magnet) { mBestMagnet = magnet; }
    void setSecondMagnet(const std::optional<SnappedMagnet>& magnet) { mSecondMagnet = magnet; }
    void clearMagnetism();
    QList<QRectF> gridRects() const { return mGridRects; }
    int magnetMode() const { return mMagnetMode; }
    double range() const { return mRange; }
    ItemGraphics* itemGraphics() const;
    bool hasItemGraphics() const { return !mItemGraphics.isNull(); }
    // The item of the view; null without one.
    Item* item() const;

private:
    QList<QRectF> mGridRects;
    int mMagnetMode = DataTypes::MagnetSnapToAll;
    double mRange = 0.0;
    QPointer<ItemGraphics> mItemGraphics;
    SheetGraphics* mSheetGraphics = nullptr;
    QList<Line> mLines;
    std::optional<SnappedMagnet> mBestMagnet;
    std::optional<SnappedMagnet> mSecondMagnet;
};
