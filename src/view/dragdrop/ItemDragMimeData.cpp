/*
 * Lists the dragged entries as plain pointers, so an entry must stay alive while this data is
 * read.
 */
#include "view/dragdrop/ItemDragMimeData.h"

#include "view/dragdrop/ApplicationMime.h"

ItemDragMimeData::ItemDragMimeData(const QList<ItemClipBoardItem*>& entries)
    : mEntries(entries)
{
}

ItemDragMimeData::~ItemDragMimeData() = default;

QStringList ItemDragMimeData::formats() const
{
    return {ApplicationMime::dragItemMimeType()};
}
