#include "view/items/ImageItemGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEnhancement.h"
#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "order/PdfDeviceExtensions.h"
#include "order/PdfRenderInfo.h"
#include "order/VekPdfEngine.h"
#include "view/actors/RectPointPicker.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/ApplicationCursor.h"
#include "view/dragdrop/DragManager.h"
#include "text/RectPath.h"
#include "view/items/PaintContext.h"
#include "view/items/WarningOverlayGraphics.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/ProgressIndicator.h"
#include "view/sheets/SheetGraphics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// The handles name their point by the sides they touch: left 1, top 2, right 4, bottom 8.
constexpr int kCornerPointIds[] = {3, 6, 9, 12};
// Failed loads of one key after which the box shows its loading error and stops asking.
constexpr int kMaximumLoadErrors = 11;

bool isSynchronousContext(int type)
{
    return type == PaintContextPrintPdf || type == PaintContextPreviewPdf || type == PaintContextThumbnail
        || type == PaintContextUnused || type == PaintContextThemePackThumbnail;
}

bool isCornerHandle(const QGraphicsItem* initiator)
{
    // The move handle is a point handle too, of its own type, and never a corner.
    const auto* handle = initiator && initiator->type() == RectPointPicker::Type
        ? dynamic_cast<const RectPointPicker*>(initiator)
        : nullptr;
    if (!handle)
        return false;
    const unsigned id = handle->pointId();
    for (int corner : kCornerPointIds) {
        if (unsigned(corner) == id)
            return true;
    }
    return false;
}

// Boxes whose paint showed an indicator not made yet, with the scenes and projects heard for
// them (GUI thread only). One posted event makes them once the painting event is over: a first
// frame shows dozens, each a scene item, an object and an animation.
struct HeldIndicators {
    QList<QPointer<ImageItemGraphics>> views;
    QList<QPointer<QObject>> heard;
    QList<QMetaObject::Connection> connections;
    bool posted = false;
};

HeldIndicators& heldIndicators()
{
    static HeldIndicators held;
    return held;
}

} // namespace

