#pragma once

#include "model/page/Sheet.h"

// Two facing pages: left page, fold at the middle, right page, with the bleed on the outer edges.
class DoublePageSheet : public Sheet
{
    Q_OBJECT

public:
    explicit DoublePageSheet(QObject* parent = nullptr);
    ~DoublePageSheet() override;

    int pageCount() const override;
    QMap<DataTypes::Location, QString> pageDescriptions() const override;
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override;
    // One page with the bleed on both its sides.
    QSizeF pdfPageSize() const override;
    // Page 0 the left page, any later page the right one, whose left bleed reaches over the fold.
    QRectF pdfPageRect(int page) const override;
    bool canChangeThemePack(int type) const override;
    QHash<int, QRectF> magneticGridsBoundingRects() const override;
    QList<QRectF> magneticGridAdditionalSheetRects() const override;
    void setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const override;
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;

protected:
    bool isFoldedCard() const;
};
