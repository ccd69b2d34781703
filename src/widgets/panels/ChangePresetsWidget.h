#pragma once

#include <QWidget>

// The editor window of the open theme pack's presets.
class ChangePresetsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChangePresetsWidget(QWidget* parent = nullptr);

    // Rebuilds the list from the active theme pack's presets; the list comes with the preset
    // editor, so there is nothing to rebuild yet.
    void reload();
};
