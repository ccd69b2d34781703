#pragma once

#include "view/sheets/DoublePageSheetGraphics.h"

class BookEndLeafSheet;

// The view of an end leaf: only its printable page; the half glued to the cover shows the
// end-leaf colour.
class BookEndLeafSheetGraphics : public DoublePageSheetGraphics
{
    Q_OBJECT

public:
    BookEndLeafSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~BookEndLeafSheetGraphics() override;

    QPainterPath shape() const override;
    void paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    BookEndLeafSheet* bookEndLeafSheet() const;
    // The glued half, short of the fold by the bleed while the bleed shows.
    QRectF gluedRect() const;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;
};