ImageItemGraphics::ImageItemGraphics(ImageItem* item, bool withIndicator, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
{
    updateWarningOverlayListing();
    if (!withIndicator || !scene || scene->paintContextType() != PaintContextEditor)
        return;
    mWithIndicator = true;
    if (item)
        connect(item, &ImageItem::changingImage, this, &ImageItemGraphics::onImageItemChangingImage,
                Qt::QueuedConnection);
}

ProgressIndicator* ImageItemGraphics::loadingIndicator() const
{
    return madeLoadingIndicator(false);
}

ProgressIndicator* ImageItemGraphics::madeLoadingIndicator(bool shown) const
{
    GraphicsScene* scene = graphicsScene();
    if (mLoadingIndicator || !mWithIndicator || !scene)
        return mLoadingIndicator;
    auto* self = const_cast<ImageItemGraphics*>(this);
    const bool held = std::exchange(self->mIndicatorHeld, false);
    auto* indicator = new ProgressIndicator(self, self, held ? mHeldMode : scene->displayMode(), shown || held);
    // Where it was shown, should the box have changed since.
    if (held && indicator->pos() != mHeldPos)
        indicator->setPos(mHeldPos);
    indicator->setObjectName(QStringLiteral("progressindicator"));
    const ImageItem* item = imageItem();
    if (Project* project = item ? item->project() : nullptr)
        connect(project, &Project::longRunningProcessStarted, indicator, &ProgressIndicator::directHide,
                Qt::DirectConnection);
    connect(scene, &GraphicsScene::displayModeChanged, indicator, &ProgressIndicator::onDisplayModeChanged,
            Qt::QueuedConnection);
    // Stacked as if made with the box: right above the warning overlay, below later children.
    // The list is let go before the restacking, which would otherwise copy it.
    QGraphicsItem* above = nullptr;
    {
        const QList<QGraphicsItem*> children = self->childItems();
        for (QGraphicsItem* child : children) {
            if (child != indicator && child != warningOverlay()) {
                above = child;
                break;
            }
        }
    }
    if (above)
        indicator->stackBefore(above);
    self->mLoadingIndicator = indicator;
    return indicator;
}

void ImageItemGraphics::makeHeldLoadingIndicators()
{
    HeldIndicators& held = heldIndicators();
    held.posted = false;
    for (const QMetaObject::Connection& connection : std::as_const(held.connections))
        QObject::disconnect(connection);
    held.connections.clear();
    held.heard.clear();
    const QList<QPointer<ImageItemGraphics>> views = std::exchange(held.views, {});
    for (const QPointer<ImageItemGraphics>& view : views) {
        if (view && view->mIndicatorHeld)
            view->madeLoadingIndicator(true);
    }
}

void ImageItemGraphics::makeHeldLoadingIndicatorsOf(const QObject* source, bool modeChange, DisplayMode mode)
{
    const QList<QPointer<ImageItemGraphics>> views = heldIndicators().views;
    for (const QPointer<ImageItemGraphics>& view : views) {
        if (!view || !view->mIndicatorHeld)
            continue;
        const ImageItem* image = view->imageItem();
        const bool reached = modeChange ? view->graphicsScene() == source : image && image->project() == source;
        ProgressIndicator* indicator = reached ? view->madeLoadingIndicator(true) : nullptr;
        if (!indicator)
            continue;
        // Connected only now, the indicator missed the signal under way: it gets it as its own
        // connection would have given it.
        if (modeChange)
            QMetaObject::invokeMethod(indicator, [indicator, mode] { indicator->onDisplayModeChanged(mode); },
                                      Qt::QueuedConnection);
        else
            indicator->directHide();
    }
}

bool ImageItemGraphics::holdLoadingIndicator() const
{
    GraphicsScene* scene = graphicsScene();
    if (!scene || !isOnGuiThread())
        return false;
    auto* self = const_cast<ImageItemGraphics*>(this);
    self->mIndicatorHeld = true;
    self->mHeldMode = scene->displayMode();
    self->mHeldPos = boundingRect().center() - ProgressIndicator::indicatorRect().center();
    HeldIndicators& held = heldIndicators();
    held.views.append(self);
    const auto hear = [&held](QObject* source, auto connect) {
        if (source && !held.heard.contains(source)) {
            held.heard.append(source);
            held.connections.append(connect());
        }
    };
    hear(scene, [scene] {
        return connect(scene, &GraphicsScene::displayModeChanged, scene,
                       [scene](DisplayMode mode) { makeHeldLoadingIndicatorsOf(scene, true, mode); },
                       Qt::DirectConnection);
    });
    const ImageItem* item = imageItem();
    Project* project = item ? item->project() : nullptr;
    hear(project, [project] {
        return connect(project, &Project::longRunningProcessStarted, project,
                       [project] { makeHeldLoadingIndicatorsOf(project, false, DisplayModeOverview); },
                       Qt::DirectConnection);
    });
    if (!held.posted) {
        held.posted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &ImageItemGraphics::makeHeldLoadingIndicators,
                                  Qt::QueuedConnection);
    }
    return true;
}

void ImageItemGraphics::paintHeldLoadingIndicator(QPainter* painter, const QTransform& world,
                                                  QPainter::RenderHints hints, double opacity,
                                                  QPainter::CompositionMode composition)
{
    // Painted as the scene would paint the indicator right after the box: under the transform of
    // an item that ignores the view's, anchored at its place on the box, in the painter's state
    // from before the box painted. Only where the box's own clip cannot cut it and no child
    // of the box would come between; otherwise it is made now and the scene paints it.
    const QPointF anchor = world.map(mHeldPos);
    const double scale = ProgressIndicator::scaleFor(mHeldMode);
    const QTransform device = QTransform::fromScale(scale, scale) * QTransform::fromTranslate(anchor.x(), anchor.y());
    bool invertible = false;
    const QTransform back = world.inverted(&invertible);
    bool alone = true;
    {
        const QList<QGraphicsItem*> children = childItems();
        for (const QGraphicsItem* child : children)
            alone = alone && child == warningOverlay();
    }
    const QRectF ring = device.mapRect(ProgressIndicator::indicatorRect()).adjusted(-2.0, -2.0, 2.0, 2.0);
    if (!alone || !invertible || !shape().contains(back.mapRect(ring))) {
        madeLoadingIndicator(true);
        return;
    }
    const QTransform currentWorld = painter->worldTransform();
    const QPainter::RenderHints current = painter->renderHints();
    const double currentOpacity = painter->opacity();
    const QPainter::CompositionMode currentComposition = painter->compositionMode();
    if (current != hints) {
        painter->setRenderHints(current & ~hints, false);
        painter->setRenderHints(hints, true);
    }
    if (currentOpacity != opacity)
        painter->setOpacity(opacity);
    if (currentComposition != composition)
        painter->setCompositionMode(composition);
    painter->setWorldTransform(device);
    ProgressIndicator::paintPicture(painter);
    painter->setWorldTransform(currentWorld);
    if (currentComposition != composition)
        painter->setCompositionMode(currentComposition);
    if (currentOpacity != opacity)
        painter->setOpacity(currentOpacity);
    if (current != hints) {
        painter->setRenderHints(hints & ~current, false);
        painter->setRenderHints(current, true);
    }
}

