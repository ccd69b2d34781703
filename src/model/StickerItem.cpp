/*
 * Constructs a sticker as an ImageItem, adding no behaviour of its own.
 */
#include "model/StickerItem.h"

StickerItem::StickerItem(QObject* parent)
    : ImageItem(parent)
{
}

StickerItem::~StickerItem() = default;
