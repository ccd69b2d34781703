/*
 * Builds the editing box for one theme pack preset: a row with a colour or image control for each
 * element and, for presets other than the main one, an identifier field and buttons to delete,
 * clone and preview. Edits go straight into the preset and mark the open pack as changed. Deleting
 * and cloning alter the pack's list, so both end in the reload() signal, which lets a listener
 * rebuild the display. The preview works on a separate project, so the active one stays as it is.
 */
#include "widgets/panels/ThemePackPresetWidget.h"

#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "widgets/panels/PresetDeleteButton.h"
#include "widgets/panels/PreviewDialog.h"
#include "widgets/panels/ThemePackPresetColorPicker.h"
#include "widgets/panels/ThemePackPresetImage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Null when there is no document manager or no open pack; callers have to check.
ThemePack* openPack()
{
    return DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr;
}

} // namespace

ThemePackPresetWidget::ThemePackPresetWidget(ThemePackPreset* preset, QWidget* parent)
    : QWidget(parent)
    , mPreset(preset)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const bool main = preset && preset->isMainPreset();
    ThemePack* pack = openPack();
    // The title uses the position in the pack's list, so the preset at position 2 is called Preset
    // 2. Without a pack, or for a preset that is not in its list, the index is -1.
    const int index = pack && preset ? int(pack->presets().indexOf(preset)) : -1;
    mGroup = new QGroupBox(main ? QStringLiteral("Main Preset") : QStringLiteral("Preset %1").arg(index), this);
    auto* groupLayout = new QVBoxLayout(mGroup);
    auto* elements = new QHBoxLayout();
    elements->setContentsMargins(0, 0, 0, 0);
    if (preset) {
        for (ThemePackChangeElement* element : preset->elements()) {
            QWidget* control = nullptr;
            if (element->type() == ThemePackChangeElement::ColorElement) {
                auto* picker = new ThemePackPresetColorPicker(mGroup);
                picker->setElement(preset, element);
                picker->setColor(element->color());
                control = picker;
            } else {
                // Controls of the main preset are built read-only: images refuse drops, and the
                // setEnabled() call below disables colours and images alike.
                control = new ThemePackPresetImage(!main, element, mGroup);
            }
            control->setEnabled(!main);
            elements->addWidget(control);
        }
    }
    elements->addStretch(1);
    groupLayout->addLayout(elements);
    layout->addWidget(mGroup);
    // The main preset ends here, so it cannot be renamed, cloned or deleted from this widget.
    if (main || !preset)
        return;

    mDescriptionDE = new QLineEdit(preset->descriptionDE(), this);
    mDescriptionEN = new QLineEdit(preset->descriptionEN(), this);
    mDescriptionFR = new QLineEdit(preset->descriptionFR(), this);
    for (QLineEdit* hidden : {mDescriptionDE, mDescriptionEN, mDescriptionFR})
        hidden->hide();
    mIdentifier = new QLineEdit(preset->identifier(), this);
    // Connected after the text was set, so building the field does not mark the pack as changed.
    connect(mIdentifier, &QLineEdit::textChanged, this, &ThemePackPresetWidget::descriptionChanged);
    layout->addWidget(widgetForDescription(QStringLiteral("Identifier"), mIdentifier));

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    mDeleteButton = new PresetDeleteButton(QStringLiteral("Delete Preset"), mGroup);
    mDeleteButton->setPreset(preset);
    // Queued, so reload() goes out after the click has been fully handled. A listener that
    // rebuilds the panel then does not delete the button in the middle of its own click.
    connect(mDeleteButton, &QAbstractButton::clicked, this, &ThemePackPresetWidget::reload, Qt::QueuedConnection);
    auto* clone = new QPushButton(QStringLiteral("Clone Preset"), mGroup);
    connect(clone, &QAbstractButton::clicked, this, &ThemePackPresetWidget::clonePreset);
    auto* preview = new QPushButton(QStringLiteral("Preview"), mGroup);
    connect(preview, &QAbstractButton::clicked, this, &ThemePackPresetWidget::previewPreset);
    buttons->addWidget(mDeleteButton);
    buttons->addWidget(clone);
    buttons->addWidget(preview);
    buttons->addStretch(1);
    groupLayout->addLayout(buttons);
}

QWidget* ThemePackPresetWidget::widgetForDescription(const QString& label, QLineEdit* edit)
{
    auto* holder = new QWidget(this);
    auto* form = new QFormLayout(holder);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Adding the row moves the edit from this widget to the holder, which deletes it from then on.
    form->addRow(label, edit);
    return holder;
}

void ThemePackPresetWidget::descriptionChanged()
{
    // The field is found through sender(), so this works only when called by a signal; a direct
    // call finds no field and changes nothing.
    auto* edit = qobject_cast<QLineEdit*>(sender());
    ThemePack* pack = openPack();
    if (!edit || !mPreset)
        return;
    if (edit == mIdentifier)
        mPreset->setIdentifier(edit->text());
    else if (edit == mDescriptionDE)
        mPreset->setDescriptionDE(edit->text());
    else if (edit == mDescriptionEN)
        mPreset->setDescriptionEN(edit->text());
    else if (edit == mDescriptionFR)
        mPreset->setDescriptionFR(edit->text());
    else
        return;
    if (pack)
        pack->setIsDirty(true);
}

void ThemePackPresetWidget::clonePreset()
{
    ThemePack* pack = openPack();
    if (!pack || !mPreset)
        return;
    // The list is reloaded before the copy is made, so the copy is taken from the preset's state
    // after the reload and is added to the fresh list.
    pack->reloadPresetList();
    // The list reload may have aligned this preset; it is still the pack's.
    if (!mPreset)
        return;
    ThemePackPreset* copy = mPreset->clone();
    // Cleared whatever clone() took over, so the copy does not count as a main preset.
    copy->setIsMainPreset(false);
    pack->addPreset(copy);
    pack->setIsDirty(true);
    // Comes last because a listener may delete this widget in response; no member may be touched
    // after it.
    Q_EMIT reload();
}

void ThemePackPresetWidget::previewPreset()
{
    ThemePack* pack = openPack();
    Project* active = DocumentManager::instance() ? DocumentManager::instance()->activeProject() : nullptr;
    // The preview needs an open project as well as a pack, since the copy is made from the active
    // project's document id.
    if (!pack || !mPreset || !active)
        return;
    QString error;
    Project* copy = Project::projectFromThemePack(active->documentId(), pack, &error);
    if (!copy) {
        QMessageBox::about(this, QStringLiteral("Error"), QStringLiteral("Please save your themepack first!"));
        return;
    }
    // Applied before the dialog exists, so the preview opens with the preset in place, and to the
    // copy alone.
    copy->applyThemePackPreset(mPreset.data());
    // The dialog owns the copy and lets it go with its view.
    PreviewDialog dialog(copy, nullptr);
    // Blocks until the dialog is closed; only then does the dialog, which lives on the stack, go
    // away.
    dialog.exec();
}
