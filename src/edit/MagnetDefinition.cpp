#include "edit/MagnetDefinition.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "view/items/ItemGraphics.h"
#include "view/sheets/SheetGraphics.h"

namespace {

// The sheet view an item view is drawn in: its nearest ancestor of that kind.
SheetGraphics* sheetGraphicsOf(QGraphicsItem* graphics)
{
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
    if (kind & 1u)
        line = QLineF(position, start, position, end);
    else if (kind & 2u)
        line = QLineF(start, position, end, position);
    QLineF mapped(-1.0, -1.0, -1.0, -1.0);
    if (mItemGraphics) {
        // Without a sheet view above it, the item view's scene stands for the sheet.
        mapped = mSheetGraphics ? QLineF(mItemGraphics->mapFromItem(mSheetGraphics, line.p1()),
                                         mItemGraphics->mapFromItem(mSheetGraphics, line.p2()))
                                : QLineF(mItemGraphics->mapFromScene(line.p1()), mItemGraphics->mapFromScene(line.p2()));
    }
    mLines.append(Line{position, start, end, kind, line, mapped});
}

void MagnetDefinition::setMagneticGrid(const QList<QRectF>& cells, const QSizeF& sheetSize)
{
    mGridRects = cells;
    for (const QRectF& cell : cells) {
        addLine(cell.left(), 0.0, sheetSize.height(), 9);
        addLine(cell.right(), 0.0, sheetSize.height(), 17);
        addLine(cell.top(), 0.0, sheetSize.width(), 6);
        addLine(cell.bottom(), 0.0, sheetSize.width(), 34);
    }
}

QList<MagnetDefinition::Line> MagnetDefinition::magneticLines(unsigned kinds) const
{
    QList<Line> found;
    for (const Line& line : mLines) {
        if (line.kind & kinds)
            found.append(line);
    }
    return found;
}

void MagnetDefinition::clearMagnetism()
{
    mBestMagnet.reset();
    mSecondMagnet.reset();
}
