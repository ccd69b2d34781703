#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class HighlightButton;

// The explanation laid over the window before a format change: a copy is made, the open
// project stays as it is.
class ChangeFormatOptionWidgetOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit ChangeFormatOptionWidgetOverlayWidget(QWidget* parent = nullptr);

    HighlightButton* cancelButton() const { return mCancelButton; }
    HighlightButton* nextButton() const { return mNextButton; }

Q_SIGNALS:
    void onCancelClicked();
    void onForwardClicked();

private:
    HighlightButton* mCancelButton = nullptr;
    HighlightButton* mNextButton = nullptr;
};
