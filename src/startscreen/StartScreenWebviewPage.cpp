/*
 * Runs the product chooser, a web page that normally lies in a local folder, within the start
 * screen. Callers set the step and keys before the page is shown; the first fullyShown then loads
 * it with two injected data objects and a web channel. The scripts report their step through the
 * bridge to didNavigate, and mCurrentStep in turn decides the title and the buttons. In the other
 * direction, back and the right button become signals that the bridge passes to the scripts.
 */
#include "startscreen/StartScreenWebviewPage.h"

#include "app/ApplicationDirectories.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/ExternalLinkLoader.h"
#include "startscreen/StartScreenWebChannelBridge.h"
#include "startscreen/RecentProjectsNavigationPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

StartScreenWebviewPage::StartScreenWebviewPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                               NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
    , mBaseUrl(QUrl::fromLocalFile(ApplicationDirectories::webviewStartDirectory()))
{
    mWebView = new ProgressWebEngineView(QWebEngineProfile::defaultProfile(), this);
    mWebView->setObjectName(QStringLiteral("StartScreenWebviewPageWebView"));
    // Queued, so loadFinished runs from the event loop after the view has finished its own
    // handling of the signal.
    connect(mWebView, &ProgressWebEngineView::contentLoadFinished, this, &StartScreenWebviewPage::loadFinished,
            Qt::QueuedConnection);
    mWebView->page()->setDelegate(this);
    mContentLayout->insertWidget(0, mWebView, 1);
    rightButton()->hide();
    // The mode is read once here; a later change of mode does not alter the text.
    if (startScreen && startScreen->currentMode() == StartScreenWidget::ProductOptionChangeMode)
        rightButton()->setText(tr("Optionen ändern"));
    else
        rightButton()->setText(tr("Jetzt gestalten"));
}

void StartScreenWebviewPage::initForMarketingType(MarketingProductType* type)
{
    mMarketingType = type;
    mMarketingTypeKey = type ? type->key() : QString();
    mCurrentStep = ProductGroupStep;
}

void StartScreenWebviewPage::initForProductOptionChange(Product* product)
{
    // A null product is accepted: the keys become empty, but the step is still the options step.
    mProductKey = product ? product->productId() : QString();
    mCurrentStep = ProductOptionsStep;
    ProductGroup* group = product ? product->productGroup() : nullptr;
    mProductGroupKey = group ? group->key() : QString();
    mMarketingTypeKey.clear();
    // The first marketing type in catalogue order that holds the group wins. Without a match the
    // key stays empty, as cleared above.
    for (MarketingProductType* type : ProductManager::instance()->marketingTypes()) {
        if (group && type->productGroups().contains(group)) {
            mMarketingTypeKey = type->key();
            break;
        }
    }
}

// Leaves the step and the product key alone; callers choose the step separately with
// setCurrentStep.
void StartScreenWebviewPage::setKey(const QString& productGroupKey, const QString& marketingTypeKey)
{
    mProductGroupKey = productGroupKey;
    mMarketingTypeKey = marketingTypeKey;
}

