#pragma once

#include <QCursor>

// The program's own cursors, made once from the embedded pictures.
class ApplicationCursor
{
public:
    // Over an image box whose picture can be dragged, in the overview.
    static QCursor cursorOverviewMoveImage();

private:
    static QCursor cursorFromFile(const QString& path, int hotX, int hotY);
};