ImageItemGraphics::~ImageItemGraphics()
{
    if (ImageItem* image = imageItem()) {
        if (ImageManager* manager = image->imageManager())
            manager->hashPixmapRequests().remove(this);
    }
}

ImageItem* ImageItemGraphics::imageItem() const
{
    // The constructor takes an image item and the view never changes it: asked many times per
    // paint, no cast is needed.
    return static_cast<ImageItem*>(item());
}

bool ImageItemGraphics::isEdited() const
{
    const ImageItem* image = imageItem();
    return image && image->isEditing();
}

// --- Content transform -------------------------------------------------------------------------

QTransform ImageItemGraphics::contentTransform() const
{
    QTransform transform;
    if (const ImageItem* image = imageItem()) {
        transform.translate(image->imagePos().x(), image->imagePos().y());
        transform.rotate(image->imageRotation());
    }
    return transform;
}

QPointF ImageItemGraphics::contentMapToParent(const QPointF& point) const
{
    return contentTransform().map(point);
}

QPointF ImageItemGraphics::contentMapFromScene(const QPointF& point) const
{
    return (contentTransform() * sceneTransform()).inverted().map(point);
}

QRectF ImageItemGraphics::boundingRect() const
{
    // Asked several times for every box of a repaint: the item is looked up once.
    const ImageItem* image = imageItem();
    if (!image)
        return QRectF();
    if (image->isEditing())
        return shape().boundingRect();
    return image->boundingRect();
}

QPainterPath ImageItemGraphics::shape() const
{
    QPainterPath path = ItemGraphics::shape();
    const ImageItem* image = imageItem();
    if (image && image->isEditing()) {
        // The whole picture can be grabbed while it is placed.
        QPainterPath content;
        content.addRect(image->imageBoundingRect());
        path = path.united(contentTransform().map(content));
    }
    return path;
}

// --- Painting ----------------------------------------------------------------------------------

void ImageItemGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The state the scene would paint a held indicator in. A paint without a style option is a
    // direct one of the box alone, which draws none of its children.
    const bool heldIndicator = painter && option;
    const QPainter::RenderHints hints = heldIndicator ? painter->renderHints() : QPainter::RenderHints();
    const double opacity = heldIndicator ? painter->opacity() : 1.0;
    const QPainter::CompositionMode composition =
        heldIndicator ? painter->compositionMode() : QPainter::CompositionMode_SourceOver;
    const QTransform world = heldIndicator ? painter->worldTransform() : QTransform();
    const ImageItem* image = imageItem();
    if (painter && image && ApplicationDefault::isThemePackVersion() && image->className() == QLatin1String("ImageItem")) {
        painter->save();
        painter->setPen(Qt::magenta);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(30);
        painter->setFont(font);
        painter->drawText(boundingRect().center(), QString::number(image->typeNumber()));
        painter->restore();
    }
    ItemGraphics::paint(painter, option, widget);
    if (heldIndicator && mIndicatorHeld)
        paintHeldLoadingIndicator(painter, world, hints, opacity, composition);
}

