#pragma once

#include "model/ImageItem.h"

// A sticker from a theme pack.
class StickerItem : public ImageItem
{
    Q_OBJECT

public:
    explicit StickerItem(QObject* parent = nullptr);
    ~StickerItem() override;
};
