#pragma once

#include "model/ItemStyle.h"

#include <QColor>

// The box style of an item: fill and border.
class DefaultItemStyle : public ItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

public:
    explicit DefaultItemStyle(QObject* parent = nullptr);
    ~DefaultItemStyle() override;

    bool hasFillColor() const override;

    virtual QColor fillColor() const { return mFillColor; }
    virtual void setFillColor(const QColor& color);
    virtual void setOriginalFillColor(const QColor& color) { mOriginalFillColor = color; }
    QColor originalFillColor() const { return mOriginalFillColor; }
    virtual int borderLineType() const { return mBorderLineType; }
    virtual double borderWidth() const { return mBorderWidth; }
    virtual QColor borderColor() const { return mBorderColor; }
    virtual void setBorderColor(const QColor& color);
    virtual void setOriginalBorderColor(const QColor& color) { mOriginalBorderColor = color; }
    QColor originalBorderColor() const { return mOriginalBorderColor; }
    bool hasBorder() const;

private:
    QColor mFillColor = Qt::transparent;
    QColor mOriginalFillColor = Qt::transparent;
    int mBorderLineType = Qt::NoPen;
    double mBorderWidth = 1.0;
    QColor mBorderColor = Qt::black;
    QColor mOriginalBorderColor = Qt::black;
    double mBackgroundOpacity = 1.0;
};
