/*
 * The tests call the news page's checkUrl directly, without a mouse click, and judge a link by its
 * return value and its side effects. True leaves the link to the web view; false means the page
 * has dealt with it or dropped it. Side effects show in three places: the URLs caught by the
 * recorder, the pages on the navigation stack and the events sent to analytics. Server, catalogue
 * and recorder are shared by the whole run, while init builds a new start screen for each test.
 */
#include "LocalHttpServer.h"
#include "webviews/WebTestSupport.h"
#include "app/LocalisationUtilities.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "online/ExternalLinkLoader.h"
#include "online/GoogleAnalyticsManager.h"
#include "online/ProductUpdater.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The products argument is a switch, not an exact count: 1 asks for a group with exactly one
// product, any other value for a group with more than one. So groupWith(false, 2) may return a
// group of five. Groups without products never match, and the result is null when nothing fits,
// which callers have to check.
ProductGroup *groupWith(bool webShop, int products)
{
    for (ProductGroup *group : ProductManager::instance()->productGroups()) {
        if (ProductGroup::hasExternalLink(group->key()) != webShop)
            continue;
        const int count = int(group->products().size());
        if (products == 1 ? count == 1 : count > 1)
            return group;
    }
    return nullptr;
}

// The App events handed to analytics, as "action label".
QStringList appEvents(const QSignalSpy &spy)
{
    QStringList events;
    for (const QList<QVariant> &row : spy) {
        // A row holds category, action and label. App, "NewsScreenInternalLink" and "books" become
        // "NewsScreenInternalLink books"; rows of other categories are left out.
        if (row.at(0).value<GoogleAnalyticsManager::EventCategory>() == GoogleAnalyticsManager::App)
            events << row.at(1).toString() + QLatin1Char(' ') + row.at(2).toString();
    }
    return events;
}

} // namespace

// The news page's links: kept in the page, opened outside, or turned into a chooser page.
class TestNewsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void outsideLinks_data();
    void outsideLinks();
    void keysOpenTheirChooser_data();
    void keysOpenTheirChooser();
    void webShopGroupOpensItsPreview_data();
    void webShopGroupOpensItsPreview();
    void newsModeHandsTheLinkOn();
    void nextLeadsToTheStartPage();

private:
    StartScreenNewspage *newsPage() const;

    LocalHttpServer mServer;
    // Registered with QDesktopServices as the handler for each scheme the tests use, so it has to
    // outlive the registrations that cleanupTestCase removes.
    std::unique_ptr<UrlHandlerRecorder> mRecorder;
    // Declared last and therefore destroyed first, before the recorder and the server.
    std::unique_ptr<StartScreenWidget> mScreen;
};

