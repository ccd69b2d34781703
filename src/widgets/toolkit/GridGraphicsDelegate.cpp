/*
 * Fallbacks for a host that overrides none of them: cells get an empty caption, and drags and
 * drops are ignored, a null event being skipped.
 */
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QGraphicsSceneDragDropEvent>

QString GridGraphicsDelegate::gridCaptionForIndex(int index) const
{
    (void)index;
    return QString();
}

void GridGraphicsDelegate::gridDidDrag(QGraphicsSceneDragDropEvent *event, int target)
{
    (void)target;
    if (event)
        event->ignore();
}

void GridGraphicsDelegate::gridDidDrop(QGraphicsSceneDragDropEvent *event, int target)
{
    (void)target;
    if (event)
        event->ignore();
}
