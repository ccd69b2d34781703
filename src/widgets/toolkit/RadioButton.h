#pragma once

#include "widgets/toolkit/AbstractSvgContentWidget.h"

#include <QRadioButton>

// The application's radio button: its indicator is an SVG image chosen by state.
class RadioButton : public QRadioButton, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)

public:
    explicit RadioButton(QWidget* parent = nullptr);
    explicit RadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
