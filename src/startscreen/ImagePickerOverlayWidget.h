#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class HighlightButton;

// Shown when a photo print has fewer photos than it needs: go on anyway, or back to choose.
class ImagePickerOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ImagePickerOverlayWidget(int selected, int required, QWidget* parent = nullptr);

    HighlightButton* editorButton() const { return mEditorButton; }
    HighlightButton* backButton() const { return mBackButton; }

Q_SIGNALS:
    // False for "to the editor", true for "back to image picker".
    void optionChoosen(bool backToPicker);

private:
    HighlightButton* mEditorButton = nullptr;
    HighlightButton* mBackButton = nullptr;
};
