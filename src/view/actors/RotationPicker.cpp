/*
 * Builds the rotation handle, which differs from the base handle by its tooltip and by an outline
 * in the selection colour.
 */
#include "view/actors/RotationPicker.h"

#include "app/UserDefault.h"

#include <QCoreApplication>

RotationPicker::RotationPicker(ItemGraphics* itemView, QGraphicsItem* parent)
    : Picker(itemView, parent)
{
    setToolTip(QCoreApplication::translate("QObject", "rotate box"));
}

QBrush RotationPicker::brush() const
{
    return QBrush(UserDefault::selectionColor());
}
