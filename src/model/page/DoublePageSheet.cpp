/*
 * Answers the layout questions for a sheet of two facing pages: captions, background and PDF
 * rectangles, magnet areas and the graphics object. Nearly everything is computed afresh from the
 * inherited size() and cropBox(), with half the width as the fold, so no geometry is stored here.
 * Captions also depend on the sheet type and on where the sheet stands in its project.
 */
#include "model/page/DoublePageSheet.h"

#include "edit/MagnetDefinition.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "view/sheets/DoublePageSheetGraphics.h"

DoublePageSheet::DoublePageSheet(QObject* parent)
    : Sheet(parent)
{
}

DoublePageSheet::~DoublePageSheet() = default;

int DoublePageSheet::pageCount() const
{
    return 2;
}

bool DoublePageSheet::isFoldedCard() const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    return product && product->productType() == Product::CardFolded;
}

QMap<DataTypes::Location, QString> DoublePageSheet::pageDescriptions() const
{
    const Project* owner = project();
    if (!owner)
        return {};
    if (isFoldedCard()) {
        if (type() == FirstAndLast)
            return {{DataTypes::LocationLeft, tr("Card back")}, {DataTypes::LocationRight, tr("Card front")}};
        return {{DataTypes::LocationSheet, tr("Card Inlay")}};
    }
    if (type() == FirstAndLast)
        return {{DataTypes::LocationLeft, tr("Cover back")}, {DataTypes::LocationRight, tr("Cover front")}};

    // Pages are numbered from the first visible inner page: covers count none, end leaves one.
    const QList<Sheet*> sheets = owner->sheets();
    // The list holds non-const pointers, hence the cast; indexOf only compares the address.
    const int index = sheets.indexOf(const_cast<DoublePageSheet*>(this));
    // An index of 0 and the -1 of a sheet not in the list both give 1. With 3 pages counted before
    // this sheet, first is 4, and an ordinary sheet shows Page 4 and Page 5.
    const int first = 1 + (index > 0 ? Project::pageCount(sheets.mid(0, index)) : 0);
    switch (type()) {
    case FirstPage:
        return {{DataTypes::LocationLeft, tr("Bookendpaper")}, {DataTypes::LocationRight, tr("Page %1").arg(first)}};
    case LastPage:
        return {{DataTypes::LocationLeft, tr("Page %1").arg(first)}, {DataTypes::LocationRight, tr("Bookendpaper")}};
    default:
        return {{DataTypes::LocationLeft, tr("Page %1").arg(first)},
                {DataTypes::LocationRight, tr("Page %1").arg(first + 1)}};
    }
}

QRectF DoublePageSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    const double width = size().width();
    const double height = size().height();
    switch (position) {
    case DataTypes::FullPage:
        return QRectF(0.0, 0.0, width, height);
    case DataTypes::LeftPage:
        return QRectF(0.0, 0.0, width / 2.0, height);
    case DataTypes::RightPage:
        return QRectF(width / 2.0, 0.0, width / 2.0, height);
    // The spine has no area of its own on this sheet, so it ends in the null rectangle below.
    case DataTypes::Spine:
        break;
    }
    return QRectF();
}

QSizeF DoublePageSheet::pdfPageSize() const
{
    // With a sheet 426 wide and a crop box 420 wide, this gives 426 - 210 = 216: a page of 210
    // plus a bleed of 3 on either side.
    return QSizeF(size().width() - cropBox().width() / 2.0, size().height());
}

QRectF DoublePageSheet::pdfPageRect(int page) const
{
    const QSizeF pageSize = pdfPageSize();
    if (page <= 0)
        return QRectF(QPointF(0.0, 0.0), pageSize);
    // Aligned to the right edge of the sheet: in the same example x is 426 - 216 = 210, which is 3
    // before the fold at 213.
    return QRectF(QPointF(size().width() - pageSize.width(), 0.0), pageSize);
}

bool DoublePageSheet::canChangeThemePack(int type) const
{
    return true;
}

QHash<int, QRectF> DoublePageSheet::magneticGridsBoundingRects() const
{
    const QRectF crop = cropBox();
    const double half = size().width() / 2.0;
    // Both areas have the width from the left crop edge to the fold, so the right one ends at the
    // crop edge only while the bleed is equal on both sides.
    return {{0, QRectF(crop.left(), crop.top(), half - crop.left(), crop.height())},
            {1, QRectF(half, crop.top(), half - crop.left(), crop.height())}};
}

QList<QRectF> DoublePageSheet::magneticGridAdditionalSheetRects() const
{
    const double half = size().width() / 2.0;
    return {QRectF(0.0, 0.0, half, size().height()), QRectF(half, 0.0, half, size().height())};
}

SheetGraphics* DoublePageSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new DoublePageSheetGraphics(this, scene, nullptr), scene);
}

void DoublePageSheet::setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const
{
    Sheet::setupMagnetDefinitionAddAdditionalSheetLines(definition);
    if (!definition)
        return;
    const double w = size().width();
    // A quarter and three quarters of the width are the middles of the two pages: 106.5 and 319.5
    // on a sheet 426 wide.
    definition->addLine(w / 4.0, 0.0, size().height(), 1);
    definition->addLine(3.0 * w / 4.0, 0.0, size().height(), 1);
}
