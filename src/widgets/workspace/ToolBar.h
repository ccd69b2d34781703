#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QMenu;
class QPushButton;
class ZoomSlider;

// The strip under the drawing view with the zoom slider. Its height is animatable, so that the
// preview transition can fold it away.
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

private:
    double mCustomHeight = kHeight;
    QPushButton* mUndoButton = nullptr;
    QPushButton* mRedoButton = nullptr;
    QPushButton* mAddSheetButton = nullptr;
    ZoomSlider* mZoomSlider = nullptr;
};
