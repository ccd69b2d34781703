#include "view/scene/PreviewSheetThumbGraphics.h"

#include "model/page/Sheet.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"

#include <QPen>
#include <QtMath>

namespace {
constexpr double kInset = 4.0;
}

PreviewSheetThumbGraphics::PreviewSheetThumbGraphics(PreviewSheetGraphics* preview)
    : QGraphicsRectItem(preview)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
    setFlag(QGraphicsItem::ItemStacksBehindParent, true);
    // The rectangle is the thumbnail itself, without half a pen around it.
    setPen(QPen(Qt::NoPen));
}

PreviewSheetThumbGraphics::~PreviewSheetThumbGraphics() = default;

void PreviewSheetThumbGraphics::adjustGeometry(const QRectF& rect, PreviewSheetGraphics* preview)
{
    GraphicsScene* owner = preview ? preview->graphicsScene() : nullptr;
    Sheet* sheet = preview ? preview->sheet() : nullptr;
    if (!scene() || !owner || !sheet)
        return;
    const QRectF inner = rect.adjusted(kInset, kInset, -kInset, -kInset);
    const QRectF crop = sheet->cropBox();
    if (!(crop.width() > 0.0) || !(crop.height() > 0.0) || inner.isEmpty())
        return;
    const QSizeF fitted = crop.size().scaled(inner.size(), Qt::KeepAspectRatio);
    const QRectF thumb(inner.x() + (inner.width() - fitted.width()) / 2.0, inner.bottom() - fitted.height(),
                       fitted.width(), fitted.height());
    const double factor = fitted.width() / crop.width();
    if (SheetOrbit* orbit = owner->orbit(sheet)) {
        if (orbit->parentItem() != this)
            orbit->setParentItem(this);
        orbit->setPos(thumb.topLeft() - factor * crop.topLeft());
        if (!qFuzzyCompare(orbit->scale(), factor))
            orbit->setScale(factor);
    }
    setRect(thumb);
}