void StartScreenWebviewPage::confirmProduct(Product* product, const AttributeHash& attributes)
{
    StartScreenWidget* startScreen = startScreenWidget();
    // A push during a slide would be dropped, leaving a page that runs off the stack.
    if (!product || !startScreen || !navigationWidget() || navigationWidget()->animationIsRunning())
        return;
    // Confirming a product leads on in these two modes; in others the call has no effect.
    const StartScreenWidget::StartScreenWidgetMode mode = startScreen->currentMode();
    if (mode != StartScreenWidget::FormatChangeMode && mode != StartScreenWidget::CopyThemePackProjectMode)
        return;
    // Both modes use the same progress page, and this flag is what tells them apart there.
    const bool copySheets = mode == StartScreenWidget::CopyThemePackProjectMode;
    auto* next = new ChangeFormatProgressNavigationPage(startScreen, product, attributes, copySheets,
                                                        navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
}

void StartScreenWebviewPage::switchToProjects()
{
    pushNewWidgetToNavigationStack(new RecentProjectsNavigationPage(startScreenWidget(), navigationWidget(), this), true);
}

void StartScreenWebviewPage::didNavigate(int layer)
{
    // The script reports where it starts too; a report of the current step leaves no step.
    const bool moved = layer != mCurrentStep;
    // The time belongs to the step being left, so this must run before mCurrentStep is
    // overwritten. The screen views further down belong to the step being entered.
    if (moved && mCurrentStep == 1)
        trackTimeElapsed(QStringLiteral("SpendTimeProductGroupChooser"));
    else if (moved && mCurrentStep == 0)
        trackTimeElapsed(QStringLiteral("SpendTimeMainCategoryChooser"));
    mCurrentStep = layer;
    if (moved && layer == FormatStep)
        GoogleAnalyticsManager::instance()->sendScreenView(QStringLiteral("ProductFormatChooser"));
    else if (moved && layer == ProductGroupStep)
        GoogleAnalyticsManager::instance()->sendScreenView(QStringLiteral("ProductGroupChooser"));
    // Does not depend on moved: a repeated report of the same step also enables the button again
    // after onRightButtonClicked has disabled it.
    if (layer == 3 || layer == 4) {
        setRightButtonEnabled(true);
        qDebug().noquote() << QStringLiteral("StartScreenWebviewPage: setRightButtonEnabled(true) for step") << layer;
    }
    setBackButtonVisible();
}

void StartScreenWebviewPage::fullyShown()
{
    FullScreenStartScreenNavigationPage::fullyShown();
    // The load waits for the first full show and happens once, so coming back to this page keeps
    // the state the scripts have reached.
    if (!mPageLoaded) {
        GoogleAnalyticsManager::instance()->sendScreenView(QStringLiteral("MainCategoryChooser"));
        loadPage();
        mPageLoaded = true;
        resize(size());
    }
    if (DocumentManager::isInitialized()) {
        if (auto* window = qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()))
            window->resetBlurCache();
    }
    setBackButtonVisible();
}

QString StartScreenWebviewPage::dataLayerScriptSource(const QJsonObject& dataLayer, const QJsonObject& settingsLayer)
{
    const QString data = QString::fromUtf8(QJsonDocument(dataLayer).toJson(QJsonDocument::Compact));
    const QString settings = QString::fromUtf8(QJsonDocument(settingsLayer).toJson(QJsonDocument::Compact));
    // With {"a":1} and an empty object the result is: var dataLayer = {"a":1}; var settingsLayer =
    // {}; QJsonDocument does the quoting, so a quote mark inside a value stays part of its string.
    return QStringLiteral("var dataLayer = ") + data + QStringLiteral("; var settingsLayer = ") + settings
        + QStringLiteral(";");
}

QUrl StartScreenWebviewPage::startPageUrl(const QUrl& baseUrl)
{
    QString address = baseUrl.toString();
    if (!address.contains(QLatin1String("localhost")))
        address += QStringLiteral("index.html");
    return QUrl(address, QUrl::TolerantMode);
}

void StartScreenWebviewPage::loadPage()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("datalayer.js"));
    // The objects are written into the source text now; changes to the keys after this point do
    // not reach the variables.
    script.setSourceCode(dataLayerScriptSource(dataObject(), settingsObject()));
    // The main world is the one the page's own scripts run in; variables set in another world
    // would be invisible to them.
    script.setWorldId(QWebEngineScript::MainWorld);
    // Runs before the page's own scripts, which can therefore read the variables from their first
    // line.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    FolvaneWebEnginePage* page = mWebView->page();
    page->scripts().insert(script);
    // The channel's client comes with the page too: a local page waiting for a script file of
    // another scheme never finished loading here.
    QFile client(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (client.open(QIODevice::ReadOnly)) {
        QWebEngineScript channelClient;
        channelClient.setName(QStringLiteral("qwebchannel.js"));
        channelClient.setSourceCode(QString::fromUtf8(client.readAll()));
        channelClient.setWorldId(QWebEngineScript::MainWorld);
        channelClient.setInjectionPoint(QWebEngineScript::DocumentCreation);
        channelClient.setRunsOnSubFrames(false);
        page->scripts().insert(channelClient);
    } else {
        // The page is loaded all the same, but without the client its scripts have no QWebChannel
        // class to reach the bridge with.
        qWarning().noquote() << QStringLiteral("StartScreenWebviewPage: web channel client missing");
    }

    auto* channel = new QWebChannel(this);
    // The channel belongs to this page and the bridge to the channel, so both go when the page is
    // deleted.
    auto* bridge = new StartScreenWebChannelBridge(this, channel);
    channel->registerObject(QStringLiteral("folvane"), bridge);
    // Has to be the world of the injected client, which needs the transport object that is created
    // there.
    page->setWebChannel(channel, QWebEngineScript::MainWorld);
    // Comes last, because scripts and channel must be in place before the document is created.
    page->setUrl(startPageUrl(mBaseUrl));
}

