/*
 * Holds the frameless size, crop box and frame width of a canvas and derives the sheet's own size
 * and crop box from them. A change of the project's attributes arrives in onPropertyDidChange,
 * which runs calculateAndSetSize; that updates the width first, then both rectangles, then items,
 * grid and backgrounds. A size change that turns the sheet comes in through the same slot and
 * transposes the frameless values, so that later calculations start from the turned sheet.
 */
#include "model/page/CanvasSheet.h"

#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "view/sheets/CanvasSheetGraphics.h"

#include <cmath>

namespace {

enum class Orientation { Square, Landscape, Portrait };

// A side of zero or less counts as square. The tolerance is relative, so sides that differ only by
// rounding are square too; 300 x 200 gives 1.5 and is landscape.
Orientation orientationOf(double width, double height)
{
    const double ratio = width <= 0.0 || height <= 0.0 ? 1.0 : width / height;
    if (std::abs(ratio - 1.0) * 1e12 <= std::min(std::abs(ratio), 1.0))
        return Orientation::Square;
    return ratio > 1.0 ? Orientation::Landscape : Orientation::Portrait;
}

} // namespace

CanvasSheet::CanvasSheet(QObject* parent)
    : Sheet(parent)
{
}

CanvasSheet::~CanvasSheet() = default;

// Changes the width alone; size, crop box and items follow only in calculateAndSetSize.
void CanvasSheet::setFrameWidth(double width)
{
    changeProperty(mFrameWidth, width, PropertyKeys::frameWidth, tr("Frame width changed"));
}

void CanvasSheet::init(const QSizeF& sizeWithoutFrame, const QRectF& cropBoxWithoutFrame, const double& frameWidth)
{
    // The three fields come first because sizeWithFrame() and cropBoxWithFrame() read them: 300 x
    // 200 with a frame of 20 starts as a sheet of 340 x 240.
    mSizeWithoutFrame = sizeWithoutFrame;
    mCropBoxWithoutFrame = cropBoxWithoutFrame;
    mFrameWidth = frameWidth;
    Sheet::init(Sheet::Canvas, sizeWithFrame(), cropBoxWithFrame());
}

void CanvasSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // setFrameWidth() goes through changeProperty, so the lock keeps reading a file from becoming
    // an undo step. A missing frameWidth attribute reads as 0.
    lockUndoStack();
    setSizeWithoutFrame(loadSizeFFromElement(element, QStringLiteral("sizeWithoutFrame")));
    setCropBoxWithoutFrame(loadRectFFromElement(element, QStringLiteral("cropBoxWithoutFrame")));
    setFrameWidth(element.attribute(QStringLiteral("frameWidth")).toDouble());
    unlockUndoStack();
}

void CanvasSheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Sheet::saveToNode(element, mode);
    saveSizeFToElement(element, mSizeWithoutFrame, QStringLiteral("sizeWithoutFrame"));
    saveRectFToElement(element, mCropBoxWithoutFrame, QStringLiteral("cropBoxWithoutFrame"));
    // Seventeen significant digits bring a double back unchanged, so the exact comparison in
    // calculateAndSetSize finds no difference after a reload.
    element.setAttribute(QStringLiteral("frameWidth"), QString::number(mFrameWidth, 'g', 17));
}

QString CanvasSheet::pageNumberString() const
{
    return tr("Canvas");
}

QRectF CanvasSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    return singleBackgroundRect(position);
}

QRectF CanvasSheet::rectForNewItem() const
{
    return rectForNewItemCentred();
}

bool CanvasSheet::useCustomCascadePosition() const
{
    return true;
}

MagneticGridDefinition CanvasSheet::magneticGridDefinition() const
{
    MagneticGridDefinition definition = Sheet::magneticGridDefinition();
    definition.top += mFrameWidth;
    definition.left += mFrameWidth;
    definition.right += mFrameWidth;
    definition.bottom += mFrameWidth;
    return definition;
}

SheetGraphics* CanvasSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new CanvasSheetGraphics(this, scene, nullptr), scene);
}

QSizeF CanvasSheet::sizeWithFrame() const
{
    return mSizeWithoutFrame + QSizeF(2.0 * mFrameWidth, 2.0 * mFrameWidth);
}

QRectF CanvasSheet::cropBoxWithFrame() const
{
    // For a crop box at (3, 3) of 294 x 194 and a frame of 20 the result is still at (3, 3), now
    // 334 x 234.
    QRectF box = mCropBoxWithoutFrame;
    box.setSize(box.size() + QSizeF(2.0 * mFrameWidth, 2.0 * mFrameWidth));
    return box;
}

void CanvasSheet::calculateAndSetSize()
{
    Project* owner = project();
    if (!owner)
        return;
    const double width = owner->attribute(AttributeName::FrameThickness).text(AttributeValue::kFrameWidthKey).toDouble();
    const double delta = width - mFrameWidth;
    // An unchanged width stops here, before a macro is opened, so no empty undo step appears.
    if (delta == 0.0)
        return;
    // One undo step; inside a recorded attribute change the stack is locked and that change carries it.
    const bool ownStep = !undoStackIsLocked();
    if (ownStep)
        beginMacro(tr("Frame width changed"));
    // Both calculations below read the stored width, so it has to change before them.
    setFrameWidth(width);
    // The crop box first: the reactions to the size already see it.
    setCropBox(cropBoxWithFrame());
    setSize(sizeWithFrame());
    adjustItemPositionsAfterFrameWidthChanged(delta);
    triggerMagneticGridRecreation();
    recalulatBackgroundGeometry();
    if (ownStep)
        endMacro();
    // Sent after each change of the width, whether or not the orientation differs.
    Q_EMIT owner->orientationChanged();
}

void CanvasSheet::adjustItemPositionsAfterFrameWidthChanged(double delta)
{
    // A change from 20 to 22.7 moves items by 2, one from 22.7 to 20 by -2, and a change below 1
    // leaves them in place.
    const double offset = std::trunc(delta);
    for (Layer* layer : layers()) {
        for (Item* item : layer->items()) {
            if (qobject_cast<BackgroundImageItem*>(item))
                continue;
            item->setPos(item->pos() + QPointF(offset, offset));
        }
    }
}

void CanvasSheet::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                      QVariant newValue)
{
    // Without a project, project() is null; the first test keeps a null observer from matching it.
    if (observer && observer == project() && key == PropertyKeys::attribute) {
        // Undoing the first choice restores a value without kind: either side names the option.
        if (newValue.value<AttributeValue>().kind() == AttributeName::FrameThickness
            || oldValue.value<AttributeValue>().kind() == AttributeName::FrameThickness)
            calculateAndSetSize();
    } else if (observer == this && key == PropertyKeys::size) {
        // The crop box stands for the orientation before the change. With a crop box of 340 x 240
        // and a new size of 240 x 340, frameless 300 x 200 becomes 200 x 300. Code that turns the
        // sheet must therefore set the size before the crop box, or both already agree and nothing
        // is transposed.
        const QRectF crop = cropBox();
        const QSizeF size = newValue.toSizeF();
        if (orientationOf(crop.width(), crop.height()) != orientationOf(size.width(), size.height())) {
            setCropBoxWithoutFrame(transposedRect(mCropBoxWithoutFrame));
            setSizeWithoutFrame(mSizeWithoutFrame.transposed());
        }
    }
    Sheet::onPropertyDidChange(observer, key, oldValue, newValue);
}
