/*
 * A single-page sheet shared by several wall picture products, which differ here only in the name
 * shown for the page. It adds one stored property to Sheet, the switched orientation, which init
 * applies to the measurements and the node methods load and save.
 */
#include "model/page/AcrylSheet.h"

#include "view/sheets/AcrylSheetGraphics.h"

AcrylSheet::AcrylSheet(QObject* parent)
    : Sheet(parent)
{
}

AcrylSheet::~AcrylSheet() = default;

// Takes the measurements in unswitched orientation. With the switch on, 300 x 200 is handed to the
// base as 200 x 300, with the crop box transposed to match.
void AcrylSheet::init(const QSizeF& size, const QRectF& cropBox, bool isOrientationSwitched)
{
    mIsOrientationSwitched = isOrientationSwitched;
    if (isOrientationSwitched)
        Sheet::init(Sheet::Acryl, size.transposed(), transposedRect(cropBox));
    else
        Sheet::init(Sheet::Acryl, size, cropBox);
}

void AcrylSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // Only the flag is read back; nothing is transposed here.
    mIsOrientationSwitched = loadBoolFromElement(element, QStringLiteral("isOrientationSwitched"));
}

void AcrylSheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Sheet::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("isOrientationSwitched"),
                         mIsOrientationSwitched ? QStringLiteral("1") : QStringLiteral("0"));
}

// Gives the product's name instead of a number; any type not listed counts as Acryl.
QString AcrylSheet::pageNumberString() const
{
    switch (productType()) {
    case Product::AluDibond:
        return tr("AluDibond");
    case Product::Forex:
        return tr("Forex");
    case Product::Gallery:
        return tr("Gallery");
    default:
        return tr("Acryl");
    }
}

QRectF AcrylSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    return singleBackgroundRect(position);
}

QRectF AcrylSheet::rectForNewItem() const
{
    return rectForNewItemCentred();
}

bool AcrylSheet::useCustomCascadePosition() const
{
    return true;
}

SheetGraphics* AcrylSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new AcrylSheetGraphics(this, scene, nullptr), scene);
}
