/*
 * Keeps the dragged photos as a list of structs and announces them under one MIME type, without
 * serialised bytes.
 */
#include "view/dragdrop/ImageDragMimeData.h"

#include "view/dragdrop/ApplicationMime.h"

ImageDragMimeData::ImageDragMimeData(const QList<ImageDragInformation>& photos)
    : mPhotos(photos)
{
}

ImageDragMimeData::~ImageDragMimeData() = default;

QStringList ImageDragMimeData::formats() const
{
    return {ApplicationMime::dragImageDataMimeType()};
}
