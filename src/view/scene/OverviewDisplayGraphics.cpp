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
