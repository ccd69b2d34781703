/*
 * A sticker gets its picture in two steps. assignSticker fits the frame to the picture and starts
 * a background copy into the project's image manager; the slot then fits again and sets the
 * picture's placement and ids. Both steps leave before changing anything if no usable size is
 * known.
 */
#include "model/page/StickerItem.h"

#include "images/ImageManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "view/items/StickerItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <cmath>

namespace {

// The largest size of the picture's aspect ratio inside the frame; empty when either is unknown.
QSizeF fittedSize(const QSize& pixels, const QSizeF& frame)
{
    if (pixels.width() <= 0 || pixels.height() <= 0 || !std::isfinite(frame.width())
        || !std::isfinite(frame.height()))
        return QSizeF();
    // A 400 x 200 picture in a 100 x 100 frame gives 100 x 50.
    return QSizeF(pixels).scaled(frame, Qt::KeepAspectRatio);
}

} // namespace

StickerItem::StickerItem(QObject* parent)
    : ImageItem(parent)
{
}

StickerItem::~StickerItem() = default;

bool StickerItem::canSwitchToEditMode() const
{
    return false;
}

bool StickerItem::shouldDrawEmptyIndication() const
{
    return false;
}

QGraphicsItem* StickerItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    // Without a scene the view is created as a non-editor one.
    const bool editor = scene && scene->paintContextType() == PaintContextEditor;
    return new StickerItemGraphics(this, editor, scene, nullptr);
}

void StickerItem::assignSticker(Project* project, ThemePack* pack, const QString& imageId)
{
    ImageManager* target = project ? project->imageManager() : nullptr;
    const ImageManager* source = pack ? pack->imageManager() : nullptr;
    if (!target || !source)
        return;
    const QSizeF fitted = fittedSize(source->imageSize(imageId), size());
    if (fitted.isEmpty())
        return;

    // The slot is found by name at run time, so renaming it or changing its parameter compiles but
    // breaks the callback.
    ImageRegisterPayload payload(this, SLOT(onRegisterStickerAsyncFinished(ImageRegisterPayload)));
    payload.imageId = imageId;
    payload.sourceDocument = pack;
    payload.imageManager = target;
    payload.adoptImageSize = true;
    payload.detectFaces = false;
    // Set before the copy starts, so the slot meets a frame that already has the right shape and
    // fitting it again changes nothing.
    setSize(fitted);
    target->registerImageFromDocAsync(payload);
}

void StickerItem::onRegisterStickerAsyncFinished(ImageRegisterPayload payload)
{
    // After a failed copy the frame keeps its new shape and the old image data stays.
    if (!payload.success())
        return;
    const ImageManager* source =
        payload.sourceDocument ? payload.sourceDocument->imageManager() : payload.imageManager;
    const QSizeF frame = size();
    const QSizeF fitted = fittedSize(source ? source->imageSize(payload.imageId) : QSize(-1, -1), frame);
    if (fitted.isEmpty())
        return;

    // No return may be added between here and the unlock, or the undo stack would stay locked.
    lockUndoStack();
    QPointF offset(0.0, 0.0);
    if (payload.adoptImageSize)
        setSize(fitted);
    else
        offset = QPointF((frame.width() - fitted.width()) / 2.0, (frame.height() - fitted.height()) / 2.0);
    setImageEffects(ImageEffectContainer());
    // Scale and turn first: each moves the picture about its centre, which would shift the new placement.
    setImageScale(1.0);
    setImageRotation(0.0);
    setImagePos(offset);
    setImageSize(fitted);
    setImageUniqueId(payload.linkHash);
    setImageHash(payload.imageId);
    setOptimizeImageInPdf(false);
    unlockUndoStack();
}
