#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class HighlightButton;
class RedShapedProgressButton;

// The bottom bar of a wizard page. Pages read the buttons directly, set their own translated
// texts and show the ones they use; only the next button shows at first.
class WizardNavigationToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit WizardNavigationToolBar(QWidget* parent = nullptr);
    ~WizardNavigationToolBar() override;

    HighlightButton* leftButton = nullptr;
    RedShapedProgressButton* nextButton = nullptr;
    RedShapedProgressButton* middleButton = nullptr;
};
