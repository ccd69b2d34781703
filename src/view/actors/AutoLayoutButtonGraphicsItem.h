#pragma once

#include "app/DataTypes.h"
#include "view/actors/HoverGraphics.h"

#include <QGraphicsObject>
#include <QPointer>

class PreviewSheetGraphics;
class Sheet;

// The automatic-layout row of one side of a sheet. In this form it only holds its place.
class AutoLayoutButtonGraphicsItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    AutoLayoutButtonGraphicsItem(PreviewSheetGraphics* preview, DataTypes::Location side);
    ~AutoLayoutButtonGraphicsItem() override;

    DataTypes::Location side() const { return mSide; }
    Sheet* sheet() const;
    // Re-places the row at its side of the owner.
    void updatePosition();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPointer<Sheet> mSheet;
    PreviewSheetGraphics* mPreview = nullptr;
    DataTypes::Location mSide = DataTypes::LocationSheet;
    double mIconSize = 24.0;
};