void ImageItemGraphics::paintContent(const PaintContext& context)
{
    ImageItem* image = imageItem();
    if (!context.canPaint() || !image || !image->hasContent())
        return;
    const QRectF contentRect = image->imageBoundingRect();
    if (!(contentRect.width() > 0.0) || !(contentRect.height() > 0.0))
        return;

    QPainter* painter = context.painter;
    // Only the transform and the smoothing hint change below: putting them back is cheaper than
    // a saved painter state, which every box would copy.
    const QTransform outer = painter->worldTransform();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Combined as the painter combines them.
    const QTransform world = contentTransform() * outer;
    const double deviceWidth = QLineF(world.map(contentRect.topLeft()), world.map(contentRect.topRight())).length();
    const int type = context.contextType;
    const bool notPdf = type != PaintContextPrintPdf && type != PaintContextPreviewPdf;
    ImageManager* manager = context.project ? context.project->imageManager() : nullptr;
    const QSize renderSize =
        image->renderImageSize(manager, deviceWidth, contentRect, notPdf, type == PaintContextEditor);

    // A cached photo neither turned nor mirrored is drawn moved into place under the box's own
    // transform: setting the painter's transform and putting it back costs more per box.
    const bool flipped = image->imageFlipHorizontal() || image->imageFlipVertical();
    const bool moveOnly = !flipped && image->imageRotation() == 0.0 && !isSynchronousContext(type);
    const QRectF drawRect = moveOnly ? contentRect.translated(image->imagePos()) : contentRect;
    if (!moveOnly)
        painter->setWorldTransform(world);

    QTransform flip;
    if (flipped) {
        flip.translate(image->imageFlipHorizontal() ? contentRect.width() : 0.0,
                       image->imageFlipVertical() ? contentRect.height() : 0.0);
        flip.scale(image->imageFlipHorizontal() ? -1.0 : 1.0, image->imageFlipVertical() ? -1.0 : 1.0);
        painter->setWorldTransform(flip, true);
    }

    if (isSynchronousContext(type)) {
        paintRenderedImage(context, contentRect, renderSize, flip);
    } else if (context.scene && context.scene->isAnimationRunning()) {
        showLoadingIndicator();
    } else {
        const double ratio = context.scene ? context.scene->devicePixmapRatio() : DocumentManager::devicePixmapRatio();
        const QPixmap pixmap = loadPixmap(QSize(int(std::lround(renderSize.width() * ratio)),
                                                int(std::lround(renderSize.height() * ratio))),
                                          manager);
        if (!pixmap.isNull()) {
            if (smooth && UserDefault::instance()->_useOpenGL())
                painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->drawPixmap(drawRect, pixmap, QRectF(pixmap.rect()));
        }
    }
    if (!moveOnly)
        painter->setWorldTransform(outer);
    // The engine revisits its state on every hint change, also one that changes nothing.
    if (painter->testRenderHint(QPainter::SmoothPixmapTransform) != smooth)
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);

    if (type == PaintContextEditor && image->isEditing()) {
        // The part of the picture beyond the frame shows greyed out while it is placed.
        QPainterPath content;
        content.addRect(contentRect);
        const QPainterPath outside = contentTransform().map(content).subtracted(context.shape);
        painter->fillPath(outside, QColor::fromRgbF(0.5, 0.5, 0.5, 0.5));
    }
}

void ImageItemGraphics::paintRenderedImage(const PaintContext& context, const QRectF& contentRect,
                                           const QSize& renderSize, const QTransform& flip)
{
    ImageItem* image = imageItem();
    QPainter* painter = context.painter;
    image->ensureCorrectionEffectEnabled();

    QRectF drawRect = contentRect;
    const bool clipped = image->renderImageCanBeClipped();
    if (clipped) {
        const QTransform back = contentTransform().inverted() * flip.inverted();
        drawRect = contentRect.intersected(back.map(context.shape).boundingRect());
    }
    if (!(drawRect.width() > 0.0) || !(drawRect.height() > 0.0) || renderSize.isEmpty())
        return;

    PdfRenderInfo* info = context.contextType == PaintContextPrintPdf && context.scene
        ? context.scene->pdfRenderInfo() : nullptr;
    QRect pixelClip;
    if (clipped) {
        QTransform toPixels;
        toPixels.scale(renderSize.width() / contentRect.width(), renderSize.height() / contentRect.height());
        // A margin of two pixels keeps the edge pixels' neighbours for the smooth scaling.
        pixelClip = toPixels.mapRect(drawRect).toAlignedRect().adjusted(-2, -2, 2, 2)
                        .intersected(QRect(QPoint(0, 0), renderSize));
        drawRect = toPixels.inverted().mapRect(QRectF(pixelClip));
    }

    // Print and PDF previews always get the photo itself.
    const bool thumbnail =
        context.contextType == PaintContextThumbnail || context.contextType == PaintContextThemePackThumbnail;
    QImage picture = thumbnail ? image->thumbnailImageWithAlpha(renderSize, pixelClip, painter->opacity())
                               : image->imageWithAlpha(renderSize, pixelClip, painter->opacity());
    if (picture.isNull()) {
        if (info) {
            qDebug().noquote() << "Can not render image with hash:" << image->combinedImageHash()
                               << " and size:"
                               << QStringLiteral("QSize(%1, %2)").arg(renderSize.width()).arg(renderSize.height())
                               << image;
            info->flags |= PdfRenderInfo::ImageRenderFailed;
        }
        return;
    }
    const QString className = image->className();
    if (info && (className == QLatin1String("ImageItem") || className == QLatin1String("BackgroundImageItem"))) {
        const bool isBackground = className == QLatin1String("BackgroundImageItem");
        const ImageEnhancement* current =
            DocumentManager::isInitialized() ? DocumentManager::instance()->imageEnhancement() : nullptr;
        const ImageEnhancement defaults(nullptr, false);
        const QImage enhanced = image->enhancedImageWithAlpha(
            renderSize, pixelClip, painter->opacity(), picture, isBackground, info->hasFlag(PdfRenderInfo::AutoBrightness),
            info->hasFlag(PdfRenderInfo::AutoEnhancement), current ? *current : defaults);
        if (!enhanced.isNull())
            picture = enhanced;
    }

    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->save();
    // The opacity is already in the picture's alpha.
    painter->setOpacity(1.0);
    VekPdfEngine* engine = info ? qExt::getVekPdfEngine(painter) : nullptr;
    if (engine)
        engine->startImageOptimizationTracking(image->optimizeImageInPdf());
    painter->drawImage(drawRect, picture, QRectF(picture.rect()));
    if (engine)
        engine->endImageOptimizationTracking();
    painter->restore();
}

