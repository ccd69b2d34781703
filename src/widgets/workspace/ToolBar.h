#pragma once

#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/workspace/ToolBarButton.h"
#include "widgets/workspace/ToolBarMenuButton.h"

#include <QList>

class Project;
class QPushButton;
class ToolBarAutoLayoutButton;
class ZoomSlider;

// The strip under the drawing view with the zoom, save, undo, sheet and box controls. Its
// height is animatable, so that the preview transition can fold it away.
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
    ToolBarButton* saveButton() const { return mSaveButton; }
    // Disabled until the undo state of the project is known; enabled state and tool tip follow it.
    ToolBarButton* undoButton() const { return mUndoButton; }
    ToolBarButton* redoButton() const { return mRedoButton; }
    ToolBarMenuButton* addSheetButton() const { return mAddSheetButton; }
    ToolBarButton* removeSheetButton() const { return mRemoveSheetButton; }
    ToolBarButton* textBoxButton() const { return mTextBoxButton; }
    ToolBarButton* lineBoxButton() const { return mLineBoxButton; }
    ToolBarAutoLayoutButton* autoLayoutButton() const { return mAutoLayoutButton; }
    ToolBarButton* imageBoxButton() const { return mImageBoxButton; }
    ToolBarButton* embossingTextButton() const { return mEmbossingTextButton; }
    ToolBarButton* embossingSpineButton() const { return mEmbossingSpineButton; }
    ToolBarMenuButton* gridButton() const { return mGridButton; }
    // Poster only, normal and with numbers, each with its mode in the property "data".
    QList<QPushButton*> adventButtons() const;
    HighlightButton* applyEffectButton() const { return mApplyEffectButton; }

    // A flat tool-bar button that never takes the focus; its click repaints the bar.
    ToolBarButton* createFlatStyleButton();

    // Checked while the project lays its sheets out by hand.
    void setAutoLayoutButtonStyle(Project* project);
    // Shown for advent calendars only, the project's view mode checked.
    void setAdventCalendarButtonStyle(Project* project);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onButtonClicked();

private:
    ToolBarButton* makeButton(const QString& caption, const char* objectName, const QString& toolTip);

    double mCustomHeight = kHeight;
    ZoomSlider* mZoomSlider = nullptr;
    ToolBarButton* mSaveButton = nullptr;
    ToolBarButton* mUndoButton = nullptr;
    ToolBarButton* mRedoButton = nullptr;
    ToolBarMenuButton* mAddSheetButton = nullptr;
    ToolBarButton* mRemoveSheetButton = nullptr;
    ToolBarButton* mTextBoxButton = nullptr;
    ToolBarButton* mLineBoxButton = nullptr;
    ToolBarAutoLayoutButton* mAutoLayoutButton = nullptr;
    ToolBarButton* mImageBoxButton = nullptr;
    ToolBarButton* mEmbossingTextButton = nullptr;
    ToolBarButton* mEmbossingSpineButton = nullptr;
    ToolBarMenuButton* mGridButton = nullptr;
    ToolBarButton* mAdventPosterButton = nullptr;
    ToolBarButton* mAdventNormalButton = nullptr;
    ToolBarButton* mAdventNumbersButton = nullptr;
    HighlightButton* mApplyEffectButton = nullptr;
};
