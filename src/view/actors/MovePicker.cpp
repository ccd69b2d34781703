/*
 * Sets up a RectPointPicker for the centre point with a translated tool tip.
 */
#include "view/actors/MovePicker.h"

#include <QCoreApplication>

MovePicker::MovePicker(ItemGraphics* itemView, QGraphicsItem* parent)
    : RectPointPicker(RectExtended::Center, itemView, parent)
{
    setToolTip(QCoreApplication::translate("QObject", "move box"));
}
