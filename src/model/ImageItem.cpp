#include "model/ImageItem.h"

ImageItem::ImageItem(QObject* parent)
    : Item(parent)
{
}

ImageItem::~ImageItem() = default;
