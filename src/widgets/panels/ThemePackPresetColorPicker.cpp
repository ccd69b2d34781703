/*
 * Ties a colour picker to one element of a theme pack: a picked colour runs through
 * onChangeColor() into the element and the label, and marks the open pack as changed. setElement()
 * has to come before the first pick, or the colour is not stored.
 */
#include "widgets/panels/ThemePackPresetColorPicker.h"

#include "controller/DocumentManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"

#include <QLabel>
#include <QVBoxLayout>

ThemePackPresetColorPicker::ThemePackPresetColorPicker(QWidget* parent)
    : QWidget(parent)
    , mPicker(new ColorPicker(this))
    , mName(new QLabel(this))
{
    mPicker->setFixedSize(75, 75);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPicker, 1);
    layout->addWidget(mName);
    connect(mPicker, &ColorPicker::colorChanged, this, &ThemePackPresetColorPicker::onChangeColor);
}

void ThemePackPresetColorPicker::setElement(ThemePackPreset* preset, ThemePackChangeElement* element)
{
    mPreset = preset;
    mElement = element;
}

void ThemePackPresetColorPicker::setColor(const QColor& color)
{
    mPicker->setColor(color);
    // name() gives #rrggbb without alpha, so a half-transparent red still reads #ff0000.
    mName->setText(color.name());
}

void ThemePackPresetColorPicker::onChangeColor(QColor color)
{
    // The QPointer is null before setElement() and again once the element is deleted.
    if (mElement)
        mElement->setColor(color);
    mName->setText(color.name());
    if (ThemePack* pack = DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr)
        pack->setIsDirty(true);
}
