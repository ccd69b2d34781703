#pragma once

#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

// The consent panel shown at the first start: the program is used only once the user agrees.
class GoogleAnalyticsOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit GoogleAnalyticsOverlayWidget(QWidget *parent = nullptr);

    // The user's choice as the box shows it.
    bool enableGoogleAnalytics() const;
    CheckBox *agreeBox() const { return mAgreeBox; }
    ClickLabel *agreeLabel() const { return mAgreeLabel; }
    TransparentWidget *confirmRow() const { return mConfirmRow; }
    HighlightButton *nextButton() const { return mNextButton; }

Q_SIGNALS:
    void onNextButtonClicked();

private:
    void onAgreeToggled(bool checked);

    CheckBox *mAgreeBox = nullptr;
    HighlightButton *mNextButton = nullptr;
    ClickLabel *mAgreeLabel = nullptr;
    TransparentWidget *mConfirmRow = nullptr;
};
