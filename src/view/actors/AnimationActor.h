#pragma once

#include "view/actors/SheetActor.h"

#include <QPixmap>

// Stands in for its sheet while the drawing view animates: a snapshot stretched over the sheet.
class AnimationActor : public SheetActor
{
    Q_OBJECT

public:
    AnimationActor(SheetGraphics* sheetView, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~AnimationActor() override;

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return mPixmap; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap mPixmap;
};
