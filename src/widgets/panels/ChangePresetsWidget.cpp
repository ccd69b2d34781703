/*
 * Lists the presets of the open theme pack and lets the user add one or edit the pack's notes.
 * reload() throws away the contents of mContent and rebuilds them from the pack; adding a preset
 * changes the pack first and then takes the same path. The pack is not cached: openPack() asks the
 * document manager each time, and without a pack the methods that need one return early.
 */
#include "widgets/panels/ChangePresetsWidget.h"

#include "controller/DocumentManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackPreset.h"
#include "widgets/panels/ThemePackPresetWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

ThemePack* openPack()
{
    return DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr;
}

} // namespace

ChangePresetsWidget::ChangePresetsWidget(QWidget* parent)
    : QWidget(parent)
    , mContent(new QWidget(this))
{
    setObjectName(QStringLiteral("ChangePresetsWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mContent);
}

QList<ThemePackPresetWidget*> ChangePresetsWidget::presetWidgets() const
{
    return mContent->findChildren<ThemePackPresetWidget*>();
}

void ChangePresetsWidget::reload()
{
    ThemePack* pack = openPack();
    if (!pack)
        return;
    pack->reloadPresetList();
    if (QLayout* old = mContent->layout(); old && old->count() > 0) {
        // A widget holds one layout at a time, so the old one has to go before the new QVBoxLayout
        // below can be installed. Deleting a layout leaves its widgets alive, which is why the
        // children are removed separately.
        delete old;
        // "Add Preset" and "Reload" rebuild from inside their own click: the old widgets leave at
        // once and are deleted once that click is over.
        const QList<QWidget*> children = mContent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            child->hide();
            // Detaching takes the old rows out of mContent at once, so presetWidgets() does not
            // return them while they wait for deletion.
            child->setParent(nullptr);
            child->deleteLater();
        }
    }
    auto* layout = new QVBoxLayout(mContent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(mContent);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget();
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    QList<ThemePackPreset*> shown;
    // The main preset heads the list when there is one; the further presets follow in the pack's
    // order.
    if (pack->mainPreset())
        shown << pack->mainPreset();
    shown += pack->presets();
    for (ThemePackPreset* preset : std::as_const(shown)) {
        auto* widget = new ThemePackPresetWidget(preset, list);
        // Queued: the widget that asks is deleted by the rebuild.
        connect(widget, &ThemePackPresetWidget::reload, this, &ChangePresetsWidget::onReload, Qt::QueuedConnection);
        listLayout->addWidget(widget);
    }
    listLayout->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    mNotes = new QTextEdit(mContent);
    mNotes->setHtml(pack->developerNotes());
    // Connected after setHtml, so filling in the stored notes does not mark the pack as changed.
    connect(mNotes, &QTextEdit::textChanged, this, &ChangePresetsWidget::developerNotesChanged);
    layout->addWidget(mNotes);
    auto* add = new QPushButton(QStringLiteral("Add Preset"), mContent);
    add->setObjectName(QStringLiteral("addPresetButton"));
    connect(add, &QAbstractButton::clicked, this, &ChangePresetsWidget::onAddPreset);
    layout->addWidget(add);
    auto* again = new QPushButton(QStringLiteral("Reload"), mContent);
    again->setObjectName(QStringLiteral("reloadPresetsButton"));
    connect(again, &QAbstractButton::clicked, this, &ChangePresetsWidget::onReload);
    layout->addWidget(again);
}

void ChangePresetsWidget::onReload()
{
    reload();
}

void ChangePresetsWidget::onAddPreset()
{
    ThemePack* pack = openPack();
    if (!pack)
        return;
    pack->reloadPresetList();
    if (!pack->mainPreset())
        return;
    ThemePackPreset* copy = pack->mainPreset()->clone();
    // The clone comes from the main preset, so the flag is cleared before the copy joins the
    // further presets.
    copy->setIsMainPreset(false);
    pack->addPreset(copy);
    pack->setIsDirty(true);
    reload();
}

void ChangePresetsWidget::developerNotesChanged()
{
    ThemePack* pack = openPack();
    if (!pack || !mNotes)
        return;
    pack->setDeveloperNotes(mNotes->toHtml());
    pack->setIsDirty(true);
}
