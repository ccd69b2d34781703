#pragma once

#include <QColor>
#include <QLabel>
#include <QList>

class ColorPickerMenu;

// A grid of colour swatches read from one of the colour menu's shared lists.
class ColorGrid : public QLabel
{
    Q_OBJECT

public:
    enum ColorSource { DefaultSource = 0, UserSource = 1 };

    ColorGrid(ColorPickerMenu* menu, ColorSource source);

    // The index of the list entry under the point, or -1.
    int hitTest(const QPoint& point) const;
    // The rectangle of the swatch of a row and column, both from 0.
    static QRect swatchRect(int row, int column);

Q_SIGNALS:
    void colorClicked(QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QList<QColor>& colors() const;

    ColorPickerMenu* mMenu;
    ColorSource mSource;
    int mColumns = 12;
    int mRows;
    QColor mHoveredColor;
};
