#include "startscreen/StartScreenNewspage.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/ProductUpdater.h"
#include "startscreen/FullScreenStartScreenNavigationToolBar.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QDebug>
#include <QDesktopServices>
#include <QNetworkRequest>
#include <QVBoxLayout>
#include <QWebEngineProfile>

namespace {
bool isInAppScheme(const QString& scheme)
{
    return scheme == QLatin1String("zarn") || scheme == QLatin1String("zarn-direct");
}
}

StartScreenNewspage::StartScreenNewspage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                         NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    mWebView = new ProgressWebEngineView(profile, this);
    mContentLayout->insertWidget(0, mWebView, 1);

    leftButton()->hide();
    rightButton()->show();
    connect(rightButton(), &QPushButton::clicked, this, &StartScreenNewspage::nextPage);

    mWebView->page()->setDelegate(this);
    mWebView->page()->load(newsPageAddress());

    if (startScreen && startScreen->currentMode() == StartScreenWidget::NewsPageMode) {
        toolBar()->hide();
        if (stack)
            stack->setTitleBarVisible(false);
    }
}

QUrl StartScreenNewspage::newsPageAddress()
{
    return ProductUpdater::updateServerRequest(ApplicationDefault::newsPageUrl()).url();
}

QString StartScreenNewspage::title() const
{
    return tr("New Product Infos");
}

void StartScreenNewspage::onNextButtonClicked()
{
    nextPage();
}

void StartScreenNewspage::nextPage()
{
    trackTimeElapsed(QStringLiteral("SpendTimeNewsscreen"));
    if (!navigationWidget())
        return;
    pushNewWidgetToNavigationStack(new StartScreenWebviewPage(startScreenWidget(), navigationWidget(), nullptr), true);
}

bool StartScreenNewspage::acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type,
                                                  bool isMainFrame)
{
    Q_UNUSED(type);
    Q_UNUSED(isMainFrame);
    return checkUrl(url);
}

bool StartScreenNewspage::checkUrl(const QUrl& url)
{
    if (url.toString().toLower().contains(QLatin1String("youtube")))
        return true;
    const QString scheme = url.scheme().toLower();
    if (!isInAppScheme(scheme)) {
        // Remote content picks these addresses: only web pages leave the program.
        if (url.isRelative() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            qWarning().noquote() << QStringLiteral("StartScreenNewspage: link refused:") << url.toString();
            return false;
        }
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                      QStringLiteral("NewsScreenExtenalLink"), url.toString(), -1);
        if (!QDesktopServices::openUrl(url))
            DocumentManager::showUnopenedAddress(url);
        return false;
    }
    StartScreenWidget* startScreen = startScreenWidget();
    if (startScreen && startScreen->currentMode() == StartScreenWidget::NewsPageMode) {
        startScreen->finish(url);
        return false;
    }
    // The chooser pages that other in-app links lead to come with the full start screen.
    return true;
}
