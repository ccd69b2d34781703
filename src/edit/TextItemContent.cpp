/*
 * Copies the box's HTML; a null item gives an empty string.
 */
#include "edit/TextItemContent.h"

#include "model/page/TextItem.h"

TextItemContent::TextItemContent(const TextItem* item)
    : mHtml(item && item->hasContent() ? item->htmlString() : QString())
{
}
