#pragma once

#include <QPointer>
#include <QPushButton>

#include "model/themepacks/ThemePackPreset.h"

// "Delete Preset": takes its preset out of the open theme pack.
class PresetDeleteButton : public QPushButton
{
    Q_OBJECT

public:
    PresetDeleteButton(const QString& text, QWidget* parent = nullptr);

    void setPreset(ThemePackPreset* preset) { mPreset = preset; }
    ThemePackPreset* preset() const { return mPreset.data(); }
    void deletePreset();

private Q_SLOTS:
    void onClicked();

private:
    QPointer<ThemePackPreset> mPreset;
};
