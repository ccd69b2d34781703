#pragma once

#include <QCursor>

class QString;

// The program's own cursors, each made once from the embedded pictures.
class ApplicationCursor
{
public:
    // Over an image box whose picture can be dragged, in the overview.
    static QCursor cursorOverviewMoveImage();
    // Over a sheet of the overview that can be dragged.
    static QCursor cursorOverviewMoveSheet();
    // Over the rotation handle of a selection.
    static QCursor cursorItemRotate();

private:
    // Builds the cached cursor while it is still the plain arrow (its picture not loaded yet).
    // A negative hot spot takes the picture's centre.
    static QCursor cached(QCursor& cursor, const QString& path, int hotX, int hotY);
};
