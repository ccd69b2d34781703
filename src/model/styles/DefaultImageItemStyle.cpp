#include "model/styles/DefaultImageItemStyle.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/persistence/PropertyKeys.h"

DefaultImageItemStyle::DefaultImageItemStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
    // A child from the start: effects read on a worker thread then stay with the style.
    mImageStyleEffects.setParentObserver(this);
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

// The effect list is the style's child, so it moves to the main thread with the style and its
// changes reach the undo stack through the style and its item.
void DefaultImageItemStyle::keepEffectsWithStyle()
{
    if (mImageStyleEffects.parent() != this && mImageStyleEffects.thread() == thread())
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
