#include "view/scene/PreviewSheetThumbGraphics.h"

#include "model/page/Sheet.h"
#include "view/actors/AnimationActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/SheetOrbit.h"

#include <QPen>
#include <QtMath>

#include <utility>

namespace {
constexpr double kInset = 4.0;
}

PreviewSheetThumbGraphics::PreviewSheetThumbGraphics(PreviewSheetGraphics* preview)
    : QGraphicsRectItem(preview)
{
    // Both at once: each flag change is a round of change notifications, for every preview.
    setFlags(flags() | QGraphicsItem::ItemHasNoContents | QGraphicsItem::ItemStacksBehindParent);
    // The rectangle is the thumbnail itself, without half a pen around it.
    setPen(QPen(Qt::NoPen));
}

PreviewSheetThumbGraphics::~PreviewSheetThumbGraphics() = default;

void PreviewSheetThumbGraphics::adjustGeometry(const QRectF& rect, PreviewSheetGraphics* preview, bool makeOrbit)
{
    mArea = rect;
    mLaidOut = true;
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
    // A sheet view costs its sheet's whole item tree: the previews out of view wait for theirs.
    SheetOrbit* orbit = std::as_const(*owner).orbit(sheet);
    if (!orbit && makeOrbit) {
        orbit = owner->orbit(sheet);
        // It stands for one the first layout would have made, which the animation changes since
        // then left with its snapshot actor hidden.
        const auto* overview = dynamic_cast<const OverviewDisplayGraphics*>(preview->parentItem());
        if (overview && overview->animationChangedSinceFirstLayout() && orbit && orbit->animationActor())
            orbit->animationActor()->hide();
    }
    if (orbit) {
        if (orbit->parentItem() != this)
            orbit->setParentItem(this);
        orbit->setPos(thumb.topLeft() - factor * crop.topLeft());
        if (!qFuzzyCompare(orbit->scale(), factor))
            orbit->setScale(factor);
    }
    setRect(thumb);
}

void PreviewSheetThumbGraphics::ensureOrbit(PreviewSheetGraphics* preview)
{
    const GraphicsScene* owner = preview ? preview->graphicsScene() : nullptr;
    if (!mLaidOut || !owner)
        return;
    // One shown elsewhere stays there until the next layout, as it would without this call.
    const SheetOrbit* existing = owner->orbit(preview->sheet());
    if (existing && existing->scene())
        return;
    adjustGeometry(mArea, preview, true);
}
