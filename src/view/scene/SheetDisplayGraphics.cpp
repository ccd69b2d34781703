/*
 * Fits the current sheet into the viewport and takes over its orbit from wherever it hung before.
 * Each geometry pass computes the fitted size, swaps the orbit if the current sheet changed, then
 * places and scales it. The scene owns the orbits, so the pointer held here is only a reference.
 */
#include "view/scene/SheetDisplayGraphics.h"

#include "app/UserDefault.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/ControlActor.h"
#include "view/actors/SelectionActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"

#include <algorithm>

SheetDisplayGraphics::SheetDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

SheetDisplayGraphics::~SheetDisplayGraphics() = default;

void SheetDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
    GraphicsScene* scene = graphicsScene();
    Project* owner = project();
    Sheet* sheet = owner ? owner->currentSheet() : nullptr;
    // Written as a negated comparison so that a NaN size is refused too; the width divides further
    // down.
    if (!scene || !sheet || !(sheet->size().width() > 0.0) || !(sheet->size().height() > 0.0))
        return;
    const bool preview = UserDefault::instance()->_previewDrawingMode();
    QSizeF available(viewportSize.width() - 2.0 * kViewportInsetX, viewportSize.height() - 2.0 * kViewportInsetY);
    if (preview)
        available += QSizeF(50.0, 50.0);
    // A 1000x800 viewport leaves 900x700 outside the preview mode, so a 300x200 sheet becomes
    // 900x600 and gets scale 3. The 1x1 floor keeps the scale positive in a tiny viewport.
    QSizeF displayed = sheet->size().scaled(available.expandedTo(QSizeF(1.0, 1.0)), Qt::KeepAspectRatio);
    displayed *= std::max(zoom, 1.0);
    // Margins for the captions and controls around the sheet, except in the preview drawing mode.
    setRect(preview ? QRectF(0.0, 0.0, displayed.width(), displayed.height())
                    : QRectF(0.0, 0.0, displayed.width() + 50.0, displayed.height() + 80.0));

    SheetOrbit* current = scene->orbit(sheet);
    // The same orbit may hang under another root by now; it is then deselected, reparented and
    // selected again.
    if (current != mOrbit || current->parentItem() != this) {
        // The old orbit leaves the scene, which keeps owning it; the overview takes it up again.
        if (mOrbit) {
            if (SelectionActor* selection = mOrbit->selectionActor())
                selection->sheetSelectionChanged(mOrbit->sheetGraphics(), false);
            if (mOrbit != current && mOrbit->scene())
                mOrbit->scene()->removeItem(mOrbit);
        }
        mOrbit = current;
        current->setParentItem(this);
        if (SelectionActor* selection = current->selectionActor())
            selection->sheetSelectionChanged(current->sheetGraphics(), true);
    }
    current->setPos(preview ? QPointF(0.0, 0.0) : QPointF(25.0, 30.0));
    current->setScale(displayed.width() / sheet->size().width());
    if (ControlActor* controls = current->controlActor())
        controls->updateSheetPositions();
}

void SheetDisplayGraphics::clearOrbit()
{
    // Dropped before the deletion, so a later geometry pass does not deselect or remove the old
    // orbit.
    mOrbit = nullptr;
}

SheetOrbit* SheetDisplayGraphics::orbit() const
{
    return mOrbit;
}
