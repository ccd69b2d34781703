#include "view/actors/ReferenceLineGraphics.h"

#include "view/sheets/SheetGraphics.h"

QPointF ReferenceLineGraphics::calculateScenePos(double pos, bool horizontal, SheetGraphics* sheetView)
{
    if (!sheetView)
        return QPointF(-1.0, -1.0);
    QPointF point = sheetView->boundingRect().center();
    if (horizontal)
        point.setY(pos);
    else
        point.setX(pos);
    return sheetView->mapToScene(point);
}
