/*
 * Declares a style with a current colour and an original colour next to the outline and shadow
 * values it inherits. The current colour is what paint() fills with and what hasFillColor()
 * judges. It is changed through changeProperty(), while the original colour is a plain assignment
 * that reports no change.
 */
#pragma once

#include "model/styles/ItemStyle.h"

#include <QColor>

// The background colour of a spine.
class SpineBackgroundColorStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor originalColor READ originalColor WRITE setOriginalColor)

public:
    explicit SpineBackgroundColorStyle(QObject* parent = nullptr);
    ~SpineBackgroundColorStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    bool hasFillColor() const override;
    // Fills the item's bounding rectangle with the colour, transparent included.
    void paint(const PaintContext& context) const override;

    virtual QColor color() const { return mColor; }
    virtual void setColor(const QColor& color);
    virtual void setOriginalColor(const QColor& color) { mOriginalColor = color; }
    QColor originalColor() const { return mOriginalColor; }

private:
    QColor mColor = Qt::transparent;
    QColor mOriginalColor = Qt::transparent;
};
