/*
 * Pairs a sticker's image id with a guarded pointer to its theme pack; themePack() returns null
 * once the pack is deleted, while the id stays readable.
 */
#include "view/dragdrop/StickerDragMimeData.h"

#include "model/themepacks/ThemePack.h"
#include "view/dragdrop/ApplicationMime.h"

StickerDragMimeData::StickerDragMimeData(const QString& imageId, ThemePack* themePack)
    : mImageId(imageId)
    , mThemePack(themePack)
{
}

StickerDragMimeData::~StickerDragMimeData() = default;

QStringList StickerDragMimeData::formats() const
{
    return {ApplicationMime::dragStickerMimeType()};
}

ThemePack* StickerDragMimeData::themePack() const
{
    return mThemePack;
}
