#pragma once

#include "model/themepacks/ThemePack.h"

#include <QWidget>

class FilterButtonToggle;
class FlatImageButton;
class LayoutSwitcherGrid;
class Project;
class QStackedWidget;

// The choice of ready layouts for one part of the current sheet: a tab with the master pack's
// layouts, a tab with the user's own ones, a filter by image-box count and the button that keeps
// the current sheet as an own layout.
class LayoutSwitcher : public QWidget
{
    Q_OBJECT

public:
    LayoutSwitcher(Project* project, ThemePack::ThemePackElementType elementType, QWidget* parent = nullptr);
    ~LayoutSwitcher() override;

    FlatImageButton* chooseTab() const { return mChooseTab; }
    FlatImageButton* ownTab() const { return mOwnTab; }
    FilterButtonToggle* filterButtons() const { return mFilter; }
    QStackedWidget* stack() const { return mStack; }
    LayoutSwitcherGrid* masterGrid() const { return mMasterGrid; }
    LayoutSwitcherGrid* ownGrid() const { return mOwnGrid; }
    FlatImageButton* saveButton() const { return mSaveButton; }
    ThemePack::ThemePackElementType elementType() const { return mElementType; }

private:
    void showTab(FlatImageButton* tab, LayoutSwitcherGrid* grid);
    void onFilterSelected(int index);
    void onSaveLayout();

    ThemePack::ThemePackElementType mElementType;
    FlatImageButton* mChooseTab = nullptr;
    FlatImageButton* mOwnTab = nullptr;
    FilterButtonToggle* mFilter = nullptr;
    QStackedWidget* mStack = nullptr;
    LayoutSwitcherGrid* mMasterGrid = nullptr;
    LayoutSwitcherGrid* mOwnGrid = nullptr;
    FlatImageButton* mSaveButton = nullptr;
};
