#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QCheckBox;
class HighlightButton;

// The consent panel shown at the first start: the program is used only once the user agrees.
class GoogleAnalyticsOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit GoogleAnalyticsOverlayWidget(QWidget *parent = nullptr);

    // The user's choice as the box shows it.
    bool enableGoogleAnalytics() const;
    QCheckBox *agreeBox() const { return mAgreeBox; }
    HighlightButton *nextButton() const { return mNextButton; }

Q_SIGNALS:
    void onNextButtonClicked();

private:
    QCheckBox *mAgreeBox = nullptr;
    HighlightButton *mNextButton = nullptr;
};
