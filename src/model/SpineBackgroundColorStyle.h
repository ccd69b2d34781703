/*
 * Holds the spine's current colour beside an original one, both transparent at first; a
 * transparent current colour means there is no fill.
 */
#pragma once

#include "model/ItemStyle.h"

#include <QColor>

// The background colour of a spine.
class SpineBackgroundColorStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit SpineBackgroundColorStyle(QObject* parent = nullptr);
    ~SpineBackgroundColorStyle() override;

    void init() override;
    bool hasFillColor() const override;

    QColor color() const { return mColor; }
    virtual void setColor(const QColor& color);
    QColor originalColor() const { return mOriginalColor; }
    // Assigned directly, so unlike setColor() it does not pass through changeProperty().
    virtual void setOriginalColor(const QColor& color) { mOriginalColor = color; }

private:
    QColor mColor = Qt::transparent;
    QColor mOriginalColor = Qt::transparent;
};
