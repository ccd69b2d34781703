/*
 * Pairs an image box with a working effect list and derives from both the list the picture is
 * rendered with. The box is held by a guarded pointer, so once it is deleted that list comes out
 * empty.
 */
#include "widgets/toolkit/ImageEffectPixmapGridItem.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/page/ImageItem.h"
#include "model/project/Project.h"

namespace {

Document *projectOf(ImageItem *item)
{
    // Called while the base class is being constructed, before mImageItem is set, hence the plain
    // pointer and its null check.
    return item ? item->project() : nullptr;
}

QString imageIdOf(ImageItem *item)
{
    return item ? item->combinedImageHash() : QString();
}

} // namespace

ImageEffectPixmapGridItem::ImageEffectPixmapGridItem(int index, GridGraphics *grid, ImageItem *item,
                                                     const ImageEffectContainer &effects, bool withLoadingIndicator,
                                                     QGraphicsItem *parent)
    : HashPixmapGridItem(index, grid, projectOf(item), withLoadingIndicator, RatingNone, imageIdOf(item), parent)
    , mImageItem(item)
    , mEffects(effects)
{
}

ImageEffectContainer ImageEffectPixmapGridItem::effectContainer() const
{
    ImageEffectContainer key;
    if (!mImageItem)
        return key;
    if (const ImageEffect *correction = mImageItem->imageCorrectionEffect()) {
        if (correction->modifiesImage())
            key.appendWithoutUndo(correction->clone());
    }
    for (const ImageEffect *effect : mEffects.effects()) {
        // Clones keep the working list's own effects out of the result, and building it leaves no
        // undo step behind.
        if (effect->modifiesImage())
            key.appendWithoutUndo(effect->clone());
    }
    return key;
}

bool ImageEffectPixmapGridItem::hasModifications() const
{
    return mImageItem && mEffects.hasModifications(mImageItem->imageEffects());
}
