#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"
#include "widgets/toolkit/HashPixmapGridItem.h"

#include <QPointer>

class ImageItem;

// An image box's picture with a chosen effect list, rendered through the image cache like
// every stored image. The cell owns a working copy of the list, which the effect editor may
// change in place.
class ImageEffectPixmapGridItem : public HashPixmapGridItem
{
    Q_OBJECT

public:
    // The box must belong to a project: its image registry renders the picture.
    ImageEffectPixmapGridItem(int index, GridGraphics *grid, ImageItem *item, const ImageEffectContainer &effects,
                              bool withLoadingIndicator, QGraphicsItem *parent = nullptr);

    // The box's own correction when it changes the image, then the working list's effects that
    // change the image, in order: lists differing only in effects that change nothing share a
    // cached pixmap.
    ImageEffectContainer effectContainer() const override;
    // Whether the working list differs from the box's effects; false once the box is gone.
    bool hasModifications() const;

    ImageItem *imageItem() const { return mImageItem.data(); }
    ImageEffectContainer *effects() { return &mEffects; }
    const ImageEffectContainer &effects() const { return mEffects; }

private:
    QPointer<ImageItem> mImageItem;
    ImageEffectContainer mEffects;
};
