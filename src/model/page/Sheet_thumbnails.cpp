// Off-screen pictures of a sheet: document and drag thumbnails, layout-switcher thumbnails.

#include "model/page/Sheet.h"

#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePackSheetApplier.h"
#include "view/actors/LookFeelActor.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/SheetGraphics.h"
#include "view/sheets/WiredDoublePageSheetGraphics.h"

#include <QDebug>
#include <QPainter>

#include <cmath>

namespace {

// A fitted size of 600.0000000001 still means 600 pixels.
int roundedUp(double value)
{
    // A real fraction still takes a whole pixel: 600.2 gives 601, while noise below 1e-9 is
    // dropped before rounding up.
    return int(std::ceil(value - 1e-9));
}

// The target in device pixels: source fitted into bounds, times the pixel ratio; empty when the
// source has no area to scale from.
QSize targetPixelSize(const QSizeF& source, const QSizeF& bounds, double ratio)
{
    // Negated comparisons also reject NaN, which a plain "<= 0" test would let through; infinity
    // needs its own check.
    if (!(source.width() > 0.0) || !(source.height() > 0.0) || !std::isfinite(source.width())
        || !std::isfinite(source.height()))
        return QSize();
    // For example, a 200 x 100 source in 300 x 300 bounds fits as 300 x 150, and a ratio of 2
    // makes that 600 x 300 pixels.
    const QSizeF fitted = source.scaled(bounds, Qt::KeepAspectRatio) * ratio;
    if (!(fitted.width() > 0.0) || !(fitted.height() > 0.0) || !std::isfinite(fitted.width())
        || !std::isfinite(fitted.height()))
        return QSize();
    // Rounding up already turns 0.1 into 1; the minimum catches sides below 1e-9, which would
    // otherwise become 0 and make the size empty.
    return QSize(qMax(1, roundedUp(fitted.width())), qMax(1, roundedUp(fitted.height())));
}

void preparePainter(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Model changes that must leave no undo step and no notification behind.
class SilentChanges
{
public:
    // Works by scope: the constructor switches everything off and the destructor switches it back
    // on in reverse order, so an early return can't leave the model muted. Without a root observer
    // both do nothing.
    explicit SilentChanges(Sheet* sheet)
        : mRoot(sheet->rootPropertyObserver())
    {
        if (!mRoot)
            return;
        mRoot->lockUndoStack();
        mRoot->disableChangeTracking();
        mRoot->disableSignals();
    }
    ~SilentChanges()
    {
        if (!mRoot)
            return;
        mRoot->enableSignals();
        mRoot->enableChangeTracking();
        mRoot->unlockUndoStack();
    }
    // A copy would run the destructor's calls a second time for one set of constructor calls.
    SilentChanges(const SilentChanges&) = delete;
    SilentChanges& operator=(const SilentChanges&) = delete;

private:
    RootPropertyObserver* mRoot;
};

// An item's geometry before mirroring. The QPointer turns null if the item is deleted meanwhile,
// and restoring then skips it.
struct RecordedGeometry {
    QPointer<Item> item;
    double rotation;
    QPointF pos;
    QSizeF size;
};

} // namespace

QImage Sheet::createThumbnail(const QSizeF& aspectSize, PaintContextType context)
{
    return createThumbnail(aspectSize, context, ThumbnailCanvas());
}

// Builds a temporary scene with the sheet's view, renders the thumbnail rectangle into an image
// and drops the scene on return. A null image means an unusable aspect size, no view, an empty
// source or a failed allocation.
QImage Sheet::createThumbnail(const QSizeF& aspectSize, PaintContextType context, const ThumbnailCanvas& canvas)
{
    if (!(aspectSize.width() > 0.0) || !(aspectSize.height() > 0.0)) {
        qDebug() << "Sheet::createThumbnail() invalid aspectSize:" << aspectSize;
        return QImage();
    }
    GraphicsScene scene(context);
    SheetGraphics* view = sheetGraphics(&scene);
    if (!view)
        return QImage();
    // The scene takes ownership of the view here, so the later returns need no cleanup.
    scene.addItem(view);
    if (context != PaintContextThemePackThumbnail) {
        auto* actor = new LookFeelActor(view, &scene, nullptr);
        scene.addItem(actor);
        view->setParentForLookAndFeelActorItems(actor);
    }

    const QRectF source = view->boundingRectThumbnail();
    const double ratio = DocumentManager::devicePixmapRatio();
    const QSize target = targetPixelSize(source.size(), aspectSize, ratio);
    // An old file without crop box has nothing to scale from.
    if (target.isEmpty())
        return QImage();
    // A canvas image is used only if its pixel size, format and ratio of 1.0 all match; otherwise
    // a new transparent image replaces it. A matching one is painted on without being cleared
    // first.
    QImage image = canvas ? canvas(target) : QImage();
    if (image.size() != target || image.format() != QImage::Format_ARGB32_Premultiplied
        || image.devicePixelRatio() != 1.0) {
        image = QImage(target, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return QImage();
        image.fill(Qt::transparent);
    }
    {
        // The inner block ends the painter before the image is changed again below.
        QPainter painter(&image);
        preparePainter(painter);
        // Tells the view how many device pixels one sheet unit covers: 600 pixels for a width of
        // 200 gives 3.
        view->setDeviceScale(double(target.width()) / source.width());
        scene.render(&painter, QRectF(), source, Qt::KeepAspectRatio);
    }
    // Set only after painting, so the painter works in plain device pixels; set earlier, the ratio
    // would scale the drawing a second time.
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage Sheet::createThumbnail(double side)
{
    return createThumbnail(QSizeF(side, side), PaintContextThumbnail);
}

// Mirrors the real items of the current layer, draws the sheet, then puts the items back. Every
// path after the mirroring must reach the restore step at the end, so don't add a return in
// between.
QPixmap Sheet::createLayoutThumbnail(const QSizeF& size, const QRectF& sourceRect, Product::ProductType productType,
                                     bool mirrorLayout)
{
    QList<RecordedGeometry> recorded;
    if (mirrorLayout && currentLayer()) {
        SilentChanges silent(this);
        // The parameter size hides the method of the same name, hence this->size().
        const double halfWidth = this->size().width() / 2.0;
        for (Item* item : currentLayer()->items()) {
            // Must be recorded before the next two lines change the item.
            recorded.append(RecordedGeometry{item, item->rotation(), item->pos(), item->size()});
            ThemePackSheetApplier::createClonedItem(this, true, item, item);
            // Shifts the item left by half the sheet: with a width of 400, an x of 250 becomes 50.
            item->setPos(QPointF(item->pos().x() - halfWidth, item->pos().y()));
        }
    }

    QPixmap pixmap;
    {
        // This block destroys the scene and its view before the items move back.
        GraphicsScene scene(PaintContextGrid);
        if (SheetGraphics* view = sheetGraphics(&scene)) {
            scene.addItem(view);
            auto* wired = qobject_cast<WiredDoublePageSheetGraphics*>(view);
            // The hooks stay visible only for a wired product.
            if (wired && productType != Product::Wired)
                wired->setHookInvisible();
            auto* actor = new LookFeelActor(view, &scene, nullptr);
            scene.addItem(actor);
            view->setParentForLookAndFeelActorItems(actor);

            const double ratio = DocumentManager::devicePixmapRatio();
            const QSize target = targetPixelSize(sourceRect.size(), size, ratio);
            // An empty target leaves the pixmap null, but the restore below still runs.
            if (!target.isEmpty()) {
                pixmap = QPixmap(target);
                pixmap.fill(Qt::transparent);
                QPainter painter(&pixmap);
                preparePainter(painter);
                if (std::abs(sourceRect.width()) > 1e-12)
                    view->setDeviceScale(double(target.width()) / sourceRect.width());
                scene.render(&painter, QRectF(), sourceRect, Qt::KeepAspectRatio);
                // The painter is still in scope here, so it has to be ended by hand before the
                // pixmap changes.
                painter.end();
                pixmap.setDevicePixelRatio(ratio);
            }
        }
    }

    if (!recorded.isEmpty()) {
        // The first guard ended with the mirroring block, so restoring needs its own.
        SilentChanges silent(this);
        for (const RecordedGeometry& geometry : std::as_const(recorded)) {
            if (!geometry.item)
                continue;
            geometry.item->setRotation(geometry.rotation);
            geometry.item->setPos(geometry.pos);
            geometry.item->setSize(geometry.size);
        }
    }
    return pixmap;
}
