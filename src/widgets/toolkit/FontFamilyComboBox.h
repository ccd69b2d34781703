#pragma once

#include "widgets/toolkit/ComboBox.h"

// The font families under five category headers, each family drawn in its own font.
class FontFamilyComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit FontFamilyComboBox(QWidget* parent = nullptr);

    // Selects the family of that name (blanks around it ignored); an unknown name changes nothing.
    void setFontFamily(const QString& family);
    QString fontFamily() const;

    // Opens at the first header, however the list was scrolled before.
    void showPopup() override;

Q_SIGNALS:
    void fontFamilyChanged(const QString& fontFamily);

private Q_SLOTS:
    void onUserActivated();
};