void ImageItemGraphics::paintEmptyImage(const PaintContext& context)
{
    ImageItem* image = imageItem();
    QPainter* painter = context.painter;
    if (!image || !painter)
        return;
    const QString emptyId = image->emptyImageHash();
    const ImageManager* manager = image->imageManager();
    const QSize pixels = manager && !emptyId.isEmpty() ? manager->imageSize(emptyId) : QSize();
    const QSizeF itemSize = image->size();
    const QSizeF placeholder = pixels.isValid() && !pixels.isEmpty()
        ? QSizeF(pixels).scaled(itemSize, Qt::KeepAspectRatioByExpanding) : itemSize;
    const QRectF target(QPointF((itemSize.width() - placeholder.width()) / 2.0,
                                (itemSize.height() - placeholder.height()) / 2.0),
                        placeholder);
    const QTransform world = painter->worldTransform();
    const double deviceWidth = QLineF(world.map(target.topLeft()), world.map(target.topRight())).length();
    const int type = context.contextType;
    const bool notPdf = type != PaintContextPrintPdf && type != PaintContextPreviewPdf;
    const QSize renderSize = image->renderImageSize(deviceWidth, target, notPdf, type == PaintContextEditor);

    painter->save();
    const auto* border = qobject_cast<const BorderImageItemStyle*>(context.itemStyle);
    if (border && !image->isEditing())
        border->adjustClip(context, QRectF());
    paintContent(context);
    if (manager && !emptyId.isEmpty() && !renderSize.isEmpty()) {
        if (isSynchronousContext(type)) {
            const QImage full = manager->image(ImageCacheKey(emptyId, renderSize), QByteArray());
            if (!full.isNull())
                painter->drawImage(target, full);
        } else {
            const QPixmap pixmap = loadPixmap(renderSize);
            if (!pixmap.isNull())
                painter->drawPixmap(QRectF(QPointF(std::round(target.left()), std::round(target.top())),
                                           QPointF(std::round(target.right()), std::round(target.bottom()))),
                                    pixmap, QRectF(pixmap.rect()));
        }
    }
    painter->restore();
}

// --- Pixmaps and the busy indicator ------------------------------------------------------------

void ImageItemGraphics::repaintSheet() const
{
    if (SheetGraphics* sheet = sheetGraphics())
        sheet->update();
}

void ImageItemGraphics::markLoading(bool fromPaint) const
{
    ImageItem* image = imageItem();
    if (!mWithIndicator || !image || image->mLoading)
        return;
    // A first indicator is made shown.
    if (mLoadingIndicator)
        mLoadingIndicator->directShow();
    else if (!fromPaint || !holdLoadingIndicator())
        madeLoadingIndicator(true);
    image->mLoading = true;
}

void ImageItemGraphics::showLoadingIndicator() const
{
    markLoading();
    repaintSheet();
}

void ImageItemGraphics::hideLoadingIndicator() const
{
    ImageItem* image = imageItem();
    if (!image || !image->mLoading)
        return;
    if (mLoadingIndicator)
        mLoadingIndicator->directHide();
    const_cast<ImageItemGraphics*>(this)->mIndicatorHeld = false;
    image->mLoading = false;
    repaintSheet();
}

void ImageItemGraphics::requestPixmap(const HashPixmapLoadPayload& payload) const
{
    ImageItem* image = imageItem();
    ImageManager* manager = image ? image->imageManager() : nullptr;
    if (manager && !ApplicationClipboard::instance()->animationIsRunning())
        manager->loadHashPixmapAsync(payload);
}

QPixmap ImageItemGraphics::loadPixmap(QSize size)
{
    const ImageItem* image = imageItem();
    return loadPixmap(size, image ? image->imageManager() : nullptr);
}

