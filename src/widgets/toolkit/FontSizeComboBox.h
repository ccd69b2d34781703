#pragma once

#include "widgets/toolkit/ComboBox.h"

// Editable font sizes: the font manager's presets, a size outside them shown first, "--" for mixed.
class FontSizeComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit FontSizeComboBox(QWidget* parent = nullptr);

    // Builds the list and selects size; -1 shows the mixed state.
    void setFontSize(double size);
    // The size shown; -1 for "--" or any text that is no whole number.
    double fontSize() const;

Q_SIGNALS:
    void fontSizeChanged(int fontSize);

private Q_SLOTS:
    void onUserEnteredText(const QString& editString);
    void onEditReturnPressed();

private:
    // Set while the list is rebuilt: its edit-text changes are not the user's.
    bool mUpdating = false;
};
