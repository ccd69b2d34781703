#pragma once

#include "view/sheets/SheetGraphics.h"

#include <QList>
#include <QPointF>

class QGraphicsRectItem;

// The view of a calendar sheet; the kinds for covers and month pages share it. A wall calendar
// hangs on a hook with wire rings, whose hole is cut out of the sheet; a style calendar hangs on
// two perforation holes. Thumbnails reach up far enough to show the hook.
class CalendarSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CalendarSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CalendarSheetGraphics() override;

    QRectF boundingRectThumbnail() const override;
    QPainterPath shape() const override;
    void setParentForLookAndFeelActorItems(LookFeelActor* actor) override;
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Builds the hook and ring pictures for hookCount hooks spread evenly along the crop box's
    // top edge.
    void setup(int hookCount);

    QList<QPointF> hookPositions() const { return mHookPositions; }
    // The invisible holder of the hook and ring pictures; null without hooks.
    QGraphicsRectItem* hookContainer() const { return mHookContainer; }
    // Where the style calendar's two perforations lie; empty for other products.
    QList<QRectF> perforationRects() const;

private:
    QList<QPointF> mHookPositions;
    // Not a child of this view, so that the sheet's shape does not clip it; the scene and then
    // the look-and-feel actor own it.
    QGraphicsRectItem* mHookContainer = nullptr;
};
