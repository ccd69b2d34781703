/*
 * Places a photo inside a frame and decides which pixels to ask the image manager for.
 * Registration, synchronous or not, ends in onRegisterImageUrlAsyncFinished, which sets effects,
 * placement and hashes as one undo macro. Setters with an undo step work in two stages: with the
 * undo stack open they push a command, and with it locked they assign. Position, size, rotation
 * and scale depend on each other, so scale and rotation are reset before a new position and size
 * are set. Rendering combines the external or own hash with the active effects into a cache key.
 */
#include "model/page/ImageItem.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "images/FaceDetector.h"
#include "images/ImageManager.h"
#include "model/styles/BorderImageItemStyle.h"
#include "model/styles/DefaultImageItemStyle.h"
#include "model/styles/ItemStyleFactory.h"
#include "sources/Flickr.h"
#include "model/catalogue/Product.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "text/ResourceFactory.h"
#include "view/items/ImageItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QCoreApplication>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// The class name creates the effect; the tag wraps it in the saved document, so that loading can
// tell the correction from the effects of the list, which are written directly under the item.
const QString kCorrectionEffectClass = QStringLiteral("ImageCorrectionEffect");
const QString kCorrectionEffectTag = QStringLiteral("imageCorrectionEffect");

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool boolAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    // The default runs through the same parser as stored text, so it must be written in the form
    // used in the document.
    return textToBool(element.attribute(name, defaultText));
}

// Text that is no number, and numbers that are not finite, read as 0.
double doubleAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    bool ok = false;
    const double value = textToDouble(element.attribute(name, defaultText), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool isFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFiniteSize(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

// Where the rotation about the centre of a rectangle of that size moves its top-left corner.
QPointF rotationOffset(const QSizeF& size, double angle)
{
    // QTransform applies the last call first: centre to origin, rotate, move back. For a size of
    // 40 x 20 and 90 degrees the corner goes from (0, 0) to (30, -10), as y points down.
    QTransform transform;
    transform.translate(size.width() / 2.0, size.height() / 2.0);
    transform.rotate(angle);
    transform.translate(-size.width() / 2.0, -size.height() / 2.0);
    return transform.map(QPointF(0.0, 0.0));
}

} // namespace

ImageItem::ImageItem(QObject* parent)
    : Item(parent)
{
}

ImageItem::~ImageItem() = default;

void ImageItem::init(const QPointF& pos, const QSizeF& size)
{
    Item::init(pos, size);
    mImagePos = QPointF(0.0, 0.0);
    mImageSize = QSizeF(0.0, 0.0);
    mOptimizeImageInPdf = true;
    mImageFlipHorizontal = false;
    mImageFlipVertical = false;
    mImageRotation = 0.0;
    mImageScale = 1.0;
    mLoadingError = false;
    mCorrectionEffectPreview = true;
    mTypeNumber = 1;
    // Comes after the plain fields and goes through setImageCorrectionEffect, so with an open undo
    // stack it is a command like any other change.
    initImageCorrection();
}

void ImageItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Item::initFromNode(element, mode);
    mImageHash = element.attribute(QStringLiteral("imageHash"));
    mOriginalImageHash = element.attribute(QStringLiteral("originalImageHash"));
    mExternalImageHash = element.attribute(QStringLiteral("externalImageHash"));
    mImageUniqueId = element.attribute(QStringLiteral("imageUniqueId"));
    const QPointF pos = loadPointFFromElement(element, QStringLiteral("imagePos"));
    const QSizeF size = loadSizeFFromElement(element, QStringLiteral("imageSize"));
    // A position or size with a coordinate that is not finite is dropped as a whole, so that it
    // cannot spread through the placement arithmetic.
    mImagePos = isFinitePoint(pos) ? pos : QPointF(0.0, 0.0);
    mImageSize = isFiniteSize(size) ? size : QSizeF(0.0, 0.0);
    mOptimizeImageInPdf = boolAttribute(element, QStringLiteral("optimizeImageInPdf"), QStringLiteral("1"));
    mImageFlipHorizontal = boolAttribute(element, QStringLiteral("imageFlipHorizontal"), QStringLiteral("0"));
    mImageFlipVertical = boolAttribute(element, QStringLiteral("imageFlipVertical"), QStringLiteral("0"));
    mImageRotation = doubleAttribute(element, QStringLiteral("imageRotation"), QStringLiteral("0"));
    // A missing attribute gives 1, unreadable text gives 0; setImageScale later treats that 0 as
    // 1.
    mImageScale = doubleAttribute(element, QStringLiteral("imageScale"), QStringLiteral("1"));
    mImageLabel = element.attribute(QStringLiteral("imageLabel"));
    mEffectPresetName = element.attribute(QStringLiteral("effectPresetName"));
    // Beyond the 32-bit range, or no number at all: 0.
    mTypeNumber = element.attribute(QStringLiteral("typeNumber"), QStringLiteral("1")).toInt();

    // A box that already has a correction keeps it. Otherwise one is made with the undo stack
    // locked, so it is assigned at once and loading leaves no undo step.
    if (!mImageCorrectionEffect) {
        lockUndoStack();
        initImageCorrection();
        unlockUndoStack();
    }
    // The list carries the preset name too; both copies must agree, because setImageEffects takes
    // the name from the list it is given.
    mImageEffects.setName(mEffectPresetName);
    setIsOutstanding(false);
}

void ImageItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Item::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("imageHash"), imageHash());
    element.setAttribute(QStringLiteral("originalImageHash"), mOriginalImageHash);
    element.setAttribute(QStringLiteral("externalImageHash"), externalImageHash());
    element.setAttribute(QStringLiteral("imageUniqueId"), imageUniqueId());
    savePointFToElement(element, imagePos(), QStringLiteral("imagePos"));
    saveSizeFToElement(element, imageSize(), QStringLiteral("imageSize"));
    element.setAttribute(QStringLiteral("optimizeImageInPdf"), boolText(optimizeImageInPdf()));
    element.setAttribute(QStringLiteral("imageFlipHorizontal"), boolText(imageFlipHorizontal()));
    element.setAttribute(QStringLiteral("imageFlipVertical"), boolText(imageFlipVertical()));
    element.setAttribute(QStringLiteral("imageRotation"), mImageRotation);
    element.setAttribute(QStringLiteral("imageScale"), mImageScale);
    element.setAttribute(QStringLiteral("imageLabel"), imageLabel());
    element.setAttribute(QStringLiteral("effectPresetName"), mEffectPresetName);
    element.setAttribute(QStringLiteral("typeNumber"), QString::number(typeNumber()));

    if (const ImageEffect* correction = mImageCorrectionEffect) {
        // The extra holder element is what appendInitFromNodeChild recognises; its first child
        // names the effect's class.
        QDomElement holder = createAndAppendElement(element, kCorrectionEffectTag);
        QDomElement effectElement = createAndAppendElement(holder, correction);
        correction->saveToNode(effectElement, mode);
    }
    // Written in list order, which is also the order in which the effects are visited for
    // rendering.
    for (const ImageEffect* effect : mImageEffects.effects()) {
        QDomElement effectElement = createAndAppendElement(element, effect);
        effect->saveToNode(effectElement, mode);
    }
}

bool ImageItem::appendInitFromNodeChild(const QString& tagName, const QDomElement& element, Storable::SaveMode mode)
{
    if (tagName != kCorrectionEffectTag)
        return false;
    const QDomElement child = element.firstChildElement();
    // An empty holder is reported as not handled. An unknown effect class below still counts as
    // handled, and the box keeps the correction it had.
    if (child.isNull())
        return false;
    if (ImageEffect* effect = createOwnEffect(child.tagName())) {
        effect->initFromNode(child, mode);
        setImageCorrectionEffect(effect);
    }
    return true;
}

bool ImageItem::appendInitFromNodeStorableChild(Storable* child)
{
    ImageEffect* effect = dynamic_cast<ImageEffect*>(child);
    // A child that is no image effect is left to the caller; the list takes nothing of it.
    if (!effect)
        return false;
    mImageEffects.appendWithoutUndo(effect);
    return true;
}

ImageEffect* ImageItem::createOwnEffect(const QString& className)
{
    Storable* made = construct(className);
    // The cast fails both for an unknown class name and for a class that is no effect; deleting a
    // null pointer does nothing, so one branch serves both.
    ImageEffect* effect = dynamic_cast<ImageEffect*>(made);
    if (!effect) {
        delete made;
        return nullptr;
    }
    // The effect must live on this item's thread before the item becomes its parent observer,
    // because Qt does not allow parent and child on different threads.
    adoptToThreadOf(effect, this);
    effect->setParentObserver(this);
    return effect;
}

QRectF ImageItem::stencilboundingRect() const
{
    return Item::stencilboundingRect();
}

bool ImageItem::hasContent() const
{
    // Asked many times on every paint: the combined hash is not copied to tell.
    return !mExternalImageHash.isEmpty() || !mImageHash.isEmpty();
}

QString ImageItem::emptyIndicatorPixmapName() const
{
    return QStringLiteral(":/images/baseline-photo_camera-24px.svg");
}

bool ImageItem::canSwitchToEditMode() const
{
    return hasContent() && !isOnMaterialCoverSheet();
}

bool ImageItem::isResizeAble() const
{
    const Project* owner = project();
    // The class name is compared exactly, so the restriction during automatic layout does not
    // reach derived classes that report another name.
    if (className() == QLatin1String("ImageItem") && owner && owner->autoLayoutActive())
        return false;
    return Item::isResizeAble();
}

QGraphicsItem* ImageItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    // Without a scene the graphics object is made as a non-editor one.
    const bool editor = scene && scene->paintContextType() == PaintContextEditor;
    return new ImageItemGraphics(this, editor, scene, nullptr);
}

void ImageItem::setImageHash(const QString& hash)
{
    changeProperty(mImageHash, hash, PropertyKeys::imageHash, tr("Image changed"));
}

void ImageItem::setExternalImageHash(const QString& hash)
{
    changeProperty(mExternalImageHash, hash, PropertyKeys::externalImageHash, tr("Image changed"));
}

void ImageItem::setImageUniqueId(const QString& id)
{
    changeProperty(mImageUniqueId, id, PropertyKeys::imageUniqueId, tr("Image changed"));
}

void ImageItem::setImagePos(const QPointF& pos)
{
    // Infinite or undefined coordinates are ignored without notice, and the old position stays.
    if (!isFinitePoint(pos))
        return;
    changeProperty(mImagePos, pos, PropertyKeys::imagePos, tr("Image position changed"));
}

void ImageItem::setImageSize(const QSizeF& size)
{
    if (!isFiniteSize(size))
        return;
    changeProperty(mImageSize, size, PropertyKeys::imageSize, tr("Image size changed"));
}

void ImageItem::setOptimizeImageInPdf(bool optimize)
{
    changeProperty(mOptimizeImageInPdf, optimize, PropertyKeys::optimizeImageInPdf,
                   tr("Optimize image in PDF changed"));
}

void ImageItem::setImageFlipHorizontal(bool flip)
{
    changeProperty(mImageFlipHorizontal, flip, PropertyKeys::imageFlipHorizontal, tr("Image flipped horizontally"));
}

void ImageItem::setImageFlipVertical(bool flip)
{
    changeProperty(mImageFlipVertical, flip, PropertyKeys::imageFlipVertical, tr("Image flipped vertically"));
}

void ImageItem::setTypeNumber(int number)
{
    changeProperty(mTypeNumber, number, PropertyKeys::typeNumber, tr("type number changed"));
}

void ImageItem::setImageLabel(const QString& label)
{
    changeProperty(mImageLabel, label, PropertyKeys::imageLabel, tr("Image Label changed"));
}