// The order matters. The catalogue is loaded before its groups are built, the server must be
// running before its address can be asked for, and the request base has to be set before init
// creates the first screen.
void TestNewsPage::initTestCase()
{
    ProductManager::instance()->loadProducts();
    if (ProductManager::instance()->productGroups().isEmpty())
        ProductManager::instance()->createProductGroups();
    QVERIFY(!ProductManager::instance()->marketingTypes().isEmpty());
    // The news page loads from the update server: here, a local one with an empty page.
    QVERIFY(mServer.startServing());
    // The same page is served under each of the three language names, for example
    // newspage_full/newspage_de.html.
    for (const char *language : {"de", "fr", "en"})
        mServer.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)),
                         htmlRoute(titledPage("News")));
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    mRecorder = std::make_unique<UrlHandlerRecorder>();
    // The schemes that must not be opened are registered too: a link let through by mistake then
    // ends in the recorder, where the test sees it, and not on the desktop. The slot is found by
    // its name, "handle".
    for (const char *scheme : {"file", "smb", "zarn", "zarn-direct", "http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), mRecorder.get(), "handle");
}

void TestNewsPage::cleanupTestCase()
{
    // The list has to match the one in initTestCase, or a handler stays registered.
    for (const char *scheme : {"file", "smb", "zarn", "zarn-direct", "http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestNewsPage::init()
{
    mRecorder->urls.clear();
    mScreen = std::make_unique<StartScreenWidget>();
    mScreen->resize(1200, 800);
    // A news link with nothing pending: the news page alone, as the start shows it.
    mScreen->setZARNLink(QUrl());
    mScreen->setCurrentMode(StartScreenWidget::NewsLinkMode);
    // A failed check in init keeps the test function from running, so the tests can use newsPage()
    // at their start without testing it for null.
    QVERIFY(newsPage());
}

void TestNewsPage::cleanup()
{
    mScreen.reset();
    // Objects released with deleteLater normally wait for an event loop. Delivering these events
    // here makes sure nothing of the old screen lives on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

StartScreenNewspage *TestNewsPage::newsPage() const
{
    NavigationWidget *stack = mScreen->navigationWidget();
    // Searches everything below the stack, so the page is found even when it is not the current
    // one.
    return stack && stack->count() > 0 ? stack->findChild<StartScreenNewspage *>() : nullptr;
}

// Followed is the expected return value, opened says whether the link must reach the desktop
// services. With both false the link is dropped without a trace, as for local files, shares and
// addresses without a scheme.
void TestNewsPage::outsideLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("opened");
    QTest::newRow("video in any case") << QStringLiteral("https://YOUTUBE.com/x") << true << false;
    QTest::newRow("web page") << QStringLiteral("https://shop.example/x") << false << true;
    QTest::newRow("plain http") << QStringLiteral("http://shop.example/y") << false << true;
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << false << false;
    QTest::newRow("network share") << QStringLiteral("smb://h/x") << false << false;
    QTest::newRow("relative") << QStringLiteral("/offer") << false << false;
}

void TestNewsPage::outsideLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, followed);
    QFETCH(bool, opened);
    // Created before the call, since a spy sees only signals emitted during its own lifetime.
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    NavigationWidget *stack = mScreen->navigationWidget();
    QCOMPARE(newsPage()->checkUrl(QUrl(link)), followed);
    QCOMPARE(mRecorder->urls, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    // Only what was opened is counted.
    QCOMPARE(appEvents(events), opened ? QStringList{QStringLiteral("NewsScreenExtenalLink ") + link} : QStringList{});
    // An outside link must not add a page, whatever became of it.
    QCOMPARE(stack->count(), 1);
}

// The narrower the key, the later the expected step: a marketing type starts at the choice of
// groups, a group with several products at the formats, and a group of one or a product id
// directly at the options. The remaining columns hold what the chooser should report as
// preselected.
void TestNewsPage::keysOpenTheirChooser_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("groupKey");
    QTest::addColumn<QString>("marketingKey");
    QTest::addColumn<QString>("productId");

    ProductManager *catalogue = ProductManager::instance();
    MarketingProductType *type = catalogue->marketingTypes().constFirst();
    const QString typeKey = type->key();
    // The key stands where a URL has its host, and QUrl turns hosts into lower case, so the lookup
    // must work without regard to case. Analytics is expected to get the lower-case key, while the
    // chooser reports the catalogue's own spelling.
    QTest::newRow("marketing type, capital scheme")
        << QStringLiteral("ZARN://") + typeKey.toUpper() << typeKey.toLower() << int(StartScreenWebviewPage::ProductGroupStep)
        << QString() << typeKey << QString();
    QTest::newRow("marketing type, direct scheme")
        << QStringLiteral("zarn-direct://") + typeKey << typeKey.toLower() << int(StartScreenWebviewPage::ProductGroupStep)
        << QString() << typeKey << QString();
    QTest::newRow("gift boxes") << QStringLiteral("zarn://GiftBoxes") << QStringLiteral("giftboxes")
                                << int(StartScreenWebviewPage::ProductGroupStep) << QString()
                                << QStringLiteral("giftboxes") << QString();
    // This row and the next exist only if the catalogue has a group of that kind.
    if (ProductGroup *several = groupWith(false, 2)) {
        QTest::newRow("group of several") << QStringLiteral("zarn://") + several->key() << several->key().toLower()
                                          << int(StartScreenWebviewPage::FormatStep) << several->key()
                                          << several->marketingTypeKey() << QString();
    }
    if (ProductGroup *single = groupWith(false, 1)) {
        Product *product = single->products().constFirst();
        QTest::newRow("group of one") << QStringLiteral("zarn://") + single->key() << single->key().toLower()
                                      << int(StartScreenWebviewPage::ProductOptionsStep) << single->key()
                                      << single->marketingTypeKey() << product->productId();
    }
    // If the id is unknown, the expected keys stay empty and the row is still added, so building
    // the table doesn't dereference null.
    Product *product = catalogue->productForId(QStringLiteral("book_a4"));
    QTest::newRow("product id") << QStringLiteral("zarn://BOOK_A4") << QStringLiteral("book_a4")
                                << int(StartScreenWebviewPage::ProductOptionsStep)
                                << (product ? product->productGroup()->key() : QString())
                                << (product ? product->productGroup()->marketingTypeKey() : QString())
                                << QStringLiteral("book_a4");
}

void TestNewsPage::keysOpenTheirChooser()
{
    QFETCH(QString, link);
    QFETCH(QString, key);
    QFETCH(int, step);
    QFETCH(QString, groupKey);
    QFETCH(QString, marketingKey);
    QFETCH(QString, productId);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QSignalSpy linkClicked(mScreen.get(), &StartScreenWidget::newsScreenLinkClicked);

    // False, because the page opens the chooser itself and the web view must not try to load the
    // link.
    QVERIFY(!newsPage()->checkUrl(QUrl(link)));
    auto *chooser = qobject_cast<StartScreenWebviewPage *>(mScreen->navigationWidget()->currentPage());
    QVERIFY(chooser);
    // The chooser has no page to go back to, although the user came from the news.
    QCOMPARE(chooser->previousPage(), nullptr);
    QCOMPARE(chooser->currentStep(), step);
    QCOMPARE(chooser->productGroupKey(), groupKey);
    QCOMPARE(chooser->marketingTypeKey(), marketingKey);
    // An empty id marks the rows that stop before a product is chosen; there the product key is
    // not compared.
    if (!productId.isEmpty())
        QCOMPARE(chooser->productKey(), productId);
    // The link is counted, then the time on the news page, before the chooser comes.
    const QStringList recorded = appEvents(events);
    QCOMPARE(recorded.size(), 2);
    QCOMPARE(recorded.at(0), QStringLiteral("NewsScreenInternalLink ") + key);
    // The label holds a measured time that differs from run to run, so only the start of the event
    // is compared.
    QVERIFY(recorded.at(1).startsWith(QLatin1String("SpendTimeNewsscreen ")));
    QVERIFY(mRecorder->urls.isEmpty());
    // This signal belongs to the other mode, which newsModeHandsTheLinkOn covers; here the screen
    // handles the link itself.
    QCOMPARE(linkClicked.count(), 0);
}

void TestNewsPage::webShopGroupOpensItsPreview_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    const QString ui = LocalisationUtilities::lanId().toLower();
    // Picks a language that surely differs from the UI's: "de" when the UI is French, otherwise
    // "fr".
    const QString other = ui == QLatin1String("fr") ? QStringLiteral("de") : QStringLiteral("fr");
    // Plain literals can be used for the QString columns because QTestData stores a const char
    // pointer as a QString.
    QTest::newRow("link in the UI language") << ui << "1" << "https://shop.example/preview" << true;
    QTest::newRow("only another language") << other << "1" << "https://shop.example/preview" << false;
    QTest::newRow("switched off") << ui << "0" << "https://shop.example/preview" << false;
    QTest::newRow("not a web page") << ui << "1" << "file:///etc/hostname" << false;
}

void TestNewsPage::webShopGroupOpensItsPreview()
{
    QFETCH(QString, language);
    QFETCH(QString, available);
    QFETCH(QString, address);
    QFETCH(bool, opened);
    // The two lookups together find any web-shop group that has at least one product.
    ProductGroup *webShop = groupWith(true, 1);
    if (!webShop)
        webShop = groupWith(true, 2);
    if (!webShop)
        QSKIP("the catalogue has no web-shop group");
    ExternalLinkLoader *links = ExternalLinkLoader::instance();
    // The entry's key is the group key with "_preview" appended, and its child element is named
    // after the language. Passing all values to a single arg call fills both uses of %3 and leaves
    // percent signs inside the values alone.
    links->loadLinkList(QStringLiteral("<links><link key=\"%1_preview\" available=\"%2\"><%3>%4</%3></link></links>")
                            .arg(webShop->key(), available, language, address)
                            .toUtf8());
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);

    QVERIFY(!newsPage()->checkUrl(QUrl(QStringLiteral("zarn://") + webShop->key())));
    QCOMPARE(mRecorder->urls, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    QCOMPARE(mScreen->navigationWidget()->count(), 1);
    // Handled either way: the link counts as an in-app link.
    QCOMPARE(appEvents(events).value(0), QStringLiteral("NewsScreenInternalLink ") + webShop->key().toLower());
    // The loader is shared by the whole program, so this row's link list is replaced before the
    // next test.
    links->loadLinkList(QByteArray());
}

// In this mode the page neither opens a chooser nor counts the link; it only passes the URL on
// through newsScreenLinkClicked, with the same return value of false.
void TestNewsPage::newsModeHandsTheLinkOn()
{
    mScreen->setCurrentMode(StartScreenWidget::NewsPageMode);
    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    QSignalSpy linkClicked(mScreen.get(), &StartScreenWidget::newsScreenLinkClicked);
    const QUrl link(QStringLiteral("zarn://books"));
    QVERIFY(!newsPage()->checkUrl(link));
    QCOMPARE(linkClicked.count(), 1);
    QCOMPARE(linkClicked.first().first().toUrl(), link);
    QVERIFY(appEvents(events).isEmpty());
    QCOMPARE(mScreen->navigationWidget()->count(), 1);
    // Unknown keys fall through to the view outside that mode.
    mScreen->setZARNLink(QUrl());
    mScreen->setCurrentMode(StartScreenWidget::NewsLinkMode);
    // The page is looked up again after the mode change instead of reusing an earlier pointer.
    QVERIFY(newsPage()->checkUrl(QUrl(QStringLiteral("zarn://no-such-key"))));
    QCOMPARE(mScreen->navigationWidget()->count(), 1);
}

void TestNewsPage::nextLeadsToTheStartPage()
{
    StartScreenNewspage *page = newsPage();
    QCOMPARE(page->title(), QStringLiteral("New Product Infos"));
    // The screen is never shown in these tests, so isVisible would be false for everything.
    // isVisibleTo asks whether the button or bar would appear if the page did.
    QVERIFY(page->toolBar()->isVisibleTo(page));
    QVERIFY(!page->leftButton()->isVisibleTo(page));
    QSignalSpy screens(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::screenViewRecorded);
    // Called by hand for the same reason; it is what records the screen view.
    page->fullyShown();
    QCOMPARE(screens.count(), 1);
    QCOMPARE(screens.first().first().toString(), QStringLiteral("Newsscreen"));

    QSignalSpy events(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded);
    // click() runs the connected slots before it returns, so the new current page can be read
    // without waiting.
    page->rightButton()->click();
    auto *start = qobject_cast<StartScreenWebviewPage *>(mScreen->navigationWidget()->currentPage());
    QVERIFY(start);
    QCOMPARE(start->previousPage(), nullptr);
    QVERIFY(appEvents(events).value(0).startsWith(QLatin1String("SpendTimeNewsscreen ")));
}

QTEST_MAIN(TestNewsPage)
#include "tst_newspage.moc"
