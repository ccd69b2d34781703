/*
 * Removes the button's preset from the open theme pack on a click, by giving the pack a shortened
 * copy of its preset list.
 */
#include "widgets/panels/PresetDeleteButton.h"

#include "controller/DocumentManager.h"
#include "model/themepacks/ThemePack.h"

PresetDeleteButton::PresetDeleteButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    connect(this, &QAbstractButton::clicked, this, &PresetDeleteButton::onClicked);
}

void PresetDeleteButton::onClicked()
{
    deletePreset();
}

void PresetDeleteButton::deletePreset()
{
    ThemePack* pack = DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr;
    if (!pack || !mPreset)
        return;
    ThemePackPresetList presets = pack->presets();
    // A preset that is not in this pack's list leaves the pack unchanged and not marked dirty.
    if (!presets.removeOne(mPreset.data()))
        return;
    // The pack deletes what the new list leaves out, so the preset goes exactly once.
    mPreset.clear();
    pack->setPresets(presets);
    pack->setIsDirty(true);
}