void ImageItem::setImageRotation(double rotation)
{
    if (!std::isfinite(rotation) || rotation == mImageRotation)
        return;
    // With the stack open, the change is only handed to an undo command. The assignment below is
    // reached while the stack is locked, so code that runs unlocked must not expect the steps
    // after this return.
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::imageRotation, mImageRotation, rotation, tr("Image rotation changed"));
        return;
    }
    // Tracking is off while the position is adjusted, so listeners get one rotation change at the
    // end and not a separate position change.
    disableChangeTracking();
    const double previous = mImageRotation;
    // mImagePos is where the rotated top-left corner lies. Taking the old offset away gives the
    // unrotated corner, and adding the new one turns the photo about its centre: a 40 x 20 photo
    // at (0, 0) turned from 0 to 90 degrees gets the position (30, -10), and its centre stays at
    // (20, 10).
    const QPointF corner = mImagePos - rotationOffset(mImageSize, previous);
    mImageRotation = rotation;
    setImagePos(corner + rotationOffset(mImageSize, rotation));
    enableChangeTracking();
    trackPropertyChange(this, PropertyKeys::imageRotation, previous, rotation);
}

void ImageItem::setImageRotationDirect(double rotation)
{
    if (!std::isfinite(rotation))
        return;
    // Changes the number alone: the position is not moved, and the separate key keeps this apart
    // from setImageRotation.
    changeProperty(mImageRotation, rotation, PropertyKeys::imageRotationDirect, tr("Image rotation changed"));
}

void ImageItem::setImageScale(double scale)
{
    // A factor that is not positive would flip or collapse the photo; infinity would reach the file.
    if (!std::isfinite(scale) || scale <= 0.0 || scale == mImageScale)
        return;
    // Same two stages as in setImageRotation: command first, assignment under the lock.
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::imageScale, mImageScale, scale, tr("Image scale changed"));
        return;
    }
    disableChangeTracking();
    const double previous = mImageScale;
    // A stored scale of 0 (a document without a number) counts as the fitted state.
    const double from = std::isfinite(previous) && previous > 0.0 ? previous : 1.0;
    const QPointF corner = mImagePos - rotationOffset(mImageSize, mImageRotation);
    const QPointF centre = corner + QPointF(mImageSize.width() / 2.0, mImageSize.height() / 2.0);
    // The size grows by the ratio of the two scales, not by the new scale: from 2 to 3 it is
    // multiplied by 1.5.
    const QSizeF size = mImageSize * (scale / from);
    // The centre stays fixed. An unrotated 40 x 20 photo at (0, 0) scaled from 1 to 2 becomes 80 x
    // 40 with its corner at (20 - 40, 10 - 20) = (-20, -10).
    const QPointF newCorner = centre - QPointF(size.width() / 2.0, size.height() / 2.0);
    mImageScale = scale;
    setImagePos(newCorner);
    setImageSize(size);
    // The rotation offset depends on the size, so the final position needs the offset of the new
    // size.
    setImagePos(newCorner + rotationOffset(size, mImageRotation));
    enableChangeTracking();
    trackPropertyChange(this, PropertyKeys::imageScale, previous, scale);
}

void ImageItem::setImageScaleDirect(double scale)
{
    if (!std::isfinite(scale))
        return;
    // Sets the factor without touching size or position, for callers that place the photo
    // themselves.
    changeProperty(mImageScale, scale, PropertyKeys::imageScaleDirect, tr("Image scale changed"));
}

QSizeF ImageItem::coverSize(const QSize& pixelSize, const QSizeF& frame)
{
    // The invalid size returned here counts as empty, which is what the callers test before they
    // place anything.
    if (pixelSize.width() <= 0 || pixelSize.height() <= 0 || !isFiniteSize(frame))
        return QSizeF();
    // The smallest size with the photo's proportions that fills the frame: 400 x 200 pixels in a
    // frame of 100 x 100 give 200 x 100.
    return QSizeF(pixelSize).scaled(frame, Qt::KeepAspectRatioByExpanding);
}

void ImageItem::fitImageToFrame()
{
    if (!hasContent())
        return;
    const QSizeF cover = coverSize(originalImageSize(), size());
    // A registry miss gives no size to fit to; the placement stays as it is.
    if (cover.isEmpty())
        return;
    beginMacro(tr("Image fitted to Frame"));
    // Scale and rotation are reset first because both setters also move or resize the photo; set
    // afterwards, they would spoil the position and size below.
    setImageScale(1.0);
    setImageRotation(0.0);
    // Centres the overhang: a photo 200 wide in a frame 100 wide starts at x = -50, so 50 is cut
    // off on either side.
    setImagePos(QPointF((size().width() - cover.width()) / 2.0, (size().height() - cover.height()) / 2.0));
    setImageSize(cover);
    endMacro();
}

void ImageItem::fitFrameToImage()
{
    if (!hasContent() || !mImageSize.isValid() || mImageSize.isEmpty())
        return;
    beginMacro(tr("Frame fitted to Image"));
    // The direct setter keeps mImageSize as it is. The ordinary one would resize the photo, and
    // the frame is about to take that very size.
    setImageScaleDirect(1.0);
    setImageRotation(0.0);
    setImagePos(QPointF(0.0, 0.0));
    setSize(mImageSize);
    endMacro();
}

void ImageItem::rotate90Degrees()
{
    const QSizeF frame = size();
    const QSizeF cover = coverSize(originalImageSize(), frame);
    if (!hasContent() || cover.isEmpty())
        return;
    // Read before fitImageToFrame, which sets the rotation to 0.
    const double angle = mImageRotation;
    beginMacro(tr("Rotate 90 Degrees"));
    fitImageToFrame();
    // Turns back to the next lower quarter: 90 gives 0, 45 also gives 0, and 100 gives 90. An
    // angle of 0, like one above 270, gives 270.
    double turned = 270.0;
    if (angle > 0.0 && angle <= 90.0)
        turned = 0.0;
    else if (angle > 90.0 && angle <= 180.0)
        turned = 90.0;
    else if (angle > 180.0 && angle <= 270.0)
        turned = 180.0;
    setImageRotation(turned);
    QTransform transform;
    transform.translate(mImageSize.width() / 2.0, mImageSize.height() / 2.0);
    transform.rotate(turned);
    transform.translate(-mImageSize.width() / 2.0, -mImageSize.height() / 2.0);
    // After a quarter turn the fitted photo no longer fills the frame, so its turned bounds are
    // measured. A 100 x 50 photo in a 100 x 50 frame has the bounds 50 x 100; the larger of 100 /
    // 50 and 50 / 100 is 2, and scaled by 2 it covers the frame again.
    const QRectF bounds = transform.mapRect(QRectF(QPointF(0.0, 0.0), cover));
    if (bounds.width() > 0.0 && bounds.height() > 0.0)
        setImageScale(std::max(frame.width() / bounds.width(), frame.height() / bounds.height()));
    endMacro();
}

