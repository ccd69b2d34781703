#include "view/dragdrop/ApplicationCursor.h"

#include <QGuiApplication>
#include <QPixmap>

QCursor ApplicationCursor::cursorFromFile(const QString& path, int hotX, int hotY)
{
    // The "@2x" variant is picked by the loader on screens that need it.
    QPixmap pixmap(path);
    return pixmap.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pixmap, hotX, hotY);
}

QCursor ApplicationCursor::cursorOverviewMoveImage()
{
    static const QCursor cursor = cursorFromFile(QStringLiteral(":/images/cursor_overview_move_image.png"), 1, 2);
    return cursor;
}
