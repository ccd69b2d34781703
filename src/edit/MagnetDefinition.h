#pragma once

#include "app/DataTypes.h"

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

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

    // The mode is the user's setting at this moment; the view may be null (placing a
    // reference line, for instance).
    explicit MagnetDefinition(ItemGraphics* itemGraphics = nullptr);

    void addLine(const double& position, const double& start, const double& end, const unsigned& kind);
    // Keeps the cells and adds, per cell, its four edges as lines across the whole sheet.
    void setMagneticGrid(const QList<QRectF>& cells, const QSizeF& sheetSize);

    QList<Line> lines() const { return mLines; }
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
};