QPointF ImageItem::calcNewImagePositionForCenter(const QPointF& point, QSize pixelSize, QSizeF imageSize) const
{
    // A size without positive sides means unknown: the pixel size is then asked from the manager,
    // and the image size below is taken from the item.
    if (pixelSize.width() <= 0 || pixelSize.height() <= 0) {
        const ImageManager* manager = imageManager();
        pixelSize = manager ? manager->imageSize(mImageHash) : QSize(-1, -1);
    }
    if (imageSize.width() <= 0.0 || imageSize.height() <= 0.0)
        imageSize = mImageSize;
    // Without a usable width there is no ratio between pixels and sheet units, so the photo goes
    // to the frame's origin.
    if (pixelSize.width() <= 0 || !std::isfinite(imageSize.width()) || imageSize.width() <= 0.0)
        return QPointF(0.0, 0.0);
    const double perPixel = imageSize.width() / pixelSize.width();
    // The frame is converted into photo pixels, because the requested point is given in pixels
    // too. One ratio, taken from the width, serves both axes, so the image size must have the
    // photo's proportions.
    const QSizeF frame = size() / perPixel;
    const auto offset = [](double frameLength, double pixels, double at) {
        // Puts the point in the middle of the frame but leaves no gap at either edge. With a frame
        // of 100 and a photo of 400, point 300 gives 50 - 300 = -250, point 390 is held at 100 -
        // 400 = -300, and point 20 is held at 0. A photo shorter than the frame gives 0.
        return std::max(std::min(0.0, frameLength / 2.0 - at), std::min(frameLength - pixels, 0.0));
    };
    return QPointF(offset(frame.width(), pixelSize.width(), point.x()),
                   offset(frame.height(), pixelSize.height(), point.y())) * perPixel;
}

QPointF ImageItem::calcNewImagePositionForFaceCenter(const QPointF& relativeCenter, QSize pixelSize,
                                                     QSizeF imageSize) const
{
    if (pixelSize.width() <= 0 || pixelSize.height() <= 0) {
        const ImageManager* manager = imageManager();
        pixelSize = manager ? manager->imageSize(mImageHash) : QSize(-1, -1);
    }
    // The centre is a fraction of the photo: 0.75 across 400 pixels is pixel 300. If the size is
    // still unknown, calcNewImagePositionForCenter asks again and may fall back to the origin.
    const QPointF pixel(relativeCenter.x() * pixelSize.width(), relativeCenter.y() * pixelSize.height());
    return calcNewImagePositionForCenter(pixel, pixelSize, imageSize);
}

double ImageItem::printDpi() const
{
    // The negative value tells an empty frame from a real resolution.
    if (!hasContent())
        return -1.0;
    return printDpi(originalImageSize());
}

double ImageItem::printDpi(const QSize& pixels) const
{
    // The weaker axis decides.
    return std::min(dpi(mImageSize.width(), pixels.width()), dpi(mImageSize.height(), pixels.height()));
}

bool ImageItem::hasLowResolution() const
{
    return hasLowResolution(project());
}

bool ImageItem::hasLowResolution(const Project* owner) const
{
    if (!hasContent())
        return false;
    // The manager comes from the project handed in, not from the item's own, so a caller can check
    // against a project it already holds.
    const double resolution = printDpi(contentPixelSize(owner ? owner->imageManager() : nullptr));
    // An unknown or degenerate size gives no finite number to compare.
    if (!std::isfinite(resolution))
        return false;
    const Product* product = owner ? owner->product() : nullptr;
    const int minimum = product ? int(product->minImageResolution()) : 0;
    // Rounding first keeps a value just under the limit from counting as low: 149.6 against 150 is
    // compared as 150. Without a product the minimum is 0.
    return std::round(resolution) < minimum;
}

bool ImageItem::needsFastScale() const
{
    if (isResizing() || isRotating() || mIsImageScaling)
        return true;
    const Project* owner = project();
    return owner && owner->isDrawingViewScaling();
}

// Visits the effects that change the picture in a fixed order: correction, own list, style. take
// gets borrowed pointers that it must not keep; renderImageEffects clones them for that reason.
// imageCacheKey and renderImageEffects share this walk, so they agree on what counts as an effect.
template <typename Take>
void ImageItem::forEachRenderImageEffect(const Take& take) const
{
    const auto add = [&take](const ImageEffect* effect) {
        if (effect && effect->modifiesImage())
            take(effect);
    };
    // With the preview switched off just the correction is left out; the other effects still
    // apply.
    if (mCorrectionEffectPreview)
        add(mImageCorrectionEffect);
    for (const ImageEffect* effect : mImageEffects.effects())
        add(effect);
    if (const auto* style = qobject_cast<const DefaultImageItemStyle*>(itemStyle())) {
        // Held in a local so that the effects stay alive for the whole loop.
        const ImageEffectContainer styleEffects = style->imageStyleEffects();
        for (const ImageEffect* effect : styleEffects.effects())
            add(effect);
    }
}

ImageEffectContainer ImageItem::renderImageEffects() const
{
    ImageEffectContainer effects;
    // The clones belong to the returned container, so it can outlive later changes to the item's
    // own effects.
    forEachRenderImageEffect([&effects](const ImageEffect* effect) { effects.appendWithoutUndo(effect->clone()); });
    return effects;
}

bool ImageItem::renderImageCanBeClipped() const
{
    const ImageEffectContainer effects = renderImageEffects();
    const QList<ImageEffect*> list = effects.effects();
    // One effect with normalized offset values is enough to rule clipping out; with no effects at
    // all clipping is allowed.
    return std::none_of(list.cbegin(), list.cend(),
                        [](const ImageEffect* effect) { return effect->hasNormalizedOffsetValues(); });
}

