#pragma once

#include "widgets/toolkit/FlatImageButton.h"

#include <QColor>
#include <QPointer>

class ColorPickerMenu;

// The small colour field of the side-bar panels; a press opens the colour menu.
class ColorPicker : public FlatImageButton
{
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor color() const { return mColor; }
    ColorPickerMenu* colorMenu() const { return mMenu.data(); }
    // Makes the menu when the picker has none.
    void resetMenu();

public Q_SLOTS:
    // A colour from the model: shown, nothing reported.
    void setColor(QColor color);

Q_SIGNALS:
    void colorChanged(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void onColorSelected(QColor color);

private:
    QColor mColor = QColor(Qt::yellow);
    QPointer<ColorPickerMenu> mMenu;
};
