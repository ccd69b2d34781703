#include "model/DefaultImageItemStyle.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/PropertyKeys.h"

#include <QThread>

DefaultImageItemStyle::DefaultImageItemStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
}

DefaultImageItemStyle::~DefaultImageItemStyle() = default;

void DefaultImageItemStyle::init()
{
    DefaultItemStyle::init();
    keepEffectsWithStyle();
}

void DefaultImageItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    keepEffectsWithStyle();
}

// The effect list lives on the style's thread as its child, so it reaches the main thread with
// the style even when a worker read the style; effect changes reach the undo stack through it.
void DefaultImageItemStyle::keepEffectsWithStyle()
{
    if (mImageStyleEffects.thread() != thread() && !mImageStyleEffects.parent()
        && mImageStyleEffects.thread() == QThread::currentThread())
        mImageStyleEffects.moveToThread(thread());
    if (mImageStyleEffects.thread() == thread())
        mImageStyleEffects.setParentObserver(this);
}

void DefaultImageItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    DefaultItemStyle::saveToNode(element, mode);
    for (const ImageEffect* effect : mImageStyleEffects.effects()) {
        QDomElement effectElement = createAndAppendElement(element, effect);
        effect->saveToNode(effectElement, mode);
    }
}

void DefaultImageItemStyle::setupCustomObservations()
{
    keepEffectsWithStyle();
}

ImageEffectContainer DefaultImageItemStyle::imageStyleEffects() const
{
    return mImageStyleEffects;
}

void DefaultImageItemStyle::setImageStyleEffects(const ImageEffectContainer& effects)
{
    changeProperty(mImageStyleEffects, effects, PropertyKeys::imageStyleEffects, tr("Image Style effects changed"));
}

bool DefaultImageItemStyle::appendInitFromNodeStorableChild(Storable* child)
{
    auto* effect = dynamic_cast<ImageEffect*>(child);
    if (!effect)
        return false;
    mImageStyleEffects.appendWithoutUndo(effect);
    return true;
}