QSize ImageItem::renderImageSize(double deviceWidth, const QRectF& rect, bool oversample, bool capSize)
{
    return renderImageSize(imageManager(), deviceWidth, rect, oversample, capSize);
}

QSize ImageItem::renderImageSize(const ImageManager* manager, double deviceWidth, const QRectF& rect,
                                 bool oversample, bool capSize)
{
    const bool content = hasContent();
    // An empty frame is measured by the rectangle to be painted and by the pixels of its
    // placeholder picture.
    const QSizeF size = content ? mImageSize : rect.size();
    QSize pixels(-1, -1);
    if (content)
        pixels = contentPixelSize(manager);
    else if (manager)
        pixels = manager->imageSize(emptyImageHash());
    // Written as a negated comparison so that an undefined width is caught as well; it guards the
    // division by the width below.
    if (!(size.width() > 0.0) || !std::isfinite(size.height()) || pixels.width() <= 0 || pixels.height() <= 0)
        return QSize(0, 0);
    constexpr double kEditorCap = 4000.0;
    // Sizes are in millimetres, 25.4 to the inch. At 300 dpi a photo 254 wide would need 3000
    // pixels.
    double width = ApplicationDefault::pdfPrintDpi() * size.width() / 25.4;
    if (capSize)
        width = std::min(width, kEditorCap);
    // Never asks for more pixels than the photo has: with a photo 2000 pixels wide the 3000 shrink
    // to 2000.
    width = std::min(width, double(pixels.width()));
    // A device width of 0 or less sets no limit. With 800 device pixels and oversampling the width
    // becomes 1200, which leaves some reserve for scaling down smoothly.
    if (deviceWidth > 0.0)
        width = std::min(width, oversample ? 1.5 * deviceWidth : deviceWidth);
    // The height follows the placed proportions: 1200 pixels for a photo of 254 x 127 give 600.
    // The limits on the height that follow do not change the width again.
    double height = width / size.width() * size.height();
    height = std::min(height, double(pixels.height()));
    if (capSize)
        height = std::min(height, kEditorCap);
    // Rounded up, so that a very narrow picture keeps at least one pixel: 0.3 becomes 1.
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

ImageCacheKey ImageItem::imageCacheKey(const QSize& size)
{
    // The placeholder's key has no effects, so the correction and style of an empty frame do not
    // alter it.
    if (!hasContent())
        return ImageCacheKey(emptyImageHash(), size);
    // Most photos show unchanged: the effects are copied into a container only when one of
    // them changes the picture.
    bool changed = false;
    forEachRenderImageEffect([&changed](const ImageEffect*) { changed = true; });
    if (!changed)
        return ImageCacheKey(combinedImageHash(), size);
    const ImageEffectContainer effects = renderImageEffects();
    if (effects.count() > 0)
        return ImageCacheKey(combinedImageHash(), effects, size);
    return ImageCacheKey(combinedImageHash(), size);
}

QImage ImageItem::image(const QSize& size, const QRect& sourceRect) const
{
    return imageWithAlpha(size, sourceRect, 1.0);
}

QImage ImageItem::imageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity) const
{
    const ImageManager* manager = imageManager();
    if (!hasContent() || !manager)
        return QImage();
    // Effects, source rectangle and opacity are all part of the key, so variants of one photo are
    // kept apart.
    return manager->image(ImageCacheKey(combinedImageHash(), renderImageEffects(), size, sourceRect, opacity),
                          QByteArray());
}

QImage ImageItem::thumbnailImageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity) const
{
    const ImageManager* manager = imageManager();
    if (!hasContent() || !manager)
        return QImage();
    // Builds the same key as imageWithAlpha but lets displayImage answer it.
    return manager->displayImage(ImageCacheKey(combinedImageHash(), renderImageEffects(), size, sourceRect, opacity));
}

QImage ImageItem::enhancedImageWithAlpha(const QSize& size, const QRect& sourceRect, double opacity,
                                         const QImage& source, bool cache, bool brightness, bool enhance,
                                         const ImageEnhancement& enhancement) const
{
    const ImageManager* manager = imageManager();
    if (!hasContent() || !manager)
        return QImage();
    // Its own key: the enhanced picture never stands in for the plain one.
    const ImageCacheKey key(combinedImageHash() + QStringLiteral("_enhanced"), renderImageEffects(), size, sourceRect,
                            opacity);
    return manager->enhancedImage(key, source, cache, brightness, enhance, enhancement);
}

namespace {

QString uniqueIdOf(const QString& text)
{
    // Equal addresses or photo ids give equal ids, whichever registration method was used.
    return md5hashForData(text.toUtf8());
}

} // namespace

