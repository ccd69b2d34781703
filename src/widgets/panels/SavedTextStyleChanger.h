#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class ComboBox;
class DefaultTextItemStyle;
class SvgImageButton;

// The "Saved Text Style:" row: the user's saved text styles, with buttons that save the current
// settings under a new name and delete the chosen style. Entry 0 is the built-in "No Style";
// index -1 stands for boxes of different saved styles.
class SavedTextStyleChanger : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit SavedTextStyleChanger(QWidget* parent = nullptr);
    ~SavedTextStyleChanger() override;

    // Takes the index the text in view has and owns the style copy (null when mixed).
    void setIndex(int index, DefaultTextItemStyle* style);
    int index() const { return mIndex; }
    DefaultTextItemStyle* heldStyle() const { return mHeldStyle; }

    ComboBox* styleListBox() const { return mStyleListBox; }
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
    void updateButtons();

    bool mGuard = false;
    int mIndex = 0;
    DefaultTextItemStyle* mHeldStyle = nullptr;
    bool mMixedEntryShown = false;
    ComboBox* mStyleListBox = nullptr;
    SvgImageButton* mRemoveButton = nullptr;
    SvgImageButton* mAddButton = nullptr;
};
