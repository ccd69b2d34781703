#include "view/scene/OverviewDisplayGraphics.h"

#include "view/scene/SheetDragIndicatorGraphics.h"

OverviewDisplayGraphics::OverviewDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    mDragIndicator = new SheetDragIndicatorGraphics(this);
    mDragIndicator->hide();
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

int OverviewDisplayGraphics::moveSheetIndexForScenePos(const QPointF& scenePos) const
{
    Q_UNUSED(scenePos)
    // The grid is not laid out yet, so no place between sheets can be told.
    mDragTargetIndex = -1;
    return mDragTargetIndex;
}

void OverviewDisplayGraphics::showDragDestinationIndication(bool show)
{
    // Only a remembered target between laid-out sheets can be marked; there is none yet.
    if (!show || mDragTargetIndex == -1)
        mDragIndicator->hide();
}