void ImageItem::registerImageUrl(const QUrl& url, bool fitFrame, bool)
{
    ImageRegisterPayload payload;
    payload.url = url;
    payload.linkHash = uniqueIdOf(url.toString());
    payload.adoptImageSize = fitFrame;
    payload.imageManager = imageManager();
    // Without a manager the payload still goes to the finishing step, which then assigns nothing.
    if (payload.imageManager) {
        QByteArray bytes;
        payload.imageId = payload.imageManager->registerImageUrl(url, DbFile::ImageTypeImage, QString(), &bytes);
        if (!payload.imageId.isEmpty() && !isOnMaterialCoverSheet() && FaceDetector::faceDetectionEnabled(false)) {
            payload.faceCenter = payload.imageManager->faceCenter(payload.imageId);
            // Kind 0 means that no scan result is stored. The bytes just read are scanned, and the
            // result is both stored and put into the payload, so the finishing step can centre the
            // photo on the face.
            if (payload.faceCenter.kind == 0) {
                const FaceDetector::FaceScan scan =
                    FaceDetector::instance()->scanImage(bytes, payload.imageId, false, "registerImageUrl");
                payload.imageManager->storeFaceCenter(payload.imageId, scan);
                payload.faceCenter = ImageManager::toFaceCenter(scan);
            }
        }
    }
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::registerImageUrlAsync(const QUrl& url, bool fitFrame, bool)
{
    ImageRegisterPayload payload(this, SLOT(onRegisterImageAsyncArrived(ImageRegisterPayload)));
    // Remembers whether the box was in a project at the start; onRegisterImageAsyncArrived uses it
    // to notice that the box was removed in the meantime.
    mRegisteringInProject = project() != nullptr;
    payload.url = url;
    payload.linkHash = uniqueIdOf(url.toString());
    payload.adoptImageSize = fitFrame;
    payload.imageManager = imageManager();
    payload.detectFaces = !isOnMaterialCoverSheet();
    // Leaves before the box is marked as changing, because no answer would arrive to clear the
    // mark.
    if (!payload.imageManager)
        return;
    payload.imageManager->registerImageAsync(payload);
    setIsChangingImage(true);
}

void ImageItem::registerImageFromDocument(const QString& imageId, Document* source, bool fitFrame, Document* target)
{
    ImageRegisterPayload payload;
    payload.sourceDocument = source;
    payload.adoptImageSize = fitFrame;
    // An explicit target wins over the item's own project, which lets a box outside any project be
    // filled.
    Document* owner = target ? target : static_cast<Document*>(project());
    payload.imageManager = owner ? owner->imageManager() : nullptr;
    // Without a manager the id stays empty.
    payload.imageId = payload.imageManager ? payload.imageManager->registerImageFromDoc(imageId, source) : QString();
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::registerImageFromDocumentAsync(const QString& imageId, Document* source, bool fitFrame,
                                               Document* target)
{
    Document* owner = target ? target : static_cast<Document*>(project());
    // Nowhere to register: nothing starts, so nothing may stay marked as changing.
    if (!owner || !owner->imageManager())
        return;
    ImageRegisterPayload payload(this, SLOT(onRegisterImageAsyncArrived(ImageRegisterPayload)));
    mRegisteringInProject = project() != nullptr;
    payload.imageId = imageId;
    payload.sourceDocument = source;
    payload.adoptImageSize = fitFrame;
    payload.imageManager = owner->imageManager();
    payload.imageManager->registerImageFromDocAsync(payload);
    setIsChangingImage(true);
}

void ImageItem::registerExternalImage(const QUrl& url)
{
    ImageManager* manager = imageManager();
    if (!project() || !manager)
        return;
    ImageRegisterPayload payload(this, SLOT(onRegisterImageAsyncArrived(ImageRegisterPayload)));
    mRegisteringInProject = project() != nullptr;
    payload.url = url;
    payload.linkHash = uniqueIdOf(url.toString());
    payload.imageType = DbFile::ImageTypeExternal;
    // The current photo's hash goes along as reference. mImageHash itself is kept: the result
    // lands in the external hash, which combinedImageHash prefers.
    payload.refId = mImageHash;
    payload.imageManager = manager;
    manager->registerImageAsync(payload);
}

void ImageItem::registerImageFlickrIdAsync(const QString& photoId)
{
    ImageManager* manager = imageManager();
    if (!manager)
        return;
    ImageRegisterPayload payload(this, SLOT(onRegisterImageAsyncArrived(ImageRegisterPayload)));
    mRegisteringInProject = project() != nullptr;
    // The photo id travels without an address, unlike in registerImageFlickrId, which looks the
    // address up before it registers.
    payload.flickrId = photoId;
    payload.linkHash = uniqueIdOf(photoId);
    payload.imageManager = manager;
    manager->registerImageAsync(payload);
    setIsChangingImage(true);
}

void ImageItem::registerImageFlickrId(const QString& photoId, bool fitFrame, bool)
{
    ImageManager* manager = imageManager();
    if (!manager)
        return;
    const QString url = Flickr::instance()->highResUrlForId(photoId);
    // An id without an address changes nothing in the box.
    if (url.isEmpty())
        return;
    ImageRegisterPayload payload;
    payload.flickrId = photoId;
    payload.linkHash = uniqueIdOf(photoId);
    payload.adoptImageSize = fitFrame;
    payload.imageManager = manager;
    payload.imageId = manager->registerImageUrl(QUrl(url), DbFile::ImageTypeImage, QString(), nullptr);
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::registerImageRaw(const ImageRaw& raw, ImageEffect* correction)
{
    ImageManager* manager = imageManager();
    if (!project() || !manager)
        return;
    ImageRegisterPayload payload;
    payload.imageManager = manager;
    // The picture is already known by its hash, so nothing is registered; the payload only carries
    // it into the common finishing step.
    payload.imageId = raw.imageHash;
    payload.url = QUrl(raw.imageUniqueId);
    payload.linkHash = raw.imageUniqueId;
    // Lent, not handed over: the finishing step sets a clone, and the caller keeps its effect.
    payload.effect = correction;
    setIsChangingImage(true);
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::exchangeContent(ImageItem* other)
{
    if (!other || other == this)
        return;
    // Both contents are captured before either box changes; otherwise the second assignment would
    // read back what the first one has just written.
    const ImageItemContent mine(this);
    const ImageItemContent theirs(other);
    // The outer macro joins the two assignments, so one undo swaps both photos back.
    beginMacro(tr("Image exchanged"));
    other->registerContent(mine);
    registerContent(theirs);
    endMacro();
}

void ImageItem::registerContent(const ImageItemContent& content)
{
    // Exchanging with an empty frame therefore empties this one.
    if (content.imageHash.isEmpty()) {
        clearContents();
        return;
    }
    beginMacro(tr("Image assigned"));
    const QSizeF cover = coverSize(content.pixelSize, size());
    // If the pixel size is unknown, the old placement stays and only effects and hashes change.
    if (!cover.isEmpty()) {
        setImageScale(1.0);
        setImageRotation(0.0);
        setImagePos(QPointF((size().width() - cover.width()) / 2.0, (size().height() - cover.height()) / 2.0));
        setImageSize(cover);
    }
    if (content.correctionEffect) {
        // Cloned because an effect has one parent observer, and the content may still be used
        // elsewhere.
        setImageCorrectionEffect(content.correctionEffect->clone());
    } else {
        resetCorrectionEffect();
    }
    applyDefaultImageEffect(content.effects);
    // A content without its own unique id is identified by its hash.
    setImageUniqueId(content.uniqueId.isEmpty() ? content.imageHash : content.uniqueId);
    setImageHash(content.imageHash);
    setExternalImageHash(content.externalImageHash);
    mLoadingError = false;
    endMacro();
}

void ImageItem::onRegisterImageAsyncArrived(ImageRegisterPayload payload)
{
    // Removed meanwhile: an assignment now would be no undo step, and undoing the removal would
    // bring the box back with a photo that no step takes away again.
    if (mRegisteringInProject && !project()) {
        // The mark set when the registration started has to be cleared here too, or the box would
        // stay marked as changing.
        setIsChangingImage(false);
        return;
    }
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload)
{
    // Has no effect for asynchronous calls that set the mark at their start; for the direct ones
    // it announces the beginning. A failed registration skips the block, keeps the old photo and
    // just clears the mark.
    setIsChangingImage(true);
    if (payload.success() && payload.imageManager) {
        const QSize pixels = payload.imageManager->imageSize(payload.imageId);
        const bool external = payload.imageType == DbFile::ImageTypeExternal;
        const ImageManager* own = imageManager();
        // An external version with the same pixel size as the photo it stands for keeps position,
        // size, scale and rotation. Any other picture is placed afresh.
        const bool reset = !external || !own || pixels != own->imageSize(mImageHash);
        const QSizeF cover = coverSize(pixels, size());
        beginMacro(tr("Image assigned"));
        QPointF offset;
        if (!cover.isEmpty()) {
            // With a 100 x 100 frame and a 400 x 200 photo, the cover is 200 x 100. Adopting makes
            // the frame 200 x 100 with offset (0, 0); otherwise the frame stays and the photo is
            // shifted to x = -50.
            if (payload.adoptImageSize)
                setSize(cover);
            else
                offset = QPointF((size().width() - cover.width()) / 2.0, (size().height() - cover.height()) / 2.0);
        }
        // An empty list drops the previous photo's effects, unless the frame's border brings its
        // own default.
        applyDefaultImageEffect(ImageEffectContainer());
        if (payload.effect) {
            setImageCorrectionEffect(payload.effect->clone());
        } else {
            resetCorrectionEffect();
        }
        // Without a pixel size there is nothing to place by; the placement stays.
        if (reset && !cover.isEmpty()) {
            setImageScale(1.0);
            setImageRotation(0.0);
            setImagePos(offset);
            setImageSize(cover);
            // Kind 2 carries a face centre. It replaces the plain centring and needs the photo
            // unrotated and at its new size, so it comes last.
            if (payload.faceCenter.kind == 2)
                setImagePos(calcNewImagePositionForFaceCenter(QPointF(payload.faceCenter.cx, payload.faceCenter.cy),
                                                              pixels, cover));
        }
        if (external) {
            setExternalImageHash(payload.imageId);
        } else {
            setImageUniqueId(payload.linkHash);
            setImageHash(payload.imageId);
            if (ApplicationDefault::isThemePackVersion())
                setOriginalImageHash(payload.imageId);
            // A leftover external hash would win in combinedImageHash and hide the new photo.
            setExternalImageHash(QString());
            // Photos copied from another document are not optimised in the PDF, and the project is
            // told the same for this image id.
            setOptimizeImageInPdf(!payload.sourceDocument);
            if (payload.sourceDocument && project())
                project()->updateOptimizeImageInPdf(payload.imageId, false);
        }
        mLoadingError = false;
        endMacro();
    }
    setIsChangingImage(false);
}

void ImageItem::resetCorrectionEffect()
{
    // A fresh copy, so that undo can set the old one again.
    if (!mImageCorrectionEffect)
        return;
    ImageEffect* fresh = mImageCorrectionEffect->clone();
    // The clone starts with the old settings, so they are reset before it is assigned.
    fresh->applyDefaults();
    setImageCorrectionEffect(fresh);
}

void ImageItem::applyDefaultImageEffect(const ImageEffectContainer& effects)
{
    // The border's default applies only when no effects were given; if the preset is not found,
    // the empty list is set as usual.
    if (effects.count() == 0 && hasPhotoStripBorder()) {
        for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
            if (preset.name() == QLatin1String("Greyscale")) {
                setImageEffects(preset);
                return;
            }
        }
    }
    setImageEffects(effects);
}

bool ImageItem::hasPhotoStripBorder() const
{
    const auto* border = qobject_cast<const BorderImageItemStyle*>(itemStyle());
    if (!border)
        return false;
    const ResourceFactory::Definition* frame =
        ResourceFactory::instance()->definition(ResourceFactory::TypeBorder, border->borderId());
    // An unknown border id gives no definition and counts as an ordinary border.
    return frame && frame->groupId == QLatin1String("photostrip");
}

void ImageItem::clearContents()
{
    if (!hasContent())
        return;
    // Kept before the hash is cleared, because the cached size is removed by the old hash further
    // down.
    const QString previous = mImageHash;
    beginMacro(tr("Image removed"));
    setImageUniqueId(QString());
    setImageHash(QString());
    setExternalImageHash(QString());
    // Back to the initial value, so that a setting made for a copied photo does not carry over to
    // the next one.
    setOptimizeImageInPdf(true);
    if (className() == QLatin1String("BackgroundImageItem"))
        setItemStyle(ItemStyleFactory::createDefaultStyle(this));
    ImageManager::removeCachedImageSize(previous);
    resetCorrectionEffect();
    endMacro();
}

bool ImageItem::doFaceDetection(bool force)
{
    ImageManager* manager = imageManager();
    if (!hasContent() || !manager || !FaceDetector::faceDetectionEnabled(force))
        return false;
    const QString id = mImageHash;
    QPointF centre;
    DbFile::FaceCenter stored;
    // Forcing skips the stored result, leaves kind at its default and so leads to a new scan of
    // the photo.
    if (!force)
        stored = manager->faceCenter(id);
    if (stored.kind == 2) {
        centre = QPointF(stored.cx, stored.cy);
    } else if (stored.kind == 1) {
        // Kind 1 records that an earlier scan gave no centre to use, so the photo is not scanned
        // again.
        return false;
    } else {
        DbFile* file = project() ? project()->dbFile() : nullptr;
        const QByteArray bytes = file ? file->imageData(id) : QByteArray();
        // Without data nothing is stored, so a later call can try again.
        if (bytes.isEmpty())
            return false;
        const FaceDetector::FaceScan scan = FaceDetector::instance()->scanImage(bytes, id, force, "doFaceDetection");
        manager->storeFaceCenter(id, scan);
        const DbFile::FaceCenter found = ImageManager::toFaceCenter(scan);
        if (found.kind != 2)
            return false;
        centre = QPointF(found.cx, found.cy);
    }
    beginMacro(tr("Face Detection"));
    const double rotation = mImageRotation;
    // The position is computed for an unrotated photo. Turning it back afterwards lets
    // setImageRotation add the offset for the angle.
    setImageRotation(0.0);
    // The negative sizes make the calculation look up the photo's pixels and the current image
    // size itself.
    setImagePos(calcNewImagePositionForFaceCenter(centre, QSize(-1, -1), QSizeF(-1.0, -1.0)));
    setImageRotation(rotation);
    endMacro();
    return true;
}

void ImageItem::setImageCorrectionEffect(ImageEffect* effect)
{
    if (effect == mImageCorrectionEffect)
        return;
    // The old effect is not deleted here, because the undo command carries its pointer and may set
    // it again.
    ImageEffect* previous = mImageCorrectionEffect;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::imageCorrectionEffect, QVariant::fromValue(previous),
                                QVariant::fromValue(effect), tr("Image corrected"));
        return;
    }
    mImageCorrectionEffect = effect;
    if (effect) {
        // Thread first, then parent, then observations: the effect has to be on the item's thread
        // and know its parent before it starts to watch anything.
        adoptToThreadOf(effect, this);
        effect->setParentObserver(this);
        effect->setupCustomObservations();
    }
    trackPropertyChange(this, PropertyKeys::imageCorrectionEffect, QVariant::fromValue(previous),
                        QVariant::fromValue(effect));
}

void ImageItem::initImageCorrection()
{
    // The factory's effects live on the main thread; a box a worker builds makes its own, so
    // that the effect can become the box's child there.
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || thread() == application->thread()) {
        setImageCorrectionEffect(ImageEffectFactory::createEffect(kCorrectionEffectClass));
        return;
    }
    if (ImageEffect* effect = createOwnEffect(kCorrectionEffectClass)) {
        // An effect made by class name still has to be initialised before it is set.
        effect->init();
        setImageCorrectionEffect(effect);
    }
}

