#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>

// The screen area under the pointer, enlarged, with a crosshair over its centre.
class ColorMagnifier : public QLabel
{
    Q_OBJECT

public:
    explicit ColorMagnifier(QWidget* parent = nullptr);

    void setMagnifierPixmap(const QPixmap& pixmap);
    // The opaque colour of the sample's centre pixel; invalid without a sample.
    QColor color() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap mPixmap;
};
