#pragma once

#include <QPointer>
#include <QWidget>

#include <QTextEdit>
class ThemePackPresetWidget;

// The editor window of the open theme pack's presets: the main preset, the further presets, the
// developer notes and the buttons that add a preset and rebuild the list.
class ChangePresetsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChangePresetsWidget(QWidget* parent = nullptr);

    // Rebuilds the list from the open theme pack's presets; nothing without an open pack.
    void reload();

    QList<ThemePackPresetWidget*> presetWidgets() const;
    QTextEdit* developerNotesEdit() const { return mNotes.data(); }

public Q_SLOTS:
    void onAddPreset();
    void onReload();
    void developerNotesChanged();

private:
    QWidget* mContent = nullptr;
    QPointer<QTextEdit> mNotes;
};