QPixmap ImageItemGraphics::loadPixmap(QSize size, ImageManager* manager)
{
    ImageItem* image = imageItem();
    if (!image || !manager)
        return QPixmap();
    if (image->hasLoadingError()) {
        hideLoadingIndicator();
        return QPixmap();
    }
    const GraphicsScene* scene = graphicsScene();
    const bool editor = scene && scene->paintContextType() == PaintContextEditor;
    if (!editor || UserDefault::instance()->_previewDrawingMode())
        image->ensureCorrectionEffectEnabled();
    // Only the editor hears every change of the project; other scenes make the key each time.
    // A key holds an effect container object: the editor's repaint makes none.
    std::optional<ImageCacheKey> madeKey;
    if (!editor) {
        madeKey.emplace(image->imageCacheKey(size));
    } else if (mPixmapKey.isEmpty() || mPixmapKeySize != size) {
        mPixmapKey = image->imageCacheKey(size);
        mPixmapKeySize = size;
    }
    const ImageCacheKey& key = editor ? mPixmapKey : *madeKey;
    // The payload (a receiver and slot) is made only for a request: a cached pixmap needs none.
    const auto request = [this, &key] {
        HashPixmapLoadPayload payload(this, SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload)));
        payload.setKey(key);
        requestPixmap(payload);
    };

    bool approximate = false;
    const QPixmap pixmap = manager->hashPixmap(key, &approximate);
    if (pixmap.isNull()) {
        request();
        markLoading(true);
        repaintSheet();
        return pixmap;
    }
    if (approximate && !image->needsFastScale())
        request();
    if (!image->isChangingImage())
        hideLoadingIndicator();
    return pixmap;
}

void ImageItemGraphics::onDidLoadHiResPixmap(HashPixmapLoadPayload payload)
{
    // A cancelled load counts as handled but says nothing about the picture.
    if (payload.isCancelled())
        return;
    ImageItem* image = imageItem();
    if (!image)
        return;
    image->setLoadingError(payload.mImageMissing || payload.mErrorCount >= kMaximumLoadErrors);
    if (payload.success())
        hideLoadingIndicator();
    update();
}

void ImageItemGraphics::onImageItemChangingImage(bool starting)
{
    ImageItem* image = imageItem();
    if (!image)
        return;
    if (starting) {
        if (!mWithIndicator)
            repaintSheet();
        else
            showLoadingIndicator();
    } else {
        hideLoadingIndicator();
    }
    update();
}

// --- Warnings ----------------------------------------------------------------------------------

void ImageItemGraphics::updateWarningOverlayListing()
{
    WarningOverlayGraphics* overlay = warningOverlay();
    if (!overlay)
        return;
    // The scene never paints the overlay (the box does) but lists it in every repaint and hit
    // test. Its hits fall on its frame; where the box's own outline is the rectangle outline of
    // this box, which is the frame itself for a size that is not negative, the box takes every one
    // of them (an empty box is hit a pixel beyond it), so the overlay adds nothing a hit test could
    // find. Any other outline keeps it listed. The rule is read, not the path: that is built only
    // when the box is first painted.
    const Item* item = this->item();
    const ItemStyle* style = item ? item->itemStyle() : nullptr;
    const ShapePath* outline = style ? style->shapePath() : nullptr;
    const QSizeF size = item ? item->size() : QSizeF();
    const bool covered = outline && outline->metaObject() == &RectPath::staticMetaObject && outline->item() == item
        && size.width() >= 0.0 && size.height() >= 0.0;
    overlay->setVisible(!covered);
}

void ImageItemGraphics::onLongRunningProcessFinished()
{
    // The geometry is read again from the box.
    ItemGraphics::onLongRunningProcessFinished();
    updateWarningOverlayListing();
}

bool ImageItemGraphics::warningsShown() const
{
    const GraphicsScene* scene = graphicsScene();
    return warningOverlay() && !UserDefault::instance()->_previewDrawingMode() && scene
        && scene->paintContextType() == PaintContextEditor && int(scene->displayMode()) < int(DisplayModeEffect);
}

void ImageItemGraphics::paintWarning(const PaintContext& context) const
{
    if (context.contextType != PaintContextEditor)
        return;
    const ImageItem* image = imageItem();
    if (image && image->hasLoadingError())
        drawLoadingErrorIfNeeded(context);
    else
        drawResolutionWarningIfNeeded(context);
}

