/*
 * Paints one stored pixmap stretched to the item's bounds; a new pixmap triggers a repaint.
 */
#include "view/actors/AnimationActor.h"

#include <QPainter>

AnimationActor::AnimationActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetActor(sheetView, scene, parent)
{
}

AnimationActor::~AnimationActor() = default;

void AnimationActor::setPixmap(const QPixmap& pixmap)
{
    mPixmap = pixmap;
    update();
}

void AnimationActor::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || mPixmap.isNull())
        return;
    painter->save();
    // The whole pixmap fills the bounds, so its proportions follow the target, not the source.
    painter->drawPixmap(boundingRect(), mPixmap, QRectF(mPixmap.rect()));
    painter->restore();
}
