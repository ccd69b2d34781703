#pragma once

#include "view/sheets/SheetGraphics.h"

class CoverSheet;

// The view of a book cover: the hinge grooves beside the spine, the warning on the edge folded
// round the board, the coating's texture and the black unprintable half of one-sided covers.
class CoverSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CoverSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~CoverSheetGraphics() override;

    void paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    CoverSheet* coverSheet() const;
    // The right half that back and single covers cannot print; null for a full cover.
    QRectF unprintableRect() const;

private:
    void paintHingeGrooves(QPainter* painter, bool soft) const;
    void paintEdgeWarning(QPainter* painter, bool soft) const;
    void paintCoating(QPainter* painter) const;
};
