#pragma once

#include "app/DataTypes.h"
#include "view/actors/HoverableGraphicsPathItem.h"

class PreviewSheetGraphics;

// The "+" in a preview's gap: inserts a sheet before (left) or after (right) the preview's sheet.
class AddPageGraphicsPathItem : public HoverableGraphicsPathItem
{
public:
    AddPageGraphicsPathItem(PreviewSheetGraphics* preview, DataTypes::Location location);
    ~AddPageGraphicsPathItem() override;

    DataTypes::Location location() const { return mLocation; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    PreviewSheetGraphics* mPreview = nullptr;
    DataTypes::Location mLocation = DataTypes::LocationLeft;
};
