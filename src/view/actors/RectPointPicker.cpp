/*
 * Builds a resize handle that remembers which point of the box it stands for and carries a
 * translated tooltip.
 */
#include "view/actors/RectPointPicker.h"

#include <QCoreApplication>

RectPointPicker::RectPointPicker(unsigned pointId, ItemGraphics* itemView, QGraphicsItem* parent)
    : Picker(itemView, parent)
    , mPointId(pointId)
{
    setToolTip(QCoreApplication::translate("QObject", "adjust box size"));
}
