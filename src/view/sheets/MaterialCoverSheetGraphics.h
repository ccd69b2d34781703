#pragma once

#include "view/sheets/CoverSheetGraphics.h"

class MaterialCoverSheet;

// The view of a material cover. On screen it looks like any cover; the print file gets the
// production drawing instead of a picture: outline, centre marks, the chosen material, end
// leaf and embossing colour, and each embossed text's box with its font.
class MaterialCoverSheetGraphics : public CoverSheetGraphics
{
    Q_OBJECT

public:
    MaterialCoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~MaterialCoverSheetGraphics() override;

    void paintBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    MaterialCoverSheet* materialCoverSheet() const;
    // The caption of the production drawing.
    QString productionCaption() const;

private:
    void paintEmbossingLabels(QPainter* painter) const;
};
