#pragma once

#include <QGraphicsPathItem>
#include <QPointF>

class SheetGraphics;

// The view of one guide line of the current sheet.
class ReferenceLineGraphics : public QGraphicsPathItem
{
public:
    // Where a line at pos (sheet coordinates) of the given orientation crosses the middle of
    // the sheet view, in scene coordinates; (-1, -1) without a sheet view.
    static QPointF calculateScenePos(double pos, bool horizontal, SheetGraphics* sheetView);
};
