/*
 * Shows a remote news page inside the start screen and sorts the links requested from it. The
 * constructor sets up the web view and starts the load. From then on acceptNavigationRequest
 * passes link requests to checkUrl, which lets the view follow the link, hands a web address to
 * DocumentManager, or turns an in-app address into a catalogue key. A matched key leads to a
 * StartScreenWebviewPage, prepared with its step and keys first and then pushed by openMatchedKey.
 * In NewsPageMode an in-app address ends the start screen instead.
 */
#include "startscreen/StartScreenNewspage.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "online/ExternalLinkLoader.h"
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
#include <QWebEngineSettings>

namespace {
// Compared with a key that checkUrl has lower-cased, so it must stay in lower case itself.
const QString kGiftBoxesKey = QStringLiteral("giftboxes");

// Compares exactly, so the caller passes the scheme in lower case.
bool isInAppScheme(const QString& scheme)
{
    return scheme == QLatin1String("zarn") || scheme == QLatin1String("zarn-direct");
}

// Remote content picks these addresses: only web pages may reach the system's handlers.
bool isWebPage(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The host test also drops addresses such as "https:page", which have a scheme but name no
    // server.
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
}

StartScreenNewspage::StartScreenNewspage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                         NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    // The default profile is shared, so this cache setting also reaches the view of
    // StartScreenWebviewPage, which is built on the same profile.
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    mWebView = new ProgressWebEngineView(profile, this);
    mContentLayout->insertWidget(0, mWebView, 0);

    leftButton()->hide();
    rightButton()->show();
    connect(rightButton(), &QPushButton::clicked, this, &StartScreenNewspage::nextPage);

    // Delegate, settings and the failure connection are in place before load() is called below, so
    // they already hold for the first page.
    mWebView->page()->setDelegate(this);
    // The engine's own error page has no place in the program: a page that cannot be shown is skipped.
    mWebView->page()->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(mWebView, &ProgressWebEngineView::contentLoadFailed, this, [this] {
        qInfo().noquote() << QStringLiteral("StartScreenNewspage: the news page cannot be shown; skipped");
        if (StartScreenWidget* screen = startScreenWidget())
            screen->skipNewsPage(this);
    });
    mWebView->page()->load(newsPageAddress());

    // In this mode the toolbar and title bar are gone, and an in-app link leaves through
    // StartScreenWidget::finish in checkUrl rather than by a pushed page.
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

void StartScreenNewspage::fullyShown()
{
    FullScreenStartScreenNavigationPage::fullyShown();
    // Nothing here remembers an earlier show, so a page shown again counts as another screen view.
    GoogleAnalyticsManager::instance()->sendScreenView(QStringLiteral("Newsscreen"));
}

void StartScreenNewspage::onNextButtonClicked()
{
    nextPage();
}

void StartScreenNewspage::nextPage()
{
    // The time is reported before the stack is checked, so it is counted even when no page can
    // follow.
    trackTimeElapsed(QStringLiteral("SpendTimeNewsscreen"));
    if (!navigationWidget())
        return;
    // Created after the stack check, so no page is left over when there is no stack to push it on.
    pushNewWidgetToNavigationStack(new StartScreenWebviewPage(startScreenWidget(), navigationWidget(), nullptr), true);
}

bool StartScreenNewspage::acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type,
                                                  bool isMainFrame)
{
    Q_UNUSED(type);
    Q_UNUSED(isMainFrame);
    // Neither the kind of navigation nor the frame matters: a redirect or a request from a
    // subframe is judged like a click.
    return checkUrl(url);
}

