/*
 * Keeps the text settings of a box next to whatever DefaultItemStyle holds. The accessors read and
 * write the private fields directly and hand values out by copy, so changing a returned format has
 * no effect until it is set again. Most of them are virtual, which lets a subclass reroute them.
 */
#pragma once

#include "model/DefaultItemStyle.h"

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// The style of a text box.
class DefaultTextItemStyle : public DefaultItemStyle
{
    Q_OBJECT

public:
    explicit DefaultTextItemStyle(QObject* parent = nullptr);
    ~DefaultTextItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // Text fields.
    virtual Qt::Alignment alignment() const { return mAlignment; }
    virtual void setAlignment(Qt::Alignment alignment) { mAlignment = alignment; }
    virtual Qt::Alignment vAlignment() const { return mVAlignment; }
    virtual void setVAlignment(Qt::Alignment alignment) { mVAlignment = alignment; }
    virtual QTextCharFormat format() const { return mFormat; }
    virtual void setFormat(const QTextCharFormat& format) { mFormat = format; }
    virtual QTextBlockFormat blockFormat() const { return mBlockFormat; }
    virtual void setBlockFormat(const QTextBlockFormat& format) { mBlockFormat = format; }
    virtual double horizontalMargin() const { return mHorizontalMargin; }
    virtual void setHorizontalMargin(double margin) { mHorizontalMargin = margin; }
    virtual double verticalMargin() const { return mVerticalMargin; }
    virtual void setVerticalMargin(double margin) { mVerticalMargin = margin; }
    virtual QString backgroundImageId() const { return mBackgroundImageId; }
    virtual void setBackgroundImageId(const QString& id) { mBackgroundImageId = id; }
    // Not virtual, although its setter is: a subclass can change how the colour is stored but not
    // how it is read here.
    QColor originalTextColor() const { return mOriginalTextColor; }
    virtual void setOriginalTextColor(const QColor& color) { mOriginalTextColor = color; }
    // Stores straight into the field and is not virtual, so it bypasses a subclass's override of
    // setFormat.
    void setFormatNoUndo(const QTextCharFormat& format) { mFormat = format; }
    void setBlockFormatNoUndo(const QTextBlockFormat& format) { mBlockFormat = format; }

    // Equal text settings: alignments, text colour, point size, first font family, weight,
    // italic, underline, strike-out, line height, margins, original colour and background
    // image. Nothing of the box style takes part.
    bool operator==(const DefaultTextItemStyle& other) const;
    // Built on operator==, so the two cannot disagree. A new text setting has to be added there
    // before either of them notices it.
    bool operator!=(const DefaultTextItemStyle& other) const { return !(*this == other); }

private:
    void setTextDefaults();

    // The horizontal and vertical parts are kept in separate fields. Code that needs one combined
    // value has to join them; with the defaults that gives AlignLeft | AlignTop.
    Qt::Alignment mAlignment = Qt::AlignLeft;
    Qt::Alignment mVAlignment = Qt::AlignTop;
    QTextCharFormat mFormat;
    QTextBlockFormat mBlockFormat;
    double mHorizontalMargin = 0.0;
    double mVerticalMargin = 0.0;
    QString mBackgroundImageId;
    QColor mOriginalTextColor = Qt::black;
};
