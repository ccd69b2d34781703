/*
 * Narrows what the image view allows when a sticker is resized. A plain resize is turned into
 * scaling, and the minimum size is derived from the picture's own proportions so that both limits
 * are reached together.
 */
#include "view/items/StickerItemGraphics.h"

#include "edit/GeometryChangeAction.h"
#include "model/page/ImageItem.h"

namespace {

constexpr double kMinimumLongSide = 20.0;

} // namespace

StickerItemGraphics::StickerItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene,
                                         QGraphicsItem* parent)
    : ImageItemGraphics(item, withIndicator, scene, parent)
{
}

StickerItemGraphics::~StickerItemGraphics() = default;

int StickerItemGraphics::geometryChangeAction(GeometryChanger* changer) const
{
    const int action = ImageItemGraphics::geometryChangeAction(changer);
    // Only the resize action is replaced; whatever else the image view answers passes through.
    return action == GeometryChangeResize ? GeometryChangeScale : action;
}

GeometryChangeConstraints StickerItemGraphics::geometryChangeConstraints(GeometryChanger* changer) const
{
    // Starting from the image view's constraints keeps the fields that are not set below.
    GeometryChangeConstraints constraints = ImageItemGraphics::geometryChangeConstraints(changer);
    const ImageItem* image = imageItem();
    const QSizeF size = image ? image->imageSize() : QSizeF();
    const double w = size.width();
    const double h = size.height();
    // A picture whose size is not known yet has no proportion to keep.
    if (w <= 0.0 || h <= 0.0) {
        constraints.minimumWidth = kMinimumLongSide;
        constraints.minimumHeight = kMinimumLongSide;
    } else if (w < h) {
        // A picture of 300 by 600 gets a minimum height of 20 and a minimum width of 20 * 300 /
        // 600 = 10. A square one takes the last branch and gets 20 by 20.
        constraints.minimumHeight = kMinimumLongSide;
        constraints.minimumWidth = kMinimumLongSide * w / h;
    } else {
        constraints.minimumHeight = kMinimumLongSide * h / w;
        constraints.minimumWidth = kMinimumLongSide;
    }
    return constraints;
}
