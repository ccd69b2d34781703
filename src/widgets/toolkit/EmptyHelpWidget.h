#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPixmap>

class QPainter;

// A clickable picture, fitted into the contents rectangle; the style sheets usually supply it
// through the pixmap property, so it follows the application style and the screen resolution.
class EmptyHelpWidget : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit EmptyHelpWidget(QWidget* parent = nullptr);

    QPixmap pixmap() const;
    // Only assigns; the owner repaints.
    virtual void setPixmap(const QPixmap& pixmap);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // The pixmap at its logical size scaled by the mode, centred in the style's contents rectangle.
    void drawPixmap(QPainter* painter, Qt::AspectRatioMode mode) const;

private:
    QPixmap mPixmap;
};
