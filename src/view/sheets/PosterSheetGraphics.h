#pragma once

#include "view/sheets/SheetGraphics.h"

class QPainterPath;

// The view of a poster or another single flat panel. The same sheet serves advent calendars,
// with their doors over it, folded flyers, with their fold lines, and photo cards.
class PosterSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    PosterSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~PosterSheetGraphics() override;

    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The maker's imprint; photo cards and the flat books printed on this sheet get the barcode.
    void paintBarcode(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setupBarcode() override;

    // Where the imprint's white box lies in the scene's paint context.
    QRectF imprintRect() const;
    // The imprint's text as an outline inside imprintRect(); empty without a web address.
    QPainterPath imprintPath() const;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void paintAdventDoors(QPainter* painter);
    void paintFoldLines(QPainter* painter);
    bool usesPrintImprint() const;
};
