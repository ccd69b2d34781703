/*
 * Gives each cursor function a static of its own that cached() fills from an embedded picture;
 * callers get a copy of it.
 */
#include "view/dragdrop/ApplicationCursor.h"

#include "app/Utilities.h"

#include <QPixmap>
#include <QString>

QCursor ApplicationCursor::cached(QCursor& cursor, const QString& path, int hotX, int hotY)
{
    if (cursor.shape() == Qt::ArrowCursor) {
        // The loader prefers the "@2x" picture where high-resolution pixmaps are in use.
        const QPixmap pixmap = cachedPixmapFromFile(path);
        // A picture that did not load leaves the plain arrow in place. The shape test above then
        // lets the next call try again, while a loaded cursor is not built twice.
        if (!pixmap.isNull())
            cursor = QCursor(pixmap, hotX, hotY);
    }
    return cursor;
}

QCursor ApplicationCursor::cursorOverviewMoveImage()
{
    static QCursor cursor;
    return cached(cursor, QStringLiteral(":/images/cursor_overview_move_image.png"), 1, 2);
}

QCursor ApplicationCursor::cursorOverviewMoveSheet()
{
    static QCursor cursor;
    return cached(cursor, QStringLiteral(":/images/cursor_overview_move_page.png"), 1, 2);
}

QCursor ApplicationCursor::cursorItemRotate()
{
    static QCursor cursor;
    return cached(cursor, QStringLiteral(":/images/cursor_rotate.png"), -1, -1);
}
