/*
 * Shows the current colour as a small field and owns the menu that changes it. A colour set from
 * outside goes to the field and on to the menu without a signal; one chosen in the menu comes back
 * through onColorSelected, which reports it.
 */
#include "widgets/toolkit/ColorPicker.h"

#include "widgets/toolkit/ColorPickerMenu.h"

#include <QPainter>

ColorPicker::ColorPicker(QWidget* parent)
    : FlatImageButton(parent)
{
    setFixedSize(30, 18);
    resetMenu();
}

void ColorPicker::resetMenu()
{
    // The pointer clears itself when the menu is deleted, so a living menu is kept and connected
    // just once.
    if (mMenu)
        return;
    setMenu(nullptr);
    mMenu = new ColorPickerMenu(this);
    connect(mMenu.data(), &ColorPickerMenu::finished, this, &ColorPicker::onColorSelected);
    setMenu(mMenu.data());
}

void ColorPicker::setColor(QColor color)
{
    if (color == mColor)
        return;
    mColor = color;
    if (mMenu)
        mMenu->setSelectedColor(color);
    update();
}

void ColorPicker::onColorSelected(QColor color)
{
    // Choosing the colour already shown reports nothing.
    if (color != mColor) {
        mColor = color;
        update();
        Q_EMIT colorChanged(color);
    }
    resetMenu();
}

void ColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect frame(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    if (mColor.alpha() == 0 && (mColor == QColor(0, 0, 0, 0) || mColor == QColor(255, 255, 255, 0))) {
        painter.fillRect(frame, Qt::white);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(QPoint(0, height()), QPoint(width() + 1, 0));
        return;
    }
    painter.fillRect(frame, mColor);
    painter.setPen(QPen(isEnabled() ? QColor(Qt::white) : QColor(0x5c, 0x5c, 0x5c), 2, Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
}
