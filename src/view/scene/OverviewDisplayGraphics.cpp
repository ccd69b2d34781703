#include "view/scene/OverviewDisplayGraphics.h"

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

OverviewDisplayGraphics::~OverviewDisplayGraphics() = default;

void OverviewDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
}

void OverviewDisplayGraphics::createPreviewSheetGraphics(const QList<Sheet*>& sheets)
{
}

void OverviewDisplayGraphics::removePreviewSheetGraphics(const QList<Sheet*>& sheets)
{
}

void OverviewDisplayGraphics::refreshSheetIndices()
{
}

int OverviewDisplayGraphics::moveSheetIndexForScenePos(const QPointF&) const
{
    // The grid is not laid out yet, so no place between sheets can be told.
    return -1;
}
