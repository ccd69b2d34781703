#pragma once

#include "model/page/MagneticGridDefinition.h"
#include "widgets/toolkit/StyleAbleWidget.h"

class ComboBox;
class SvgImageButton;

// The "Custom Style:" row of the magnet popover: the user's saved magnetic grids, with buttons
// that save the grid in view under a name and delete the chosen entry. Entry 0 is the built-in
// "No Style", which stands for a grid that matches no saved one.
class SavedMagneticDefinitionChanger : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit SavedMagneticDefinitionChanger(QWidget* parent = nullptr);
    ~SavedMagneticDefinitionChanger() override;

    // The entry in view and the grid the add button would save.
    void setIndex(int index, MagneticGridDefinition definition);
    int index() const { return mIndex; }
    MagneticGridDefinition definition() const { return mDefinition; }

    ComboBox* comboBox() const { return mComboBox; }
    SvgImageButton* addButton() const { return mAddButton; }
    SvgImageButton* removeButton() const { return mRemoveButton; }

Q_SIGNALS:
    // The user picked another entry.
    void changed();

private Q_SLOTS:
    void onComboChanged();
    void onAddClicked();
    void onRemoveClicked();

private:
    void reloadCombo();
    void emitChanged();

    bool mGuard = false;
    int mIndex = 0;
    MagneticGridDefinition mDefinition;
    ComboBox* mComboBox = nullptr;
    SvgImageButton* mAddButton = nullptr;
    SvgImageButton* mRemoveButton = nullptr;
};
