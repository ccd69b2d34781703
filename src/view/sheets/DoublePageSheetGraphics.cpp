/*
 * Paints two facing pages with a binding shadow and a fold line. The constructor prepares one
 * gradient for each page, and paintLookAndFeel() fills the page halves with them unless the
 * product opens flat. The fold line follows, and the base class paints last, so its output lies on
 * top. isProjectAttributeChange() is a filter that subclasses can use when they observe the
 * project.
 */
#include "view/sheets/DoublePageSheetGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/DoublePageSheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "view/scene/GraphicsScene.h"

#include <QPainter>
#include <QPixmap>

DoublePageSheetGraphics::DoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent)
    : SheetGraphics(sheet, scene, parent)
{
    // The print file shows the pages as they are printed, without the shadow.
    if (!sheet || (scene && scene->paintContextType() == PaintContextPrintPdf))
        return;
    const QImage mask = cachedPixmapFromFile(QStringLiteral(":/images/page_gradient.png")).toImage();
    if (mask.isNull())
        return;
    // Each gradient runs level from its page's outer edge to the fold: with a crop from 3 to 403
    // the left one goes from 3 to 203, the right one from 403 to 203. They are worked out here
    // once, in sheet coordinates, and painting reuses them.
    const QRectF crop = sheet->cropBox();
    const QPointF fold(crop.x() + crop.width() / 2.0, crop.y());
    mLeftPageGradient = getGradientFromImage(crop.topLeft(), fold, mask, 1);
    mRightPageGradient = getGradientFromImage(crop.topRight(), fold, mask, 1);
}

DoublePageSheetGraphics::~DoublePageSheetGraphics() = default;

DoublePageSheet* DoublePageSheetGraphics::doublePageSheet() const
{
    return qobject_cast<DoublePageSheet*>(sheet());
}

// A product type not listed here counts as bound and gets the shadow, so a new lay-flat type has
// to be added.
bool DoublePageSheetGraphics::opensFlat(Product::ProductType type)
{
    switch (type) {
    case Product::RealPhoto:
    case Product::CardFolded:
    case Product::RealPhotoPlus:
    case Product::FlatBook:
    case Product::FlatBookPlus:
    case Product::SignatureFlat:
    case Product::CubeFlat:
        return true;
    default:
        return false;
    }
}

// Only picks the wording. Types outside the first group all get the second text, whether or not
// their first page can be printed.
QString DoublePageSheetGraphics::firstPageHint() const
{
    const Product::ProductType type = productType();
    if (type == Product::FlatBook || type == Product::FlatBookPlus || type == Product::SignatureFlat)
        return tr("Start your design on this page.\nWith the Velmora and Velmora Plus photobooks you can print on "
                  "the first page.");
    return tr("Start your design on this page.\nWith the Quillane and Quillane Plus photobooks you can print on "
              "the first page.");
}

void DoublePageSheetGraphics::paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                               QWidget* widget)
{
    const Sheet* page = sheet();
    if (!painter || !page)
        return;
    const QRectF crop = page->cropBox();
    const double half = crop.width() / 2.0;
    // A gradient without a picture to build it from was never given its end points.
    const bool built = mLeftPageGradient.start() != mLeftPageGradient.finalStop();
    if (built && !opensFlat(productType())) {
        painter->fillRect(QRectF(crop.x(), crop.y(), half, crop.height()), QBrush(mLeftPageGradient));
        painter->fillRect(QRectF(crop.x() + half, crop.y(), half, crop.height()), QBrush(mRightPageGradient));
    }
    painter->save();
    painter->setPen(ApplicationDefault::cropBoxBleedPen());
    // Drawn after the shadow so that the fold stays visible over it, on products that open flat
    // too.
    painter->drawLine(QPointF(crop.x() + half, crop.y()), QPointF(crop.x() + half, crop.y() + crop.height()));
    painter->restore();
    SheetGraphics::paintLookAndFeel(painter, option, widget);
}

// The value is unpacked only after the observer and the key match, so changes of other properties
// never reach the conversion. Without a sheet or project the answer is false.
bool DoublePageSheetGraphics::isProjectAttributeChange(PropertyObserver* observer, PropertyKeyType key,
                                                       const QVariant& newValue, const char* kind) const
{
    const Sheet* page = sheet();
    const Project* project = page ? page->project() : nullptr;
    return project && observer == project && key == PropertyKeys::attribute
           && newValue.value<AttributeValue>().kind() == kind;
}
