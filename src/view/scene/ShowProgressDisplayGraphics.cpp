#include "view/scene/ShowProgressDisplayGraphics.h"

ShowProgressDisplayGraphics::ShowProgressDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

ShowProgressDisplayGraphics::~ShowProgressDisplayGraphics() = default;

void ShowProgressDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
}
