#include "view/dragdrop/ImageItemContentDragMimeData.h"

#include "model/page/ImageItem.h"

const QString ImageItemContentDragMimeData::mimeType = QStringLiteral("application/tessaravond.drag.imageItemContent");

ImageItemContentDragMimeData::ImageItemContentDragMimeData(ImageItem* item)
    : mImageItem(item)
{
}

ImageItemContentDragMimeData::~ImageItemContentDragMimeData() = default;

QStringList ImageItemContentDragMimeData::formats() const
{
    return {mimeType};
}
