#pragma once

#include "model/page/DoublePageSheet.h"

// The first or last inner sheet of a book: only one page is visible and printed (the right one
// of a first page, else the left one); the other half is glued to the cover.
class BookEndLeafSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    explicit BookEndLeafSheet(QObject* parent = nullptr);
    ~BookEndLeafSheet() override;

    int pageCount() const override;
    // The pages with the bleed on both sides; the full page is the visible one.
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    // Always the visible page, whatever page is asked for.
    QRectF pdfPageRect(int page) const override;
    QRectF paintBoundingRect() const override;
    // User coordinates start at the trimmed top-left corner of the visible page.
    QPointF itemUserCoordinateOffset() const override;
    QRectF itemExtentBox() const override;
    bool canChangeThemePack(int type) const override;
    QHash<int, QRectF> magneticGridsBoundingRects() const override;
    QList<QRectF> magneticGridAdditionalSheetRects() const override;
    void setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

    // The visible page less its bleed on every side.
    QRectF paintCropBox() const;

private:
    QRectF visiblePage() const { return backgroundRect(DataTypes::FullPage); }
};
