#include "view/actors/RectPointPicker.h"

#include "model/page/Item.h"
#include "view/items/ItemGraphics.h"

#include <QCoreApplication>
#include <QCursor>

RectPointPicker::RectPointPicker(unsigned pointId, ItemGraphics* itemView, QGraphicsItem* parent)
    : Picker(itemView, parent)
    , mPointId(pointId)
{
    setToolTip(QCoreApplication::translate("QObject", "adjust box size"));
}

Qt::CursorShape RectPointPicker::cursorShapeFor(unsigned pointId, double rotation)
{
    static const unsigned clockwise[] = {3, 18, 6, 20, 12, 24, 9, 17};
    int direction = 0;
    for (int i = 0; i < 8; ++i) {
        if (clockwise[i] == pointId)
            direction = i;
    }
    const int degrees = int(rotation) % 360;
    const int index = ((direction + degrees / 45) % 8 + 8) % 8;
    static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeHorCursor};
    return shapes[index % 4];
}

bool RectPointPicker::overwriteHoverCursor(QCursor& cursor)
{
    const ItemGraphics* view = itemGraphics();
    const Item* item = view ? view->item() : nullptr;
    cursor = QCursor(cursorShapeFor(mPointId, item ? item->rotation() : 0.0));
    return true;
}
