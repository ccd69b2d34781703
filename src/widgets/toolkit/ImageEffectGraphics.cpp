#include "widgets/toolkit/ImageEffectGraphics.h"

#include "model/page/ImageItem.h"
#include "view/actors/RedEyeRemovalGraphics.h"

#include <QPainter>

ImageEffectGraphics::ImageEffectGraphics(ImageItem* item, bool editing, QGraphicsItem* parent)
    : QObject(nullptr)
    , QGraphicsRectItem(parent)
    , mImageItem(item)
{
    Q_UNUSED(editing);
    setPen(Qt::NoPen);
    if (item)
        mEffects = item->imageEffects();
    connect(&mEffects, &ImageEffectContainer::changed, this, &ImageEffectGraphics::onEffectsChanged);
}

ImageEffectGraphics::~ImageEffectGraphics() = default;

bool ImageEffectGraphics::hasModifications() const
{
    return mImageItem && mEffects.hasModifications(mImageItem->imageEffects());
}

void ImageEffectGraphics::adjustGeometry(const QSizeF& size)
{
    prepareGeometryChange();
    setRect(QRectF(QPointF(0.0, 0.0), size));
    for (QGraphicsItem* child : childItems()) {
        if (auto* eye = dynamic_cast<RedEyeRemovalGraphics*>(child))
            eye->triggerGeometryChange();
    }
}

void ImageEffectGraphics::saveEffects()
{
    if (!mImageItem)
        return;
    mImageItem->setImageEffects(mEffects);
    emit effectsChanged(hasModifications());
}

void ImageEffectGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    // The photo itself is drawn by the pixmap cells; until then a neutral ground shows the area.
    painter->fillRect(rect(), QColor(0x80, 0x80, 0x80));
}

void ImageEffectGraphics::onEffectsChanged()
{
    emit effectsChanged(hasModifications());
}
