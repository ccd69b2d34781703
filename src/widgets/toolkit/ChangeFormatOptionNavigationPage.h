#pragma once

#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QPointer>

class MarketingProductType;
class StartScreenOverlayContentWidget;
class StartScreenWebviewPage;

// The first page of a format change: opens the configurator for the open project's marketing
// type and lays the explanation over the window.
class ChangeFormatOptionNavigationPage : public FullScreenStartScreenNavigationPage
{
    Q_OBJECT

public:
    ChangeFormatOptionNavigationPage(StartScreenWidget* startScreen, MarketingProductType* type,
                                     NavigationWidget* stack, NavigationPage* previous = nullptr);

    QString title() const override;
    MarketingProductType* marketingType() const { return mMarketingType; }
    // The explanation's frame while it is shown.
    StartScreenOverlayContentWidget* overlayContent() const;

public Q_SLOTS:
    void onNextButtonClicked() override;
    void onCloseClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    StartScreenWebviewPage* createConfiguratorPage();
    void pushConfiguratorWhenIdle();
    void showExplanation();

    MarketingProductType* mMarketingType = nullptr;
    QPointer<StartScreenOverlayContentWidget> mOverlay;
    bool mPushPending = false;
};
