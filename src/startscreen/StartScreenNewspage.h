#pragma once

#include "startscreen/FullScreenStartScreenNavigationPage.h"
#include "widgets/workspace/FolvaneWebEnginePageDelegate.h"

class ProgressWebEngineView;
class StartScreenWebviewPage;

// The maker's news web page on the start screen; its in-app links lead into the program.
class StartScreenNewspage : public FullScreenStartScreenNavigationPage, public FolvaneWebEnginePageDelegate
{
    Q_OBJECT

public:
    StartScreenNewspage(StartScreenWidget* startScreen, NavigationWidget* stack, NavigationPage* previous = nullptr);

    QString title() const override;
    void fullyShown() override;
    void onNextButtonClicked() override;
    bool acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) override;
    // True: the view follows the link itself. False: dealt with here (or refused).
    bool checkUrl(const QUrl& url);

    ProgressWebEngineView* webView() const { return mWebView; }
    // The news page's address on the server the requests go to.
    static QUrl newsPageAddress();

public Q_SLOTS:
    void nextPage();

private:
    // Pushes the chooser page a matched link leads to, after the link's analytics.
    void openMatchedKey(const QString& key, StartScreenWebviewPage* page);

    ProgressWebEngineView* mWebView = nullptr;
};
