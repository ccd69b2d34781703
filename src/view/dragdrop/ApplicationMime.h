#pragma once

#include <QString>

// The names of the program's own clipboard and drag formats. Readers compare them exactly.
class ApplicationMime
{
public:
    static QString clipboardItemMimeType();
    static QString clipboardImageRawMimeType();
    static QString clipboardItemScreenshotType();
    static QString clipboardSheetMimeType();
    static QString clipboardClipDataMimeType();
    static QString clipboardApplicationHtmlDataMimeType();

    static QString dragSheetMimeType();
    static QString dragItemMimeType();
    // Also tested by name by drop targets outside the editor.
    static QString dragImageDataMimeType();
    static QString dragImageItemContentMimeType();
    static QString dragReferenceLineMimeType();
    static QString dragBackgroundMimeType();
    static QString dragStickerMimeType();

    // Reordering inside a thumbnail grid.
    static QString gridSortMimeType();
};