void ImageItemGraphics::drawLoadingErrorIfNeeded(const PaintContext& context) const
{
    const ImageItem* image = imageItem();
    if (image && image->hasLoadingError() && warningsShown())
        warningOverlay()->paintWarning(context, tr("Loading Error"));
}

void ImageItemGraphics::drawResolutionWarningIfNeeded(const PaintContext& context) const
{
    const ImageItem* image = imageItem();
    if (image && image->hasLowResolution(context.project) && warningsShown())
        warningOverlay()->paintWarning(context, tr("Low resolution"));
}

// --- Hover, edit mode and mouse ----------------------------------------------------------------

bool ImageItemGraphics::paintItemHovering() const
{
    const ImageItem* image = imageItem();
    return image && image->className() == QLatin1String("ImageItem") && !isSelected();
}

bool ImageItemGraphics::canDoSpecialContentMove() const
{
    const ImageItem* image = imageItem();
    const GraphicsScene* scene = graphicsScene();
    return image && image->hasContent() && image->className() == QLatin1String("ImageItem") && !image->isEditing()
        && !(scene && scene->isAnimationRunning()) && !image->hasLoadingError();
}

bool ImageItemGraphics::overwriteHoverCursor(QCursor& cursor)
{
    const GraphicsScene* scene = graphicsScene();
    if (!scene || scene->displayMode() != DisplayModeOverview || !canDoSpecialContentMove())
        return false;
    cursor = ApplicationCursor::cursorOverviewMoveImage();
    return true;
}

void ImageItemGraphics::setEditing(bool editing, const QPointF& hitPos, bool doubleClick)
{
    ImageItem* image = imageItem();
    if (!image || editing == image->isEditing() || image->hasLoadingError())
        return;
    ItemGraphics::setEditing(editing, hitPos, doubleClick);
    // The picture may show beyond the frame and the sheet while it is placed.
    setFlag(QGraphicsItem::ItemClipsToShape, !editing);
    if (SheetGraphics* sheet = sheetGraphics())
        sheet->setFlag(QGraphicsItem::ItemClipsChildrenToShape, !editing);
    prepareGeometryChange();
    // No nested event loop here: a key already queued (cut, delete, undo) could remove this box
    // and its view while it is entering edit mode.
    if (QGraphicsScene* current = scene()) {
        if (QGraphicsItem* grabber = current->mouseGrabberItem())
            grabber->ungrabMouse();
    }
    if (editing)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void ImageItemGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ItemGraphics::mousePressEvent(event);
    if (hasCursor() && cursor().shape() == Qt::OpenHandCursor)
        setCursor(Qt::ClosedHandCursor);
}

void ImageItemGraphics::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    if (hasCursor() && cursor().shape() == Qt::ClosedHandCursor)
        setCursor(Qt::OpenHandCursor);
}

bool ImageItemGraphics::handleMouseMoveGeometryChange(QGraphicsItem* initiator, QGraphicsSceneMouseEvent* event)
{
    if (initiator == this && canDoSpecialContentMove()) {
        // The drop may remove this very box (automatic layout) inside the nested drag loop.
        const QPointer<ImageItemGraphics> self(this);
        DragManager::instance()->startImageContentDrag(this);
        if (!self)
            return true;
        if (event)
            event->accept();
        return true;
    }
    return ItemGraphics::handleMouseMoveGeometryChange(initiator, event);
}

// --- Geometry changes --------------------------------------------------------------------------

void ImageItemGraphics::beginGeometryChanges(GeometryChanger* changer)
{
    ImageItem* image = imageItem();
    if (image && changer && changer->action() == GeometryChangeMove && image->isEditing()) {
        image->beginChanges(tr("item part moved"), image, "isImagePartMoving");
        return;
    }
    ItemGraphics::beginGeometryChanges(changer);
}

int ImageItemGraphics::geometryChangeAction(GeometryChanger* changer) const
{
    const int action = ItemGraphics::geometryChangeAction(changer);
    const ImageItem* image = imageItem();
    if (changer && image && !image->isEditing() && image->hasContent() && isCornerHandle(changer->initiator()))
        return GeometryChangeScale;
    return action;
}

GeometryChangeConstraints ImageItemGraphics::geometryChangeConstraints(GeometryChanger* changer) const
{
    GeometryChangeConstraints constraints = ItemGraphics::geometryChangeConstraints(changer);
    const ImageItem* image = imageItem();
    if (image && image->isEditing()) {
        constraints.centerArea = QPolygonF();
        // The moved picture keeps covering the frame.
        constraints.innerBounds =
            contentTransform().inverted().map(QPolygonF(QRectF(QPointF(0.0, 0.0), image->size())));
    }
    return constraints;
}

