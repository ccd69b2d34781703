/*
 * Announces a single format name and carries the background's id and pack as live members, not as
 * bytes.
 */
#include "view/dragdrop/BackgroundDragMimeData.h"

#include "model/themepacks/ThemePack.h"
#include "view/dragdrop/ApplicationMime.h"

BackgroundDragMimeData::BackgroundDragMimeData(const QString& imageId, ThemePack* themePack)
    : mImageId(imageId)
    , mThemePack(themePack)
{
}

BackgroundDragMimeData::~BackgroundDragMimeData() = default;

QStringList BackgroundDragMimeData::formats() const
{
    return {ApplicationMime::dragBackgroundMimeType()};
}

ThemePack* BackgroundDragMimeData::themePack() const
{
    // Null once the pack has been deleted, even in the middle of a drag.
    return mThemePack;
}