// Tells the bridge whether a call may be passed on. With a localhost base the host and port must
// match and the path is free; otherwise the current address must be a local file below the base
// folder.
bool StartScreenWebviewPage::showsStartPage() const
{
    const QUrl current = mWebView->page()->url();
    const QString base = mBaseUrl.toString();
    if (base.contains(QLatin1String("localhost")))
        return current.host() == mBaseUrl.host() && current.port() == mBaseUrl.port();
    if (!current.isLocalFile())
        return false;
    // The closing slash keeps a sibling folder out: "/app/start-old/x.html" does not begin with
    // "/app/start/". cleanPath resolves ".." first, so "/app/start/../x.html" is compared as
    // "/app/x.html".
    const QString folder = QDir::cleanPath(mBaseUrl.toLocalFile()) + QLatin1Char('/');
    return QDir::cleanPath(current.toLocalFile()).startsWith(folder);
}

// Starts from a fixed state, with both toolbar buttons hidden and back visible, and then applies
// what the step changes. Nothing is carried over from the step before.
void StartScreenWebviewPage::setBackButtonVisible()
{
    NavigationWidget* stack = navigationWidget();
    toolBar()->rightButton()->hide();
    toolBar()->middleButton()->hide();
    if (!stack)
        return;
    stack->setBackButtonHidden(false);
    StartScreenWidget* startScreen = startScreenWidget();
    const int mode = startScreen ? int(startScreen->currentMode()) : -1;
    switch (mCurrentStep) {
    case MainCategoryStep:
        // With fewer than two pages on the stack there is no page to go back to from the first
        // step.
        if (stack->count() < 2)
            stack->setBackButtonHidden(true);
        break;
    case ProductGroupStep:
        if (mode == StartScreenWidget::FormatChangeMode)
            stack->setBackButtonHidden(true);
        break;
    case ProductOptionsStep:
        toolBar()->rightButton()->show();
        if (mode == StartScreenWidget::ProductOptionChangeMode)
            stack->setBackButtonHidden(true);
        break;
    default:
        break;
    }
    // title() depends on mCurrentStep, so the stack has to ask for it again after a change of
    // step.
    stack->refreshTitle();
}

void StartScreenWebviewPage::handleCustomPop()
{
    // Back is left to the scripts: mCurrentStep stays as it is until they report a new step
    // through didNavigate.
    Q_EMIT navigateBack();
}

void StartScreenWebviewPage::onRightButtonClicked()
{
    // Disabled before the request goes out, so a second click cannot send another.
    // modalDialogClosed or a report of step 3 or 4 enables it again.
    setRightButtonEnabled(false);
    Q_EMIT requestCreateProject();
}

void StartScreenWebviewPage::onMiddleButtonClicked()
{
    switchToProjects();
}

void StartScreenWebviewPage::didNavigateToMarketingType(const QString& marketingType)
{
    mMarketingTypeKey = marketingType;
}

void StartScreenWebviewPage::modalDialogClosed()
{
    setRightButtonEnabled(true);
}

QString StartScreenWebviewPage::title() const
{
    switch (mCurrentStep) {
    case MainCategoryStep:
        return tr("Product Overview");
    case ProductGroupStep:
        return tr("Product Category");
    case FormatStep:
        return tr("Format");
    // Covers the options step as well as any number from the scripts that has no title of its own.
    default:
        return tr("Choose Product");
    }
}

bool StartScreenWebviewPage::acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type,
                                                     bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    // Just clicked links are judged here; the load started by loadPage and moves made by scripts
    // pass.
    if (type != QWebEnginePage::NavigationTypeLinkClicked)
        return true;
    const QString text = url.toString();
    if (text.toLower().contains(QLatin1String("youtube")))
        return true;
    QUrl target = url;
    const int inApp = text.indexOf(QLatin1String("zarn://"));
    if (inApp >= 0) {
        target = ExternalLinkLoader::instance()->localizedUrlForKey(text.mid(inApp + int(qstrlen("zarn://"))));
        // No address for this key: the click has no effect and the view stays where it is.
        if (target.isEmpty())
            return false;
    }
    // Only web pages leave the program: a link to a file or another program's scheme is refused.
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning().noquote() << QStringLiteral("StartScreenWebviewPage: link refused:") << target.toString();
        return false;
    }
    // When the system cannot open the address, it is passed on to be shown instead. Either way the
    // view itself does not navigate.
    if (!QDesktopServices::openUrl(target))
        DocumentManager::showUnopenedAddress(target);
    return false;
}
