#pragma once

#include "model/styles/DefaultItemStyle.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// The style of a text box: the box style plus the text's default character and block formats,
// its alignments, inner margins and an optional stretched background picture.
class DefaultTextItemStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(Qt::Alignment vAlignment READ vAlignment WRITE setVAlignment)
    Q_PROPERTY(QTextCharFormat format READ format WRITE setFormat)
    Q_PROPERTY(QTextBlockFormat blockFormat READ blockFormat WRITE setBlockFormat)
    Q_PROPERTY(double horizontalMargin READ horizontalMargin WRITE setHorizontalMargin)
    Q_PROPERTY(double verticalMargin READ verticalMargin WRITE setVerticalMargin)
    Q_PROPERTY(QString backgroundImageId READ backgroundImageId WRITE setBackgroundImageId)
    Q_PROPERTY(QColor originalTextColor READ originalTextColor WRITE setOriginalTextColor)

public:
    explicit DefaultTextItemStyle(QObject* parent = nullptr);
    ~DefaultTextItemStyle() override;

    void init() override;
    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;
    void paint(const PaintContext& context) const override;
    bool paintRestoresPainter(const PaintContext& context) const override;
    // The shadow values and the font flags; fonts and borders are not copied.
    void applyWithProjectDesignStyle(ItemStyle* other) override;

    virtual Qt::Alignment alignment() const { return mAlignment; }
    virtual void setAlignment(Qt::Alignment alignment);
    virtual Qt::Alignment vAlignment() const { return mVAlignment; }
    virtual void setVAlignment(Qt::Alignment alignment);
    virtual QTextCharFormat format() const { return mFormat; }
    virtual void setFormat(const QTextCharFormat& format);
    virtual QTextBlockFormat blockFormat() const { return mBlockFormat; }
    virtual void setBlockFormat(const QTextBlockFormat& format);
    virtual double horizontalMargin() const { return mHorizontalMargin; }
    virtual void setHorizontalMargin(double margin);
    virtual double verticalMargin() const { return mVerticalMargin; }
    virtual void setVerticalMargin(double margin);
    virtual QString backgroundImageId() const { return mBackgroundImageId; }
    virtual void setBackgroundImageId(const QString& id);
    virtual void setOriginalTextColor(const QColor& color) { mOriginalTextColor = color; }
    QColor originalTextColor() const { return mOriginalTextColor; }

    // While the text view synchronises the style with the edited text: no undo step.
    void setFormatNoUndo(const QTextCharFormat& format) { mFormat = format; }
    void setBlockFormatNoUndo(const QTextBlockFormat& format) { mBlockFormat = format; }

    // The background picture's insets, which the text keeps clear of; zero without a picture.
    QMarginsF backgroundImageMargins() const;
    // The block format with the style's horizontal alignment, for the text's blocks.
    QTextBlockFormat blockFormatWithAlignment() const;

    // Equal text settings: alignments, text colour, point size, first font family, weight,
    // italic, underline, strike-out, line height, margins, original colour and background
    // image. Nothing of the box style takes part: saved text styles are found by it.
    bool operator==(const DefaultTextItemStyle& other) const;
    bool operator!=(const DefaultTextItemStyle& other) const { return !(*this == other); }

private:
    void setTextDefaults();

    Qt::Alignment mAlignment = Qt::AlignLeft;
    Qt::Alignment mVAlignment = Qt::AlignTop;
    QTextCharFormat mFormat;
    QTextBlockFormat mBlockFormat;
    double mHorizontalMargin = 0.0;
    double mVerticalMargin = 0.0;
    QString mBackgroundImageId;
    QColor mOriginalTextColor = Qt::black;
};
