/*
 * Holds the snap lines of one geometry change, each in sheet coordinates and also mapped into the
 * item view, where the box being changed can be compared with them directly. Lines come in through
 * addLine, singly or four per grid cell, and stay until the definition is destroyed. The first and
 * second snap are separate state, dropped by clearMagnetism; magneticLinesForSecond reads the
 * first one, so it must be set before that call.
 */
#include "edit/MagnetDefinition.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

namespace {

// The sheet view an item view is drawn in: its nearest ancestor of that kind.
SheetGraphics* sheetGraphicsOf(QGraphicsItem* graphics)
{
    // The search starts at the parent, so the view itself is no candidate; a null view gives null.
    for (QGraphicsItem* parent = graphics ? graphics->parentItem() : nullptr; parent; parent = parent->parentItem()) {
        if (auto* sheet = dynamic_cast<SheetGraphics*>(parent))
            return sheet;
    }
    return nullptr;
}

} // namespace

MagnetDefinition::MagnetDefinition(ItemGraphics* itemGraphics)
    : mMagnetMode(int(UserDefault::magnetMode()))
    , mRange(ApplicationDefault::magnetismRange())
    , mItemGraphics(itemGraphics)
    , mSheetGraphics(sheetGraphicsOf(itemGraphics))
{
}

MagnetDefinition::~MagnetDefinition()
{
    qDeleteAll(mMagnets);
}

ItemGraphics* MagnetDefinition::itemGraphics() const
{
    return mItemGraphics.data();
}

Item* MagnetDefinition::item() const
{
    return mItemGraphics ? mItemGraphics->item() : nullptr;
}

void MagnetDefinition::addLine(const double& position, const double& start, const double& end, const unsigned& kind)
{
    QLineF line;
    // Vertical is tested first, so a kind with both bits gives a vertical line; one with neither
    // leaves the line null.
    if (kind & VerticalLine)
        line = QLineF(position, start, position, end);
    else if (kind & HorizontalLine)
        line = QLineF(start, position, end, position);
    // QLineF finds no intersection with a line of no length, so without an item view this value
    // cannot produce a snap.
    QLineF mapped(-1.0, -1.0, -1.0, -1.0);
    if (mItemGraphics) {
        // Without a sheet view above it, the item view's scene stands for the sheet.
        mapped = mSheetGraphics ? QLineF(mItemGraphics->mapFromItem(mSheetGraphics, line.p1()),
                                         mItemGraphics->mapFromItem(mSheetGraphics, line.p2()))
                                : QLineF(mItemGraphics->mapFromScene(line.p1()), mItemGraphics->mapFromScene(line.p2()));
    }
    mMagnets.append(new Magnet{kind, line, mapped, position, start, end});
}

void MagnetDefinition::setMagneticGrid(const QList<QRectF>& cells, const QSizeF& sheetSize)
{
    mGridRects = cells;
    // A path built from the former cells must not be returned for the new ones.
    mGridPathBuilt = false;
    for (const QRectF& cell : cells) {
        // A cell from (10, 20) to (110, 70) on a 210 by 297 sheet gives verticals at x = 10 and
        // 110, spanning 0 to 297, and horizontals at y = 20 and 70, spanning 0 to 210.
        addLine(cell.left(), 0.0, sheetSize.height(), VerticalLine | GridCellLeft);
        addLine(cell.right(), 0.0, sheetSize.height(), VerticalLine | GridCellRight);
        addLine(cell.top(), 0.0, sheetSize.width(), HorizontalLine | GridCellTop);
        addLine(cell.bottom(), 0.0, sheetSize.width(), HorizontalLine | GridCellBottom);
    }
}

QList<MagnetDefinition::Magnet> MagnetDefinition::lines() const
{
    QList<Magnet> copies;
    copies.reserve(mMagnets.size());
    for (const Magnet* magnet : mMagnets)
        copies.append(*magnet);
    return copies;
}

QList<MagnetDefinition::Magnet*> MagnetDefinition::magneticLines(unsigned mask) const
{
    QList<Magnet*> found;
    for (Magnet* magnet : mMagnets) {
        if (magnet->kind & mask)
            found.append(magnet);
    }
    return found;
}

QList<MagnetDefinition::Magnet*> MagnetDefinition::magneticLinesForSecond() const
{
    if (!mBestMagnet || !mBestMagnet->magnet)
        return {};
    const unsigned first = mBestMagnet->magnet->kind;
    // A snap to a line across the first moves the box along the first line and so keeps that snap;
    // a parallel line would pull the box off it.
    if (first & VerticalLine)
        return magneticLines(HorizontalLine);
    if (first & HorizontalLine)
        return magneticLines(VerticalLine);
    return {};
}

QPainterPath MagnetDefinition::gridPath() const
{
    if (!mGridPathBuilt) {
        QPainterPath path;
        for (const QRectF& cell : mGridRects)
            path.addRect(cell);
        mGridPath = path;
        mGridPathBuilt = true;
    }
    return mGridPath;
}

void MagnetDefinition::clearMagnetism()
{
    // The lines stay for the next step; pointers obtained from bestMagnet and secondMagnet are
    // dead afterwards.
    mBestMagnet.reset();
    mSecondMagnet.reset();
}