// The order of the tests decides: first the links the view keeps, then web addresses, then
// NewsPageMode, and last the key search through marketing types, the gift boxes key, product
// groups and products. The first match wins, so a key used by both a marketing type and a product
// opens the marketing type.
bool StartScreenNewspage::checkUrl(const QUrl& url)
{
    const QString text = url.toString();
    // Tested ahead of the schemes, because an https video address would otherwise be handed to
    // DocumentManager below and not play in the view.
    if (text.toLower().contains(QLatin1String("youtube")))
        return true;
    if (!isInAppScheme(url.scheme().toLower())) {
        if (!isWebPage(url)) {
            qDebug().noquote() << QStringLiteral("StartScreenNewspage: link refused:") << text;
            return false;
        }
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                      QStringLiteral("NewsScreenExtenalLink"), text, -1);
        DocumentManager::openWebPage(url);
        return false;
    }
    StartScreenWidget* startScreen = startScreenWidget();
    if (startScreen && startScreen->currentMode() == StartScreenWidget::NewsPageMode) {
        // The whole address is handed over unparsed; the catalogue is not searched in this mode.
        startScreen->finish(url);
        return false;
    }

    const QString key = text.toLower().remove(QLatin1String("zarn://")).toLower().remove(QLatin1String("zarn-direct://"));
    ProductManager* catalogue = ProductManager::instance();
    for (MarketingProductType* type : catalogue->marketingTypes()) {
        if (type->key().toLower() != key)
            continue;
        auto* page = new StartScreenWebviewPage(startScreen, navigationWidget(), nullptr);
        page->setCurrentStep(StartScreenWebviewPage::ProductGroupStep);
        // The page gets the catalogue's own spelling of the key, not the lower-cased one used for
        // matching.
        page->setKey(QString(), type->key());
        openMatchedKey(key, page);
        return false;
    }
    // This key needs no catalogue entry: the page is given the constant as its marketing type key.
    // A marketing type with the same key would have matched above.
    if (key == kGiftBoxesKey) {
        auto* page = new StartScreenWebviewPage(startScreen, navigationWidget(), nullptr);
        page->setCurrentStep(StartScreenWebviewPage::ProductGroupStep);
        page->setKey(QString(), kGiftBoxesKey);
        openMatchedKey(key, page);
        return false;
    }
    for (ProductGroup* group : catalogue->productGroups()) {
        if (group->key().toLower() != key)
            continue;
        if (ProductGroup::hasExternalLink(group->key())) {
            // Only linked to the web shop: its preview page in the UI language, when the list has one.
            const ExternalLink link =
                ExternalLinkLoader::instance()->externalLinkForKey(group->key() + QStringLiteral("_preview"));
            // The addresses are looked up by the lower-cased language id. A language without an
            // entry gives an empty QUrl, which is neither opened nor logged below.
            const QUrl preview = link.available ? link.urls.value(LocalisationUtilities::lanId().toLower()) : QUrl();
            // With no page to push, this call just reports the link and the time spent.
            openMatchedKey(key, nullptr);
            if (isWebPage(preview))
                DocumentManager::openWebPage(preview);
            else if (!preview.isEmpty())
                qDebug().noquote() << QStringLiteral("StartScreenNewspage: link refused:") << preview.toString();
            return false;
        }
        auto* page = new StartScreenWebviewPage(startScreen, navigationWidget(), nullptr);
        const QList<Product*> products = group->products();
        // With a single product there is no format to choose, so the page starts at that product's
        // options. An empty group takes the other branch and opens the format step.
        if (products.size() == 1) {
            page->initForProductOptionChange(products.first());
        } else {
            page->setCurrentStep(StartScreenWebviewPage::FormatStep);
            page->setKey(group->key(), group->marketingTypeKey());
        }
        openMatchedKey(key, page);
        return false;
    }
    for (Product* product : catalogue->products()) {
        if (product->productId().toLower() != key)
            continue;
        auto* page = new StartScreenWebviewPage(startScreen, navigationWidget(), nullptr);
        page->initForProductOptionChange(product);
        openMatchedKey(key, page);
        return false;
    }
    return true;
}

// Takes over the page: it ends up on the stack or is deleted here. A null page means that the link
// was dealt with elsewhere and just the analytics are due.
void StartScreenNewspage::openMatchedKey(const QString& key, StartScreenWebviewPage* page)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App,
                                                  QStringLiteral("NewsScreenInternalLink"), key, -1);
    trackTimeElapsed(QStringLiteral("SpendTimeNewsscreen"));
    if (!page)
        return;
    pushNewWidgetToNavigationStack(page, true);
    // A stack still sliding refuses the page; it would stay behind as a hidden child.
    if (!navigationWidget() || navigationWidget()->currentPage() != page)
        page->deleteLater();
}
