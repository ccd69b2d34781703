#pragma once

#include "edit/MagnetDefinition.h"

#include <QLineF>
#include <QPointer>
#include <QVarLengthArray>

#include <memory>

class ItemGraphics;
class RectExtended;

// Snaps the rectangle of one mouse-driven change of a box to the lines gathered at its start.
class Magnetizer
{
public:
    // Gathers the snap lines of the view at once; without a view nothing snaps.
    explicit Magnetizer(ItemGraphics* itemGraphics);
    ~Magnetizer();
    Magnetizer(const Magnetizer&) = delete;
    Magnetizer& operator=(const Magnetizer&) = delete;

    // Finds at most two snaps for the rectangle and applies them to it; the definition returned
    // is the magnetizer's own and tells which lines were taken.
    MagnetDefinition* calculateMagnets(RectExtended* rect, unsigned pointId, unsigned action);

    MagnetDefinition* magnetDefinition() const { return mDefinition.get(); }
    ItemGraphics* itemGraphics() const;

private:
    // A line of the box that may meet a magnet, starting at the point it moves.
    struct ItemLine {
        QLineF line;
        unsigned pointId = 0;
    };

    // A point of the rectangle that snaps.
    struct SnapPoint {
        QPointF point;
        unsigned pointId = 0;
    };

    // At most five per magnet; kept off the heap, as they are built for every magnet on every step.
    using ItemLines = QVarLengthArray<ItemLine, 5>;
    using SnapPoints = QVarLengthArray<SnapPoint, 5>;
    using Snap = std::unique_ptr<MagnetDefinition::SnappedMagnet>;

    static bool snapsByPoints(unsigned pointId, unsigned action);
    // Five points for a move, else the grabbed corner.
    static SnapPoints snapPoints(const MagnetDefinition::MagnetCalculationContext& context);
    // Through each point, perpendicular to the magnet's line.
    static void itemLinesForPointIntersection(const QLineF& magnetLine, const SnapPoints& points, ItemLines& lines);
    static ItemLines itemLinesForLineIntersection(const MagnetDefinition::MagnetCalculationContext& context);
    // For the second snap: through each point, along the first snap's line.
    static ItemLines itemLinesAlong(const QLineF& magnetLine, const SnapPoints& points);

    // Both keep in best the nearest candidate so far; the second snap keeps a best of its own.
    void findBestMagnetPointIntersect(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines,
                                      const MagnetDefinition::MagnetCalculationContext& context, Snap& best) const;
    void findBestMagnet(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines,
                        const MagnetDefinition::MagnetCalculationContext& context, Snap& best) const;
    void testCandidates(MagnetDefinition::Magnet* magnet, const ItemLines& itemLines, bool pointIntersect,
                        const MagnetDefinition::MagnetCalculationContext& context, Snap& best) const;
    static void apply(const MagnetDefinition::SnappedMagnet& snap,
                      const MagnetDefinition::MagnetCalculationContext& context);

    QPointer<ItemGraphics> mItemGraphics;
    std::unique_ptr<MagnetDefinition> mDefinition;
};
