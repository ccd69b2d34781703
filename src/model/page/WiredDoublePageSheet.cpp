/*
 * A double page whose view depends on the project's product: a wired product gets the wired view,
 * and everything else, including a sheet without project or product, gets the booklet view. Either
 * view passes through withLayerGraphics before it is returned.
 */
#include "model/page/WiredDoublePageSheet.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "view/sheets/BookletDoublePageSheetGraphics.h"
#include "view/sheets/WiredDoublePageSheetGraphics.h"

WiredDoublePageSheet::WiredDoublePageSheet(QObject* parent)
    : DoublePageSheet(parent)
{
}

WiredDoublePageSheet::~WiredDoublePageSheet() = default;

SheetGraphics* WiredDoublePageSheet::createSheetGraphics(GraphicsScene* scene)
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (product && product->productType() == Product::Wired)
        return withLayerGraphics(new WiredDoublePageSheetGraphics(this, scene, nullptr), scene);
    return withLayerGraphics(new BookletDoublePageSheetGraphics(this, scene, nullptr), scene);
}

bool WiredDoublePageSheet::canChangeThemePack(int type) const
{
    // A folded card refuses every type; other sheets accept them all.
    return !isFoldedCard();
}
