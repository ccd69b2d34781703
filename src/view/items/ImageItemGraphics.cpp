#include "view/items/ImageItemGraphics.h"

#include "model/styles/BorderImageItemStyle.h"
#include "model/page/ImageItem.h"
#include "view/items/PaintContext.h"
#include "view/scene/GraphicsScene.h"

ImageItemGraphics::ImageItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
    , mWithIndicator(withIndicator && scene && scene->paintContextType() == PaintContextEditor)
{
}

ImageItemGraphics::~ImageItemGraphics() = default;

ImageItem* ImageItemGraphics::imageItem() const
{
    return qobject_cast<ImageItem*>(item());
}

void ImageItemGraphics::paintEmptyImage(const PaintContext& context)
{
    const auto* border = qobject_cast<const BorderImageItemStyle*>(context.itemStyle);
    if (border && context.item && !context.item->isEditing())
        border->adjustClip(context, QRectF());
}
