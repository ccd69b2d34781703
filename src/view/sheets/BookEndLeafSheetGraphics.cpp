/*
 * Fills the glued half of an end-leaf spread with the project's end-leaf colour and, depending on
 * the context, adds a hatch, the bleed ring and a text. gluedRect gives the area that
 * paintCropBoxBleed works on, and both follow the same bleed switch as shape. The colour is read
 * from the project at each paint, so a change of the attribute needs no more than a repaint.
 */
#include "view/sheets/BookEndLeafSheetGraphics.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

#include <QPainter>
#include <QPainterPath>

BookEndLeafSheetGraphics::BookEndLeafSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : DoublePageSheetGraphics(sheet, scene, parent)
{
}

BookEndLeafSheetGraphics::~BookEndLeafSheetGraphics() = default;

BookEndLeafSheet* BookEndLeafSheetGraphics::bookEndLeafSheet() const
{
    // Null for a missing sheet or one of another class; the callers here check for it.
    return qobject_cast<BookEndLeafSheet*>(sheet());
}

QPainterPath BookEndLeafSheetGraphics::shape() const
{
    const BookEndLeafSheet* leaf = bookEndLeafSheet();
    if (!leaf)
        return SheetGraphics::shape();
    const GraphicsScene* scene = graphicsScene();
    // Printing to PDF takes the bleed into the shape even when the bleed is not being painted.
    const bool withBleed = shouldPaintCropBoxBleed() || (scene && scene->paintContextType() == PaintContextPrintPdf);
    QPainterPath path;
    path.addRect(withBleed ? leaf->paintBoundingRect() : leaf->paintCropBox());
    return path;
}

// The last page is glued on its right half, other types on their left. Take a sheet 400 wide with
// a crop box from 3 to 397: without bleed the first leaf gives 3 to 200 and the last 200 to 397,
// so both meet the fold at 200.
QRectF BookEndLeafSheetGraphics::gluedRect() const
{
    const Sheet* leaf = sheet();
    if (!leaf)
        return QRectF();
    const QRectF crop = leaf->cropBox();
    const double sheetHalf = leaf->size().width() / 2.0;
    const bool last = leaf->type() == Sheet::LastPage;
    double x = last ? sheetHalf : crop.x();
    double width = crop.width() / 2.0;
    // The crop box's x serves as the bleed width. In the same example the width shrinks from 197
    // to 194, giving 3 to 197 for the first leaf and 203 to 397 for the last; the outer edges stay
    // where they were.
    if (shouldPaintCropBoxBleed()) {
        width -= crop.x();
        if (last)
            x = crop.x() + sheetHalf;
    }
    return QRectF(x, crop.y(), width, crop.height());
}

void BookEndLeafSheetGraphics::paintCropBoxBleed(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                 QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const BookEndLeafSheet* leaf = bookEndLeafSheet();
    const GraphicsScene* scene = graphicsScene();
    if (!painter || !leaf || !scene)
        return;
    const PaintContextType context = scene->paintContextType();
    // In these two contexts the glued half gets nothing at all, not even its colour.
    if (context == PaintContextPrintPdf || context == PaintContextGrid)
        return;
    const Project* project = leaf->project();
    const QColor colour = project ? project->attribute(AttributeName::Endleaf).color() : QColor(Qt::white);
    const QRectF glued = gluedRect();

    painter->save();
    painter->setPen(Qt::NoPen);
    // The fill comes first because the hatch, the ring and the text are all drawn over it.
    painter->fillRect(glued, colour);
    if (isEditorOutsidePreview())
        paintUnprintableHatch(painter, glued);
    if (shouldPaintCropBoxBleed())
        paintBleedRing(painter, leaf->paintBoundingRect(), leaf->paintCropBox());
    // Without a choice of end leaf there is nothing the user could change: no text.
    const Product* product = project ? project->product() : nullptr;
    if (isEditorOutsidePreview() && product && product->attributeValues(AttributeName::Endleaf).size() > 1) {
        // The text is black on pure white and white on every other colour, however light.
        const bool white = colour.rgb() == QColor(Qt::white).rgb();
        paintUnprintableText(painter, glued, tr("Due production reasons this page can't be printed."),
                             white ? QColor(Qt::black) : QColor(Qt::white));
    }
    painter->restore();
}

void BookEndLeafSheetGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                   const QVariant& oldValue, const QVariant& newValue)
{
    DoublePageSheetGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    if (isProjectAttributeChange(observer, key, newValue, AttributeName::Endleaf))
        update();
}
