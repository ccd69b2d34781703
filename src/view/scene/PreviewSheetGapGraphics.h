#pragma once

#include "app/DataTypes.h"
#include "view/actors/HoverGraphics.h"

#include <QGraphicsRectItem>

class AddPageGraphicsPathItem;
class PreviewSheetGraphics;

// The invisible strip beside a preview that offers an add-sheet button while hovered.
class PreviewSheetGapGraphics : public QGraphicsRectItem, public HoverGraphics
{
public:
    PreviewSheetGapGraphics(PreviewSheetGraphics* preview, DataTypes::Location location);
    ~PreviewSheetGapGraphics() override;

    void adjustGeometry(const QRectF& rect);
    // Made when first offered or asked for: most gaps are never hovered.
    AddPageGraphicsPathItem* addButton();
    DataTypes::Location location() const { return mLocation; }

    void setHovering(bool hovering, bool* changed) override;
    bool overwriteHoverCursor(QCursor& cursor) override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void placeButton();

    PreviewSheetGraphics* mPreview = nullptr;
    DataTypes::Location mLocation = DataTypes::LocationLeft;
    AddPageGraphicsPathItem* mButton = nullptr;
    bool mLaidOut = false;
};
