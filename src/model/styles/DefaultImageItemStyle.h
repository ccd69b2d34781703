#pragma once

#include "model/styles/DefaultItemStyle.h"
#include "model/ImageEffects/ImageEffectContainer.h"

// The style of an image box: the box style plus effects that belong to the style rather than to
// the photo; the box renders them after its own.
class DefaultImageItemStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(ImageEffectContainer imageStyleEffects READ imageStyleEffects WRITE setImageStyleEffects)

public:
    explicit DefaultImageItemStyle(QObject* parent = nullptr);
    ~DefaultImageItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    void setupCustomObservations() override;

    virtual ImageEffectContainer imageStyleEffects() const;
    virtual void setImageStyleEffects(const ImageEffectContainer& effects);
    // Keeps the effects read from child elements, in document order.
    bool appendInitFromNodeStorableChild(Storable* child) override;

private:
    void keepEffectsWithStyle();

    ImageEffectContainer mImageStyleEffects;
};
