/*
 * Holds the dragged box through a guarded pointer, so imageItem() turns null if the box is deleted
 * during the drag.
 */
#include "view/dragdrop/ImageItemContentDragMimeData.h"

#include "model/page/ImageItem.h"
#include "view/dragdrop/ApplicationMime.h"

ImageItemContentDragMimeData::ImageItemContentDragMimeData(ImageItem* item)
    : mImageItem(item)
{
}

ImageItemContentDragMimeData::~ImageItemContentDragMimeData() = default;

QStringList ImageItemContentDragMimeData::formats() const
{
    return {ApplicationMime::dragImageItemContentMimeType()};
}
