#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QSize>

// A picture from a file fitted into a given size, framed in the hover colour under the mouse.
class PixmapLabel : public QLabel
{
    Q_OBJECT

public:
    PixmapLabel(const QString& filePath, const QSize& size, QWidget* parent = nullptr);

    void setHoverColor(const QColor& color);

    // The size given at construction; the label's own when a side of it is not above 0.
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPixmap;
    QSize mSize;
    QColor mHoverColor;
    bool mHovered = false;
};
