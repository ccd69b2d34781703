#pragma once

#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/TransparentWidget.h"

class QLabel;
class QMovie;

// Explains that a system permission is needed and leads to the system settings.
class SystemPreferencesOverlayWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit SystemPreferencesOverlayWidget(QWidget *parent = nullptr);

    HighlightButton *button() const { return mButton; }
    QLabel *animationLabel() const { return mAnimationLabel; }
    QMovie *movie() const { return mMovie; }

private:
    HighlightButton *mButton = nullptr;
    QLabel *mAnimationLabel = nullptr;
    QMovie *mMovie = nullptr;
};
