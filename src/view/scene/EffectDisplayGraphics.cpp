#include "view/scene/EffectDisplayGraphics.h"

#include "model/page/ImageItem.h"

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

ImageItem* EffectDisplayGraphics::imageItem() const
{
    return mImageItem;
}

void EffectDisplayGraphics::setImageItem(ImageItem* item)
{
    mImageItem = item;
}
