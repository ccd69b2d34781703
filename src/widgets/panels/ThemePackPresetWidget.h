#pragma once

#include <QPointer>
#include <QWidget>

class PresetDeleteButton;
class QGroupBox;
class QLineEdit;
#include "model/themepacks/ThemePackPreset.h"

// One preset of the open theme pack: its colours and images, and for presets other than the main
// one the identifier and the buttons that delete, clone and preview it.
class ThemePackPresetWidget : public QWidget
{
    Q_OBJECT

public:
    ThemePackPresetWidget(ThemePackPreset* preset, QWidget* parent = nullptr);

    ThemePackPreset* preset() const { return mPreset.data(); }
    QGroupBox* groupBox() const { return mGroup; }
    QLineEdit* identifierEdit() const { return mIdentifier; }
    PresetDeleteButton* deleteButton() const { return mDeleteButton; }

    // A widget holding one labelled row of the edit.
    QWidget* widgetForDescription(const QString& label, QLineEdit* edit);

Q_SIGNALS:
    // The window should rebuild its list (after the current event).
    void reload();

public Q_SLOTS:
    void descriptionChanged();
    void clonePreset();
    void previewPreset();

private:
    QPointer<ThemePackPreset> mPreset;
    QGroupBox* mGroup = nullptr;
    QLineEdit* mDescriptionDE = nullptr;
    QLineEdit* mDescriptionEN = nullptr;
    QLineEdit* mDescriptionFR = nullptr;
    QLineEdit* mIdentifier = nullptr;
    PresetDeleteButton* mDeleteButton = nullptr;
};
