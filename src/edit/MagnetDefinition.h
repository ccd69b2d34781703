#pragma once

#include "app/DataTypes.h"

#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <memory>

class Item;
class ItemGraphics;
class RectExtended;
class SheetGraphics;

// The snap lines of one geometry change, and the snaps found on its latest step.
class MagnetDefinition
{
public:
    enum MagnetKind : unsigned {
        VerticalLine = 1,
        HorizontalLine = 2,
        GridCellTop = 4,
        GridCellLeft = 8,
        GridCellRight = 16,
        GridCellBottom = 32
    };

    // One snap line. Reference lines carry 64 besides their orientation.
    struct Magnet {
        unsigned kind = 0;
        // The line in sheet coordinates.
        QLineF line;
        // The line in the item view's coordinates; (-1, -1)-(-1, -1) without an item view.
        QLineF mappedLine;
        // As given to addLine: an x for vertical lines, a y for horizontal ones, and the span.
        double position = 0.0;
        double start = 0.0;
        double end = 0.0;
    };

    // One snap of a step: the line it snapped to and where.
    struct SnappedMagnet {
        // The definition's own magnet.
        Magnet* magnet = nullptr;
        // Where the item's line meets the magnet's, in item coordinates.
        QPointF point;
        double distance = 99999999999.0;
        QLineF itemLine;
        bool pointIntersect = false;
        unsigned pointId = 0;
        // What RectExtended::change is given for a point snap.
        QPointF changeVector;
    };

    struct MagnetCalculationContext {
        RectExtended* rect = nullptr;
        unsigned pointId = 0;
        unsigned action = 0;
    };

    // The mode is the user's setting at this moment; the view may be null (placing a
    // reference line, for instance).
    explicit MagnetDefinition(ItemGraphics* itemGraphics = nullptr);
    ~MagnetDefinition();
    MagnetDefinition(const MagnetDefinition&) = delete;
    MagnetDefinition& operator=(const MagnetDefinition&) = delete;

    void addLine(const double& position, const double& start, const double& end, const unsigned& kind);
    // Keeps the cells and adds, per cell, its four edges as lines across the whole sheet.
    void setMagneticGrid(const QList<QRectF>& cells, const QSizeF& sheetSize);

    // Copies of the magnets, in the order added.
    QList<Magnet> lines() const;
    // The definition's own magnets sharing a kind bit with the mask (1 vertical, 2 horizontal;
    // 255 all); they live as long as the definition.
    QList<Magnet*> magneticLines(unsigned mask) const;
    // The lines across the first snap's line; none without a first snap.
    QList<Magnet*> magneticLinesForSecond() const;

    SnappedMagnet* bestMagnet() const { return mBestMagnet.get(); }
    SnappedMagnet* secondMagnet() const { return mSecondMagnet.get(); }
    // Both take the snap over; null forgets the one held.
    void setBestMagnet(SnappedMagnet* magnet) { mBestMagnet.reset(magnet); }
    void setSecondMagnet(SnappedMagnet* magnet) { mSecondMagnet.reset(magnet); }
    void clearMagnetism();

    QList<QRectF> gridRects() const { return mGridRects; }
    // The grid cells as one path, built when first asked for.
    QPainterPath gridPath() const;
    int magnetMode() const { return mMagnetMode; }
    double range() const { return mRange; }
    ItemGraphics* itemGraphics() const;
    bool hasItemGraphics() const { return !mItemGraphics.isNull(); }
    // The item of the view; null without one.
    Item* item() const;

private:
    QList<QRectF> mGridRects;
    mutable QPainterPath mGridPath;
    mutable bool mGridPathBuilt = false;
    int mMagnetMode = DataTypes::MagnetSnapToAll;
    double mRange = 0.0;
    QPointer<ItemGraphics> mItemGraphics;
    SheetGraphics* mSheetGraphics = nullptr;
    QList<Magnet*> mMagnets;
    std::unique_ptr<SnappedMagnet> mBestMagnet;
    std::unique_ptr<SnappedMagnet> mSecondMagnet;
};
