#include "edit/ImageItemContent.h"

#include "model/page/ImageItem.h"

ImageItemContent ImageItemContent::fromItem(const ImageItem* item)
{
    ImageItemContent content;
    if (!item)
        return content;
    content.imageHash = item->imageHash();
    content.externalImageHash = item->externalImageHash();
    content.uniqueId = item->imageUniqueId();
    content.correctionEffect = item->imageCorrectionEffect();
    content.effects = item->imageEffects();
    content.pixelSize = item->originalImageSize();
    return content;
}
