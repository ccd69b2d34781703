/*
 * Shows one image box enlarged, with a working copy of its effects, and writes that copy back only
 * in saveAndClose(). setImageItem() both starts and ends a session: it builds the preview, passes
 * on its change signal and listens to the root of the box's model tree. When the box is about to
 * be removed, or is found destroyed, onPropertyDidChange() ends the session unsaved and asks the
 * scene for sheet mode.
 */
#include "view/scene/EffectDisplayGraphics.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/page/ImageItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/persistence/RootPropertyObserver.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/ImageEffectGraphics.h"

#include <QGraphicsScene>

#include <algorithm>

EffectDisplayGraphics::EffectDisplayGraphics(GraphicsScene* scene)
    : QObject(nullptr)
    , DisplayGraphics(scene)
{
    setFlag(QGraphicsItem::ItemHasNoContents, true);
}

EffectDisplayGraphics::~EffectDisplayGraphics()
{
    // The QObject base would cut this connection only after the members are gone, so it is cut
    // here.
    QObject::disconnect(mObserverConnection);
}

void EffectDisplayGraphics::adjustGeometry(const QSize& viewportSize, const double& zoom)
{
    if (!mImageItem || !mPreview)
        return;
    // A 900 x 700 viewport leaves 800 x 600; a 4000 x 2000 image then fits as 800 x 400, and zoom
    // 1.5 makes it 1200 x 600. Zoom is held between 1 and 2, so it never shrinks the fitted size.
    const QSizeF available(std::max(0.0, viewportSize.width() - 2.0 * kViewportInsetX),
                           std::max(0.0, viewportSize.height() - 2.0 * kViewportInsetY));
    const QSize source = mImageItem->originalImageSize();
    QSizeF size;
    if (source.width() > 0 && source.height() > 0)
        size = QSizeF(source).scaled(available, Qt::KeepAspectRatio);
    size *= std::clamp(zoom, 1.0, 2.0);
    const QRect aligned = QRectF(QPointF(0.0, 0.0), size).toAlignedRect();
    setRect(aligned);
    mPreview->adjustGeometry(QSizeF(aligned.size()));
}

ImageItem* EffectDisplayGraphics::imageItem() const
{
    return mImageItem && mImageItem->parentObserver() ? mImageItem.data() : nullptr;
}

void EffectDisplayGraphics::setImageItem(ImageItem* item)
{
    if (mPreview) {
        // The member is cleared before the old preview goes, so code called back during the
        // removal finds no session.
        ImageEffectGraphics* preview = mPreview;
        mPreview = nullptr;
        if (preview->scene())
            preview->scene()->removeItem(preview);
        delete preview;
    }
    // Kept as a handle: the old box may already have left its tree, so its root is unknown.
    QObject::disconnect(mObserverConnection);
    mObserverConnection = {};
    mImageItem = item;
    if (!item)
        return;
    mPreview = new ImageEffectGraphics(item, true, this);
    connect(mPreview, &ImageEffectGraphics::effectsChanged, this, &EffectDisplayGraphics::effectsChanged);
    if (RootPropertyObserver* root = item->rootPropertyObserver())
        mObserverConnection = connect(root, &RootPropertyObserver::propertyDidChange, this,
                                      &EffectDisplayGraphics::onPropertyDidChange);
}

ImageEffectContainer* EffectDisplayGraphics::currentEffects() const
{
    return mPreview ? mPreview->currentEffects() : nullptr;
}

void EffectDisplayGraphics::setEffectPreset(const ImageEffectContainer& preset)
{
    // The signal below is sent only when the preset differs from the working copy.
    ImageEffectContainer* effects = currentEffects();
    if (!effects || !effects->hasModifications(preset))
        return;
    *effects = preset;
    emit effectPresetChanged();
}

void EffectDisplayGraphics::saveAndClose()
{
    if (imageItem() && mPreview && mPreview->hasModifications()) {
        QString label;
        for (const ImageEffect* effect : mPreview->currentEffects()->effects())
            label += effect->className() + QLatin1Char(';');
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Image, QStringLiteral("ApplyFilter"),
                                                      label, -1);
        // Saving has to come before setImageItem(nullptr), which deletes the preview that does it.
        mPreview->saveEffects();
    }
    setImageItem(nullptr);
}

bool EffectDisplayGraphics::close()
{
    // Drops unsaved effects.
    setImageItem(nullptr);
    return false;
}

void EffectDisplayGraphics::onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey,
                                                QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    // The guarded pointer is null once the box is destroyed, while the tree's root may still
    // report changes.
    if (!mImageItem) {
        endEditingAndLeave();
        return;
    }
    if (mPreview && property && property == mImageItem->imageCorrectionEffect())
        mPreview->update();
    if (propertyKey == PropertyKeys::beforeRemoveItem && property == mImageItem.data())
        endEditingAndLeave();
}

void EffectDisplayGraphics::endEditingAndLeave()
{
    // The session ends first, since the scene may refuse the mode switch while the editor
    // animates.
    setImageItem(nullptr);
    if (GraphicsScene* scene = graphicsScene())
        scene->setDisplayMode(DisplayModeSheet, false);
}

ImageEffectGraphics* EffectDisplayGraphics::effectGraphics() const
{
    return mPreview;
}
