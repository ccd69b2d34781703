#include "model/page/PosterSheet.h"

#include "view/sheets/PosterSheetGraphics.h"

PosterSheet::PosterSheet(QObject* parent)
    : Sheet(parent)
{
}

PosterSheet::~PosterSheet() = default;

void PosterSheet::init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched)
{
    mIsOrientationSwitched = isOrientationSwitched;
    if (isOrientationSwitched)
        Sheet::init(Sheet::Poster, size.transposed(), transposedRect(cropBox));
    else
        Sheet::init(Sheet::Poster, size, cropBox);
}

void PosterSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    mIsOrientationSwitched = loadBoolFromElement(element, QStringLiteral("isOrientationSwitched"));
}

void PosterSheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Sheet::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("isOrientationSwitched"),
                         mIsOrientationSwitched ? QStringLiteral("1") : QStringLiteral("0"));
}

QString PosterSheet::pageNumberString() const
{
    // A sheet outside its project's list counts as a back side.
    const bool front = sheetIndex() == 0;
    switch (productType()) {
    case Product::Flyer:
        return tr("Page");
    case Product::Cup:
        return tr("Cup");
    case Product::AdventCalendar:
        return tr("Advent Calendar");
    case Product::PhotoCard:
        return front ? tr("photoCard Front Side") : tr("photoCard Back Side");
    case Product::SignatureFlat:
        return front ? tr("Signature Front Side") : tr("Signature Back Side");
    case Product::CubeFlat:
        return front ? tr("Cube Front Side") : tr("Cube Back Side");
    case Product::PhotoPrint:
    case Product::PhotoPrintWood:
    case Product::PhotoStrip:
        return QString::number(sheetIndex() + 1);
    default:
        return tr("Poster");
    }
}

QRectF PosterSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    return singleBackgroundRect(position);
}

QRectF PosterSheet::rectForNewItem() const
{
    return rectForNewItemCentred();
}

bool PosterSheet::useCustomCascadePosition() const
{
    return true;
}

SheetGraphics* PosterSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new PosterSheetGraphics(this, scene, nullptr), scene);
}

int PosterSheet::pageCount() const
{
    const Product::ProductType type = productType();
    return type == Product::SignatureFlat || type == Product::CubeFlat ? 0 : 1;
}

bool PosterSheet::needsToDrawBarcode() const
{
    switch (productType()) {
    case Product::PhotoCard:
        return sheetIndex() > 0 || Sheet::needsToDrawBarcode();
    case Product::SignatureFlat:
    case Product::CubeFlat:
        return type() == Sheet::BackCoverSheet;
    default:
        return Sheet::needsToDrawBarcode();
    }
}
