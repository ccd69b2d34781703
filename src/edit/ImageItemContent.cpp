#include "edit/ImageItemContent.h"

#include "images/ImageManager.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/page/ImageItem.h"

ImageItemContent::ImageItemContent(ImageItem* box, ImageManager* images)
{
    if (!box)
        return;
    if (!box->hasContent()) {
        const QSizeF size = box->size();
        if (size.width() > 0.0 && size.height() > 0.0)
            aspectRatio = size.width() / size.height();
        return;
    }
    imageHash = box->imageHash();
    externalImageHash = box->externalImageHash();
    uniqueId = box->imageUniqueId();
    if (const ImageEffect* correction = box->imageCorrectionEffect())
        correctionEffect.reset(correction->clone());
    effects = box->imageEffects();
    const ImageManager* registry = images ? images : box->imageManager();
    if (!registry)
        return;
    // The size of what the box shows: an externally edited copy may be cropped.
    pixelSize = registry->imageSize(box->combinedImageHash());
    // A registry that does not know the photo leaves the ratio at 1 rather than dividing by 0.
    if (pixelSize.width() > 0 && pixelSize.height() > 0)
        aspectRatio = double(pixelSize.width()) / double(pixelSize.height());
}
