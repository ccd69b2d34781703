/*
 * Draws an image box's picture large while its effects are edited on a working copy taken from the
 * box when this item is made. A change in that copy comes back as a signal, which repaints the
 * picture and reports whether the copy now differs from the box. Only saveEffects() carries the
 * copy back. Zooming runs alongside: needsFastScale() holds while the project flags a running view
 * scaling, and the end of that flag triggers one more repaint.
 */
#include "widgets/toolkit/ImageEffectGraphics.h"

#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "model/project/Project.h"
#include "view/actors/RedEyeRemovalGraphics.h"

#include <QPainter>

namespace {

ImageEffectContainer effectsOf(ImageItem *item)
{
    // A null item yields an empty list, so the base class can still be built.
    return item ? item->imageEffects() : ImageEffectContainer();
}

} // namespace

ImageEffectGraphics::ImageEffectGraphics(ImageItem *item, bool withLoadingIndicator, QGraphicsItem *parent)
    : ImageEffectPixmapGridItem(0, nullptr, item, effectsOf(item), withLoadingIndicator, parent)
{
    setPen(Qt::NoPen);
    if (item) {
        if (RootPropertyObserver *root = item->rootPropertyObserver())
            connect(root, &RootPropertyObserver::propertyDidChange, this, &ImageEffectGraphics::onPropertyDidChange);
    }
    connect(effects(), &ImageEffectContainer::changed, this, &ImageEffectGraphics::onEffectValueChanged);
}

bool ImageEffectGraphics::needsFastScale() const
{
    if (ImageEffectPixmapGridItem::needsFastScale())
        return true;
    const Project *project = imageItem() ? imageItem()->project() : nullptr;
    return project && project->isDrawingViewScaling();
}

void ImageEffectGraphics::adjustGeometry(const QSizeF &size)
{
    prepareGeometryChange();
    setRect(QRectF(QPointF(0.0, 0.0), size));
    // Red-eye areas are children placed on the picture, so they are told once the new rectangle is
    // set.
    for (QGraphicsItem *child : childItems()) {
        if (auto *eye = dynamic_cast<RedEyeRemovalGraphics *>(child))
            eye->triggerGeometryChange();
    }
}

void ImageEffectGraphics::saveEffects()
{
    if (ImageItem *item = imageItem())
        item->setImageEffects(*effects());
}

void ImageEffectGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const QRectF bounds = boundingRect();
    painter->setPen(QColor(QStringLiteral("#353535")));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(bounds);
    // The view scales the scene; the picture is asked at the item's own size.
    const QRect aligned = bounds.toAlignedRect();
    // Rounded outwards to whole pixels: bounds of 100.4 x 50.2 at the origin ask for 101 x 51.
    const QPixmap pixmap = loadPixmap(aligned.size());
    if (!pixmap.isNull())
        painter->drawPixmap(aligned, pixmap);
}

void ImageEffectGraphics::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                              QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    ImageItem *item = imageItem();
    // The signal comes from the root observer, so anything not sent for this box's own project is
    // dropped.
    if (!item || !property || property != item->project())
        return;
    // Once the zoom animation is over, the exact pixmap for the new size is loaded.
    if (propertyKey == PropertyKeys::isDrawingViewScaling && !newValue.toBool())
        update();
}

void ImageEffectGraphics::onEffectValueChanged()
{
    update();
    Q_EMIT effectsChanged(hasModifications());
}
