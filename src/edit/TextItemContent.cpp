#include "edit/TextItemContent.h"

#include "model/TextItem.h"

TextItemContent::TextItemContent(const TextItem* item)
    : mHtml(item && item->hasContent() ? item->htmlString() : QString())
{
}
