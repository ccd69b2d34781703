#pragma once

#include "model/persistence/PropertyObserver.h"
#include "view/scene/DisplayGraphics.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

class ImageEffectContainer;
class ImageEffectGraphics;
class ImageItem;

// The root of the image-effect editing mode: a large preview of one box with a working copy of
// its effects, written back as one step on save.
class EffectDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    static constexpr double kViewportInsetX = 50.0;
    static constexpr double kViewportInsetY = 50.0;

    explicit EffectDisplayGraphics(GraphicsScene* scene);
    ~EffectDisplayGraphics() override;

    void adjustGeometry(const QSize& viewportSize, const double& zoom) override;

    // The box whose effects are edited; null when none is, or it left the model meanwhile.
    ImageItem* imageItem() const;
    // Ends the current editing without saving and starts one on item (none for null).
    void setImageItem(ImageItem* item);
    // The working copy the effect panels edit; null while nothing is edited.
    ImageEffectContainer* currentEffects() const;
    ImageEffectGraphics* effectGraphics() const;
    void setEffectPreset(const ImageEffectContainer& preset);

    void saveAndClose();
    bool close();

Q_SIGNALS:
    void effectsChanged(bool modified);
    void effectPresetChanged();

public Q_SLOTS:
    virtual void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                                     QVariant newValue);

private:
    void endEditingAndLeave();

    QPointer<ImageItem> mImageItem;
    QPointer<ImageEffectGraphics> mPreview;
    QMetaObject::Connection mObserverConnection;
};
