#pragma once

#include "model/styles/ItemStyle.h"

// The style of background images and the plain item kinds: the content painted with one opacity.
class BackgroundColorItemStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha)

public:
    explicit BackgroundColorItemStyle(QObject* parent = nullptr);
    ~BackgroundColorItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool hasFillColor() const override;
    // The opacity stays set on the painter for the rest of the item's paint.
    void paint(const PaintContext& context) const override;

    virtual double backgroundAlpha() const { return mBackgroundAlpha; }
    virtual void setBackgroundAlpha(double alpha);

private:
    double mBackgroundAlpha = 1.0;
};
