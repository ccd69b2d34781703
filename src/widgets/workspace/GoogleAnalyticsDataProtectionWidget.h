#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QLabel;
class QUrl;
class SecondaryButton;

// The text block on the data-protection policy with a button to its full page. It only shows
// text: the consent is taken and stored by the screens that embed it.
class GoogleAnalyticsDataProtectionWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit GoogleAnalyticsDataProtectionWidget(QWidget* parent = nullptr);

    QLabel* headlineLabel() const { return mHeadline; }
    QLabel* textLabel() const { return mText; }
    SecondaryButton* moreInfoButton() const { return mMoreInfoButton; }

    // Only an absolute web address leaves the program; anything else from the link list is refused.
    static bool isOpenablePolicyUrl(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void onMoreInfoClicked();

private:
    QLabel* mHeadline = nullptr;
    QLabel* mText = nullptr;
    SecondaryButton* mMoreInfoButton = nullptr;
};