void ImageItem::setImageEffects(const ImageEffectContainer& effects)
{
    // A list without modifications is ignored, so applying the same preset twice adds no undo
    // step.
    if (!mImageEffects.hasModifications(effects))
        return;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::imageEffects, QVariant::fromValue(mImageEffects),
                                QVariant::fromValue(effects), tr("Image effects changed"));
        return;
    }
    const ImageEffectContainer previous = mImageEffects;
    mImageEffects = effects;
    // Kept in step because saveToNode writes the preset name from this field.
    mEffectPresetName = effects.name();
    trackPropertyChange(this, PropertyKeys::imageEffects, QVariant::fromValue(previous),
                        QVariant::fromValue(mImageEffects));
}

QString ImageItem::combinedImageHash() const
{
    return mExternalImageHash.isEmpty() ? mImageHash : mExternalImageHash;
}

ImageManager* ImageItem::imageManager() const
{
    const Project* owner = project();
    return owner ? owner->imageManager() : nullptr;
}

QString ImageItem::imageFormat() const
{
    const ImageManager* manager = imageManager();
    return hasContent() && manager ? manager->imageFormat(combinedImageHash()) : QString();
}

QSize ImageItem::originalImageSize() const
{
    return contentPixelSize(imageManager());
}

QSize ImageItem::contentPixelSize(const ImageManager* manager) const
{
    if (!hasContent() || !manager)
        return QSize(-1, -1);
    // A reference rather than a call to combinedImageHash, which would copy the string on every
    // paint.
    const QString& id = mExternalImageHash.isEmpty() ? mImageHash : mExternalImageHash;
    // A print job renders the same boxes on its worker while the editor paints them: only the
    // box's own thread keeps the answer, the others ask the registry as before.
    const bool ownThread = QThread::currentThread() == thread();
    // The remembered size is tied to the hash, so a new photo misses here by itself and no setter
    // has to clear it.
    if (ownThread && mKnownPixels.isValid() && id == mKnownPixelsHash)
        return mKnownPixels;
    const QSize size = manager->imageSize(id);
    // A miss is asked again: the photo may be stored a moment later.
    if (ownThread && size.isValid()) {
        mKnownPixelsHash = id;
        mKnownPixels = size;
    }
    return size;
}

