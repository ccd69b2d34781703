/*
 * A double-page sheet of which only one half is used: the right one when the type is FirstPage,
 * otherwise the left one. The overrides narrow the geometry for backgrounds, PDF output, painting,
 * item coordinates and magnet lines to that half, mostly by way of visiblePage.
 */
#include "model/page/BookEndLeafSheet.h"

#include "edit/MagnetDefinition.h"
#include "view/sheets/BookEndLeafSheetGraphics.h"

BookEndLeafSheet::BookEndLeafSheet(QObject* parent)
    : DoublePageSheet(parent)
{
}

BookEndLeafSheet::~BookEndLeafSheet() = default;

// Goes past DoublePageSheet on purpose to the count of the plain Sheet.
int BookEndLeafSheet::pageCount() const
{
    return Sheet::pageCount();
}

QRectF BookEndLeafSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    const double half = size().width() / 2.0;
    const double bleed = cropBox().left();
    // Each half reaches past the middle by the bleed. With a width of 400 and a bleed of 3, left
    // covers x 0 to 203 and right 197 to 400.
    const QRectF left(0.0, 0.0, half + bleed, size().height());
    const QRectF right(half - bleed, 0.0, half + bleed, size().height());
    switch (position) {
    case DataTypes::LeftPage:
    case DataTypes::Spine:
        return left;
    case DataTypes::RightPage:
        return right;
    case DataTypes::FullPage:
        break;
    }
    // The full page means the usable half.
    return type() == FirstPage ? right : left;
}

// The requested page is ignored; the sheet's type alone selects the half.
QRectF BookEndLeafSheet::pdfPageRect(int page) const
{
    return DoublePageSheet::pdfPageRect(type() == FirstPage ? 1 : 0);
}

QRectF BookEndLeafSheet::paintBoundingRect() const
{
    return visiblePage();
}

QPointF BookEndLeafSheet::itemUserCoordinateOffset() const
{
    const QRectF page = visiblePage();
    // Negated, so adding it to a sheet position gives one relative to the trimmed page: a visible
    // page at x 200 with a crop of 3 gives -203.
    return -QPointF(cropBox().left() + page.left(), cropBox().top() + page.top());
}

QRectF BookEndLeafSheet::itemExtentBox() const
{
    return visiblePage().adjusted(-30.0, -30.0, 30.0, 30.0);
}

bool BookEndLeafSheet::canChangeThemePack(int type) const
{
    // The parameter hides the method of the same name, hence this->.
    return (this->type() == FirstPage && type == 4) || (this->type() == LastPage && type == 2);
}

QHash<int, QRectF> BookEndLeafSheet::magneticGridsBoundingRects() const
{
    // The key is the same half index that pdfPageRect uses: 1 for the right, 0 for the left.
    return {{type() == FirstPage ? 1 : 0, paintCropBox()}};
}

QList<QRectF> BookEndLeafSheet::magneticGridAdditionalSheetRects() const
{
    return {visiblePage()};
}

SheetGraphics* BookEndLeafSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new BookEndLeafSheetGraphics(this, scene, nullptr), scene);
}

QRectF BookEndLeafSheet::paintCropBox() const
{
    // Each side loses its own bleed, so unequal bleeds still give the trimmed page.
    const QRectF page = visiblePage();
    const QRectF crop = cropBox();
    return QRectF(page.left() + crop.left(), page.top() + crop.top(), page.width() - 2.0 * crop.left(),
                  page.height() - 2.0 * crop.top());
}

void BookEndLeafSheet::setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const
{
    // Only the visible page's edges and centre; the glued half has none.
    if (!definition)
        return;
    const double w = size().width();
    const double h = size().height();
    // With a width of 400 the vertical lines stand at 200, 300 and 400 on a FirstPage, otherwise
    // at 0, 100 and 200.
    const double off = type() == FirstPage ? w / 2.0 : 0.0;
    for (double x : {off, off + w / 4.0, off + w / 2.0})
        definition->addLine(x, 0.0, h, 1);
    for (double y : {0.0, h / 2.0, h})
        definition->addLine(y, 0.0, w, 2);
}
