#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointer>
#include <QSizeF>

class ImageItem;

// The large preview of an image box while its effects are edited: it holds a working copy of the
// box's effect list that the effect panels change, and writes it back only on save.
class ImageEffectGraphics : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    ImageEffectGraphics(ImageItem* item, bool editing, QGraphicsItem* parent = nullptr);
    ~ImageEffectGraphics() override;

    ImageItem* imageItem() const { return mImageItem; }
    ImageEffectContainer* currentEffects() { return &mEffects; }
    // Whether the working copy differs from the box's effects; false once the box is gone.
    bool hasModifications() const;

    // Sizes the preview and re-places the red-eye areas laid over it.
    void adjustGeometry(const QSizeF& size);
    // One undo step on the box; nothing when the box is gone.
    void saveEffects();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

Q_SIGNALS:
    void effectsChanged(bool modified);

private:
    void onEffectsChanged();

    QPointer<ImageItem> mImageItem;
    ImageEffectContainer mEffects;
};