QPointF ImageItemGraphics::geometryChangeVector(GeometryChanger* changer) const
{
    if (changer && changer->action() == GeometryChangeMove && isEdited()) {
        const QPointF constrained = changer->constrainedScenePos();
        const QPointF target = constrained == QPointF(0.0, 0.0) ? changer->currentScenePos() : constrained;
        return contentMapFromScene(target) - contentMapFromScene(changer->startScenePos());
    }
    return ItemGraphics::geometryChangeVector(changer);
}

QRectF ImageItemGraphics::geometryChangeRect(GeometryChanger* changer) const
{
    const ImageItem* image = imageItem();
    if (image && changer && changer->action() == GeometryChangeMove && image->isEditing())
        return image->imageBoundingRect();
    return ItemGraphics::geometryChangeRect(changer);
}

void ImageItemGraphics::applyGeometryChange(GeometryChanger* changer, const QRectF& newRect, const QRectF& oldRect)
{
    ImageItem* image = imageItem();
    if (!image || !changer)
        return;
    const bool editing = image->isEditing();
    if (changer->action() == GeometryChangeMove) {
        if (editing) {
            const QTransform transform = contentTransform();
            image->setImagePos(image->imagePos() + transform.map(newRect.topLeft()) - transform.map(oldRect.topLeft()));
        } else {
            ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
        }
    } else {
        if (image->hasContent()) {
            QPointF pos = image->imagePos();
            QSizeF size = image->imageSize();
            if (editing) {
                // The picture stays put on the sheet while the frame changes.
                pos -= newRect.topLeft() - oldRect.topLeft();
            } else if (changer->action() == GeometryChangeScale && oldRect.width() > 0.0 && oldRect.height() > 0.0) {
                const double kx = newRect.width() / oldRect.width();
                const double ky = newRect.height() / oldRect.height();
                pos = QPointF(pos.x() * kx, pos.y() * ky);
                size = QSizeF(size.width() * kx, size.height() * ky);
            } else {
                image->setImageScaleDirect(1.0);
                image->setImageRotationDirect(0.0);
                size = image->imageSize().scaled(newRect.size(), Qt::KeepAspectRatioByExpanding);
                pos = QPointF((newRect.width() - size.width()) / 2.0, (newRect.height() - size.height()) / 2.0);
            }
            image->setImagePos(pos);
            image->setImageSize(size);
        }
        ItemGraphics::applyGeometryChange(changer, newRect, oldRect);
    }
    if (mLoadingIndicator && mLoadingIndicator->isVisible())
        mLoadingIndicator->recalculatePosition();
}

// --- Model observation -------------------------------------------------------------------------

void ImageItemGraphics::clearItemEffectCache()
{
    // Called after long project processes too, whose changes reach no observer.
    mPixmapKey = ImageCacheKey();
    ItemGraphics::clearItemEffectCache();
}

void ImageItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                            QVariant newValue)
{
    ItemGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    // Any change of the box, its style or its outline may change where the outline takes hits.
    updateWarningOverlayListing();
    mPixmapKey = ImageCacheKey();
    ImageItem* image = imageItem();
    if (!image || !observer)
        return;
    if (observer == image) {
        if (key == PropertyKeys::imageScale || key == PropertyKeys::imageRotation || key == PropertyKeys::imagePos
            || key == PropertyKeys::imageSize) {
            clearItemEffectCache();
            prepareGeometryChange();
        } else if (key == PropertyKeys::imageHash) {
            image->setLoadingError(false);
            update();
            clearItemEffectCache();
        } else if (key == PropertyKeys::externalImageHash || key == PropertyKeys::imageFlipVertical
                   || key == PropertyKeys::imageEffects || key == PropertyKeys::imageFlipHorizontal) {
            image->setLoadingError(false);
            update();
        } else if (key == PropertyKeys::correctionEffectPreview) {
            update();
        }
        return;
    }
    if (observer == image->imageCorrectionEffect()) {
        image->ensureCorrectionEffectEnabled();
        update();
        return;
    }
    Project* project = image->project();
    if (project && observer == project) {
        if (key == PropertyKeys::isDrawingViewScaling && !project->isDrawingViewScaling()) {
            clearItemEffectCache();
            update();
        }
        return;
    }
    if (auto* effect = qobject_cast<ImageEffect*>(observer)) {
        const auto* style = qobject_cast<const DefaultImageItemStyle*>(image->itemStyle());
        const auto* container = qobject_cast<const ImageEffectContainer*>(effect->parent());
        if (style && container && container->parent() == style)
            update();
    }
}
