#include "view/scene/EffectDisplayGraphics.h"

EffectDisplayGraphics::EffectDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

EffectDisplayGraphics::~EffectDisplayGraphics() = default;

void EffectDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
}
