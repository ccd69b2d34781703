#include "view/scene/SwitchPageDisplayGraphics.h"

SwitchPageDisplayGraphics::SwitchPageDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

SwitchPageDisplayGraphics::~SwitchPageDisplayGraphics() = default;

void SwitchPageDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
}
