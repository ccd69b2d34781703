/*
 * Returns the fixed strings under which copied and dragged content is stored and looked up. Names
 * with "copy." belong to the clipboard, names with "drag." to a running drag, and the grid's
 * sorting has one outside both groups. Writer and reader share nothing but these strings, so both
 * sides have to call the same method.
 */
#include "view/dragdrop/ApplicationMime.h"

QString ApplicationMime::clipboardItemMimeType()
{
    return QStringLiteral("application/tessaravond.copy.item");
}

QString ApplicationMime::clipboardImageRawMimeType()
{
    return QStringLiteral("application/tessaravond.copy.imageData");
}

QString ApplicationMime::clipboardItemScreenshotType()
{
    return QStringLiteral("application/tessaravond.copy.itemScreenshot");
}

QString ApplicationMime::clipboardSheetMimeType()
{
    return QStringLiteral("application/tessaravond.copy.sheet");
}

QString ApplicationMime::clipboardClipDataMimeType()
{
    // ClipboardData::mimeType() spells out the same string. If one of the two changes alone, a
    // summary written under one name is not found under the other.
    return QStringLiteral("application/tessaravond.copy.clipData");
}

QString ApplicationMime::clipboardApplicationHtmlDataMimeType()
{
    return QStringLiteral("application/tessaravond.copy.applicationHtml");
}

QString ApplicationMime::dragSheetMimeType()
{
    return QStringLiteral("application/tessaravond.drag.sheet");
}

QString ApplicationMime::dragItemMimeType()
{
    return QStringLiteral("application/tessaravond.drag.item");
}

QString ApplicationMime::dragImageDataMimeType()
{
    return QStringLiteral("application/tessaravond.drag.imageData");
}

QString ApplicationMime::dragImageItemContentMimeType()
{
    return QStringLiteral("application/tessaravond.drag.imageItemContent");
}

QString ApplicationMime::dragReferenceLineMimeType()
{
    return QStringLiteral("application/tessaravond.drag.referenceLine");
}

QString ApplicationMime::dragBackgroundMimeType()
{
    return QStringLiteral("application/tessaravond.drag.background");
}

QString ApplicationMime::dragStickerMimeType()
{
    return QStringLiteral("application/tessaravond.drag.sticker");
}

QString ApplicationMime::gridSortMimeType()
{
    return QStringLiteral("application/tessaravond.gridSort");
}
