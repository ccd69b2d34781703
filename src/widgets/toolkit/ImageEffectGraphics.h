#pragma once

#include "model/persistence/PropertyObserver.h"
#include "widgets/toolkit/ImageEffectPixmapGridItem.h"

#include <QSizeF>
#include <QVariant>

class ImageItem;

// The large picture of an image box while its effects are edited, outside any grid: it holds
// a working copy of the box's effect list that the effect panels change, reports every change
// and writes the list back only on save.
class ImageEffectGraphics : public ImageEffectPixmapGridItem
{
    Q_OBJECT

public:
    ImageEffectGraphics(ImageItem *item, bool withLoadingIndicator, QGraphicsItem *parent = nullptr);

    ImageEffectContainer *currentEffects() { return effects(); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // Also while the drawing view animates a zoom, so no effect rendering starts meanwhile.
    bool needsFastScale() const override;

    // Sizes the picture and re-places the red-eye areas laid over it.
    void adjustGeometry(const QSizeF &size);
    // The working list onto the box, as one undo step; nothing when the box is gone.
    void saveEffects();

Q_SIGNALS:
    void effectsChanged(bool hasModifications);

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);
    void onEffectValueChanged();
};
