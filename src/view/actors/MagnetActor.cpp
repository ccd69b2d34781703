#include "view/actors/MagnetActor.h"

#include "edit/MagnetDefinition.h"
#include "view/sheets/SheetGraphics.h"

#include <QPainter>

MagnetActor::MagnetActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
}

MagnetActor::~MagnetActor() = default;

void MagnetActor::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!mHasFirstLine)
        return;
    const SheetGraphics* sheetView = sheetGraphics();
    const double scale = sheetView ? sheetView->deviceScale() : 1.0;
    // One device pixel at any zoom: width 0 is the cosmetic pen.
    const int width = scale > 0.0 ? int(1.0 / scale) : 0;
    QPen pen(Qt::red);
    pen.setWidth(width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(mFirstLine);
    if (mHasSecondLine)
        painter->drawLine(mSecondLine);
    painter->restore();
}

void MagnetActor::setMagnetDefinition(MagnetDefinition* definition)
{
    const MagnetDefinition::SnappedMagnet* first = definition ? definition->bestMagnet() : nullptr;
    const MagnetDefinition::SnappedMagnet* second = first ? definition->secondMagnet() : nullptr;
    mHasFirstLine = first && first->magnet;
    mFirstLine = mHasFirstLine ? first->magnet->line : QLineF();
    mHasSecondLine = mHasFirstLine && second && second->magnet;
    mSecondLine = mHasSecondLine ? second->magnet->line : QLineF();
    update();
}

QList<QLineF> MagnetActor::snapLines() const
{
    QList<QLineF> lines;
    if (mHasFirstLine)
        lines.append(mFirstLine);
    if (mHasSecondLine)
        lines.append(mSecondLine);
    return lines;
}
