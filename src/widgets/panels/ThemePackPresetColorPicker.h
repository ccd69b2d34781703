#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class ColorPicker;
class QLabel;
class ThemePackChangeElement;
class ThemePackPreset;

// One colour of a preset: the picker and the colour's name below it.
class ThemePackPresetColorPicker : public QWidget
{
    Q_OBJECT

public:
    explicit ThemePackPresetColorPicker(QWidget* parent = nullptr);

    void setElement(ThemePackPreset* preset, ThemePackChangeElement* element);
    // Shows the colour without reporting it.
    void setColor(const QColor& color);
    ColorPicker* picker() const { return mPicker; }
    QLabel* nameLabel() const { return mName; }

public Q_SLOTS:
    void onChangeColor(QColor color);

private:
    QPointer<ThemePackPreset> mPreset;
    QPointer<ThemePackChangeElement> mElement;
    ColorPicker* mPicker = nullptr;
    QLabel* mName = nullptr;
};
