#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QList>

class Project;
class QMenu;
class QPushButton;
class ZoomSlider;

// The strip under the drawing view with the box, sheet and zoom controls. Its height is
// animatable, so that the preview transition can fold it away.
class ToolBar : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(double mCustomHeight READ customHeight WRITE setCustomHeight)

public:
    static constexpr int kHeight = 62;

    explicit ToolBar(QWidget* parent = nullptr);
    ~ToolBar() override;

    double customHeight() const { return mCustomHeight; }
    // Fixes the bar's height.
    void setCustomHeight(double height);

    ZoomSlider* zoomSlider() const { return mZoomSlider; }
    // Disabled until the undo state of the project is known; enabled state and tool tip follow it.
    QPushButton* undoButton() const { return mUndoButton; }
    QPushButton* redoButton() const { return mRedoButton; }
    // Opens the menu of sheet counts to add; the bar takes the menu.
    QPushButton* addSheetButton() const { return mAddSheetButton; }
    void setAddSheetMenu(QMenu* menu);
    QPushButton* saveButton() const { return mSaveButton; }
    QPushButton* removeSheetButton() const { return mRemoveSheetButton; }
    QPushButton* textBoxButton() const { return mTextBoxButton; }
    QPushButton* lineBoxButton() const { return mLineBoxButton; }
    QPushButton* imageBoxButton() const { return mImageBoxButton; }
    QPushButton* embossingTextButton() const { return mEmbossingTextButton; }
    QPushButton* embossingSpineButton() const { return mEmbossingSpineButton; }
    QPushButton* autoLayoutButton() const { return mAutoLayoutButton; }
    QPushButton* applyEffectButton() const { return mApplyEffectButton; }
    // Opens its popup above itself; the popup stays the caller's.
    QPushButton* gridButton() const { return mGridButton; }
    void setGridPopup(QWidget* popup);
    QWidget* gridPopup() const { return mGridPopup; }
    // Poster only, normal and with numbers, each with its mode in the property "data".
    QList<QPushButton*> adventButtons() const { return mAdventButtons; }

    // Checked while the project lays its sheets out by hand.
    void setAutoLayoutButtonStyle(Project* project);
    // Shown for advent calendars only, the project's view mode checked.
    void setAdventCalendarButtonStyle(Project* project);

private:
    void openGridPopup();

    double mCustomHeight = kHeight;
    QPushButton* mSaveButton = nullptr;
    QPushButton* mUndoButton = nullptr;
    QPushButton* mRedoButton = nullptr;
    QPushButton* mAddSheetButton = nullptr;
    QPushButton* mRemoveSheetButton = nullptr;
    QPushButton* mTextBoxButton = nullptr;
    QPushButton* mLineBoxButton = nullptr;
    QPushButton* mAutoLayoutButton = nullptr;
    QPushButton* mImageBoxButton = nullptr;
    QPushButton* mEmbossingTextButton = nullptr;
    QPushButton* mEmbossingSpineButton = nullptr;
    QPushButton* mGridButton = nullptr;
    QList<QPushButton*> mAdventButtons;
    QPushButton* mApplyEffectButton = nullptr;
    ZoomSlider* mZoomSlider = nullptr;
    QWidget* mGridPopup = nullptr;
};
