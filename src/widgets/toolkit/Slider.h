#pragma once

#include "widgets/toolkit/AbstractSvgContentWidget.h"

#include <QColor>
#include <QSlider>

// A horizontal slider drawn as a thin rounded bar with an SVG knob recoloured by state.
class Slider : public QSlider, public AbstractSvgContentWidget
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath)
    Q_PROPERTY(QColor svgHoverColor READ svgHoverColor WRITE setSvgHoverColor)
    Q_PROPERTY(QColor svgFillColor READ svgFillColor WRITE setSvgFillColor)
    Q_PROPERTY(QColor svgDisabledColor READ svgDisabledColor WRITE setSvgDisabledColor)
    Q_PROPERTY(QColor grooveColor READ grooveColor WRITE setGrooveColor)
    Q_PROPERTY(QColor grooveColorDisabled READ grooveColorDisabled WRITE setGrooveColorDisabled)

public:
    explicit Slider(QWidget* parent = nullptr);

public Q_SLOTS:
    virtual QColor grooveColor() const;
    // The setters only store; the next paint uses the colour.
    virtual void setGrooveColor(const QColor& color);
    virtual QColor grooveColorDisabled() const;
    virtual void setGrooveColorDisabled(const QColor& color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mGrooveColor;
    QColor mGrooveColorDisabled;
};