QRectF ImageItem::imageBoundingRect() const
{
    return QRectF(QPointF(0.0, 0.0), imageSize());
}

QString ImageItem::emptyImageHash()
{
    if (mEmptyImageHash.isEmpty()) {
        // Taken once and then kept, so an empty frame shows the same placeholder on each paint.
        // Without a sheet the hash stays empty, and the next call tries again.
        if (Sheet* owner = sheet())
            mEmptyImageHash = owner->emptyImageHashProvider()->next();
    }
    return mEmptyImageHash;
}

void ImageItem::setIsChangingImage(bool changing)
{
    // Repeated calls with the same value emit nothing, which lets the registration methods and the
    // finishing step both set the mark.
    if (changing == mIsChangingImage)
        return;
    mIsChangingImage = changing;
    Q_EMIT changingImage(changing);
}

void ImageItem::setCorrectionEffectPreview(bool preview)
{
    if (preview == mCorrectionEffectPreview)
        return;
    mCorrectionEffectPreview = preview;
    // The preview is a viewing state without undo step or place in the document; the signal is
    // sent by hand so that views draw again without the correction, or with it.
    emitFakePropertyChange(this, PropertyKeys::correctionEffectPreview, !preview, preview);
}

void ImageItem::moveImageEffectsToThread(QThread* thread)
{
    // Only the list's own thread can hand it on; a list with an owner travels with it.
    if (thread && !mImageEffects.parent() && mImageEffects.thread() == QThread::currentThread())
        mImageEffects.moveToThread(thread);
}
