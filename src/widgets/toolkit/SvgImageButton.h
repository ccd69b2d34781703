/*
 * Joins a flat push button with the SVG drawing of AbstractSvgContentWidget. The properties let a
 * style sheet set image path, colours, padding and rotation through qproperty- entries. A paint
 * draws the button through the style first and the SVG over it.
 */
#pragma once

#include "widgets/toolkit/AbstractSvgContentWidget.h"
#include "widgets/toolkit/FlatImageButton.h"

// A flat button that draws a recoloured SVG image, optionally rotated and left of its text.
class SvgImageButton : public FlatImageButton, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double padding READ padding WRITE setPadding)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)

public:
    explicit SvgImageButton(QWidget* parent = nullptr);
    explicit SvgImageButton(const QString& text, QWidget* parent = nullptr);
    // Unlike the other two constructors, this one sets no icon size of its own.
    SvgImageButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
