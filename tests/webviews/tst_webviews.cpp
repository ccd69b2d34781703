/*
 * Tests the web views and the news screen against local HTTP servers, inside the real main window.
 * Pages are loaded into a view, links are clicked by script or handed straight to the delegate,
 * and the results are read from page titles, addresses, signals and the open documents. URLs the
 * program would pass to the system end up in a shared recorder, so a test can tell whether
 * anything left the program. The news server holds its answers until newsScreenNeedsSettingAndPage
 * releases them, so the news tests after it depend on that test having run. After each test
 * cleanup empties the recorder and closes projects, overlay and start screen.
 */
#include "WebTestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "sources/AlbumKey.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/FolvaneWebEnginePageDelegate.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <memory>

namespace {

// Answers every clicked link with one fixed decision and records what it was asked.
class FixedDelegate : public FolvaneWebEnginePageDelegate
{
public:
    // The decision is fixed for the whole life of the object. The page gets a plain pointer to it,
    // so the tests declare it before the view and it is destroyed after it.
    explicit FixedDelegate(bool accept)
        : mAccept(accept)
    {
    }
    bool acceptNavigationRequest(const QUrl &url, QWebEnginePage::NavigationType type, bool) override
    {
        // Both lists grow together, so entry i of types belongs to entry i of asked.
        asked << url;
        types << type;
        return mAccept;
    }
    QList<QUrl> asked;
    QList<QWebEnginePage::NavigationType> types;

private:
    bool mAccept;
};

// A catalogue product read from its shipped file, with another id and template flag.
std::unique_ptr<Product> productVariant(const QString &file, const QString &id, bool useTemplate)
{
    // Reads the product from the program's resources. Null means that the file was not found or is
    // not valid XML.
    QFile source(QStringLiteral(":/products/") + file);
    if (!source.open(QIODevice::ReadOnly))
        return nullptr;
    QDomDocument document;
    if (!document.setContent(source.readAll()))
        return nullptr;
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("id"), id);
    QDomElement flag = root.firstChildElement(QStringLiteral("useTemplate"));
    // Only an existing flag is changed, by replacing the text inside it. A file without the
    // element yields a product with its default.
    if (!flag.isNull())
        flag.firstChild().setNodeValue(useTemplate ? QStringLiteral("true") : QStringLiteral("false"));
    return std::make_unique<Product>(root, id);
}

// The title "News" is what the news screen test waits for. The link has a fixed place and size and
// uses the in-app scheme.
const QByteArray kNewsPage = titledPage("News",
    "<a id='link' href='zarn-direct://book_a4' style='position:absolute;left:40px;top:40px;"
    "width:200px;height:40px;display:block'>Book</a>");

} // namespace

// The program's web views and the news screen with its in-app product links.
class TestWebViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void loadingViewUntilTheFirstLoad_data();
    void loadingViewUntilTheFirstLoad();
    void everyLoadIsAnnounced();
    void loadingViewIsPlainAndQuiet();
    void loadingPageDrawsThreeSquares();
    void noContextMenu();
    void delegateDecidesOnlyClickedLinks_data();
    void delegateDecidesOnlyClickedLinks();
    void navigationsStayWithinTheWebSchemes_data();
    void navigationsStayWithinTheWebSchemes();
    void remoteScriptReachesNoSystemHandler_data();
    void remoteScriptReachesNoSystemHandler();
    void newsPageDelegate_data();
    void newsPageDelegate();

    void newsLoaderNeedsStatus200_data();
    void newsLoaderNeedsStatus200();
    void newsScreenNeedsSettingAndPage();
    void dontShowBoxStoresTheOpposite();
    void closingCleansTheStartScreenUp_data();
    void closingCleansTheStartScreenUp();
    void linkClosesTheOverlayAndOpensTheProduct();

    void inAppLinkInTheCatalogue_data();
    void inAppLinkInTheCatalogue();
    void inAppLinkWithoutTemplates();
    void cardsComeFromTheMasterPack();
    void linkProjectTakesTheOpenAlbums();
    void refusedLinkProjectIsFreed();

private:
    // Asks for the news screen and returns its overlay, or null if none was shown.
    StartScreenOverlayContentWidget *showNews();
    // Closes all open projects without asking. Called by cleanup and between two parts of one
    // test.
    void closeCreatedProjects();

    LocalHttpServer mServer;
    // The update server: the news page, held until the first news-screen test releases it.
    LocalHttpServer mNewsServer;
    // Registered in initTestCase for the schemes the program might open; cleanup empties it so
    // that each test counts from zero.
    std::unique_ptr<UrlHandlerRecorder> mRecorder;
    int mProjectsBefore = 0;
};

void TestWebViews::initTestCase()
{
    // Containers record the program's version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(mServer.startServing());
    QVERIFY(mNewsServer.startServing());
    // /a offers a link to click, /b is its target, and /hop sends itself to /b by script while it
    // is still loading. The titles tell which page was reached.
    mServer.setRoute(QStringLiteral("/a"), htmlRoute(titledPage("A", "<a id='link' href='/b'>to b</a>")));
    mServer.setRoute(QStringLiteral("/b"), htmlRoute(titledPage("B")));
    mServer.setRoute(QStringLiteral("/hop"), htmlRoute(titledPage("Hop", "<script>location.href = '/b';</script>")));
    // The answer is held for all three languages, so the loader stays without a result whichever
    // of them it asks for.
    LocalHttpServer::Route held = htmlRoute(kNewsPage);
    held.hold = true;
    for (const char *language : {"de", "fr", "en"})
        mNewsServer.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)), held);
    // Set before the main window is asked for, so that news requests made from then on go to the
    // local server.
    ProductUpdater::setRequestBase(mNewsServer.url(QStringLiteral("/updates/")));

    mRecorder = std::make_unique<UrlHandlerRecorder>();
    for (const char *scheme : {"mailto", "file", "zarn", "zarn-direct", "http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), mRecorder.get(), "handle");

    MainWindow *window = mainWindow();
    QVERIFY(window);
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Cuts every connection from this signal to the window, so closing the last project cannot end
    // the test run. disconnect returns false if there was none, so the check also proves that the
    // connection existed.
    QVERIFY(disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr));
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void TestWebViews::cleanupTestCase()
{
    // The recorder is destroyed with this test object, so the handlers are taken back first.
    for (const char *scheme : {"mailto", "file", "zarn", "zarn-direct", "http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestWebViews::cleanup()
{
    mRecorder->urls.clear();
    // Closing the last project brings the start screen, which is then sent away.
    closeCreatedProjects();
    MainWindow *window = mainWindow();
    // The overlay goes before the start screen: it is told to hide, its end is awaited, and only
    // then is the start screen sent away.
    if (window->currentOverlayContent())
        window->overlayHost()->hideContent();
    QTRY_VERIFY(window->overlayHost()->isHidden() || !window->currentOverlayContent());
    // Gives events that are still queued, such as a start screen about to appear, time to run
    // before it is hidden.
    QTest::qWait(50);
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());
}

void TestWebViews::closeCreatedProjects()
{
    DocumentManager *manager = DocumentManager::instance();
    // A copy of the list, because destroyDocument shortens the manager's own list during the loop.
    const QList<Project *> open = manager->openProjects();
    for (Project *project : open)
        manager->destroyDocument(project, false);
    QVERIFY(manager->openProjects().isEmpty());
}

// Web views

void TestWebViews::loadingViewUntilTheFirstLoad_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("page loads") << QStringLiteral("/a") << true;
    QTest::newRow("load fails") << QString() << false;
}

void TestWebViews::loadingViewUntilTheFirstLoad()
{
    QFETCH(QString, path);
    QFETCH(bool, reachable);
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    view.resize(400, 300);
    view.show();
    // Before any load the stack shows the loading view.
    QCOMPARE(view.stack()->currentWidget()->objectName(), QStringLiteral("ProgressWebEngineViewLoadingWebView"));

    QElapsedTimer sinceLoad;
    // Starts the clock at the engine's own loadFinished, so the check below measures how long the
    // view waits before it announces the content.
    connect(view.webView(), &QWebEngineView::loadFinished, &view, [&sinceLoad] { sinceLoad.start(); });
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    // Port 9 on this machine is closed: the load fails at once.
    view.page()->load(reachable ? QUrl(mServer.url(path)) : QUrl(QStringLiteral("http://127.0.0.1:9/")));
    QVERIFY(ready.wait(20000));
    QVERIFY(sinceLoad.isValid());
    // The announcement has to come noticeably later than the engine's signal. If the load ends at
    // 0 ms and contentLoadFinished arrives at 100 ms, the check fails.
    QVERIFY2(sinceLoad.elapsed() >= 290, qPrintable(QString::number(sinceLoad.elapsed())));
    // A failed load also ends the loading view: the content view is shown in both rows, and the
    // signal comes once.
    QCOMPARE(view.stack()->currentWidget(), static_cast<QWidget *>(view.webView()));
    QCOMPARE(view.stack()->currentIndex(), 1);
    if (reachable)
        QCOMPARE(view.page()->title(), QStringLiteral("A"));
    QCOMPARE(ready.count(), 1);
}

void TestWebViews::everyLoadIsAnnounced()
{
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(mServer.url(QStringLiteral("/a"))));
    QVERIFY(ready.wait(20000));

    // Records every change of the stack during the second load. Index 0 is the loading view and
    // must not come back.
    QList<int> shown;
    connect(view.stack(), &QStackedWidget::currentChanged, &view, [&shown](int index) { shown << index; });
    QElapsedTimer sinceLoad;
    connect(view.webView(), &QWebEngineView::loadFinished, &view, [&sinceLoad] { sinceLoad.start(); });
    view.page()->load(QUrl(mServer.url(QStringLiteral("/b"))));
    // The spy already counted the first load, so the second one brings it to 2.
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 20000);
    QVERIFY(sinceLoad.isValid());
    QVERIFY2(sinceLoad.elapsed() >= 290, qPrintable(QString::number(sinceLoad.elapsed())));
    QCOMPARE(view.page()->title(), QStringLiteral("B"));
    // The animation belongs to the first load only.
    QVERIFY2(!shown.contains(0), qPrintable(QString::number(shown.size())));
    QCOMPARE(view.stack()->currentIndex(), 1);
}

void TestWebViews::loadingViewIsPlainAndQuiet()
{
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    QCOMPARE(view.stack()->objectName(), QStringLiteral("ProgressWebEngineViewStackedWidget"));
    auto *loading = qobject_cast<CustomWebEngineView *>(view.stack()->widget(0));
    QVERIFY(loading);
    QCOMPARE(loading->objectName(), QStringLiteral("ProgressWebEngineViewLoadingWebView"));
    QCOMPARE(loading->page()->objectName(), QStringLiteral("ProgressWebEngineViewLoadingWebPage"));
    // The loading page runs no scripts of its own. The setting covers only the page's main world,
    // which is why the query below works in ApplicationWorld.
    QVERIFY(!loading->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    QCOMPARE(loading->page()->backgroundColor(), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(view.stack()->widget(1), static_cast<QWidget *>(view.webView()));
    QCOMPARE(view.webView()->page(), static_cast<QWebEnginePage *>(view.page()));
    // As a child of the web view the page is freed together with it.
    QCOMPARE(view.page()->parent(), static_cast<QObject *>(view.webView()));
    QVERIFY(view.page()->settings()->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(!view.testAttribute(Qt::WA_AcceptTouchEvents));
    QVERIFY(!view.webView()->testAttribute(Qt::WA_AcceptTouchEvents));

    // Its page arrives a moment after the view is built (once a content load asked for at once
    // has started) and draws the three squares.
    QSignalSpy loadingShown(loading->page(), &QWebEnginePage::loadFinished);
    QVERIFY(loadingShown.wait(20000));
    // The result arrives by callback. A flag of its own tells "no answer yet" from a wrong count.
    bool answered = false;
    int squares = -1;
    loading->page()->runJavaScript(QStringLiteral("document.querySelectorAll('.row div').length"),
                                   QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
                                       answered = true;
                                       squares = value.toInt();
                                   });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    QCOMPARE(squares, 3);
}

void TestWebViews::loadingPageDrawsThreeSquares()
{
    const QString html = ProgressWebEngineView::loadingPageHtml();
    QVERIFY(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    // Read the page the way the engine lays it out, on a page that may run the checks.
    QWebEnginePage page;
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    page.setHtml(html, QUrl());
    QVERIFY(loaded.wait(20000));
    // Each square gives one string of computed values, in the order width, height, colour, corner
    // radius, duration, delay, timing function and animation name.
    const QVariant squares = runScript(&page, QStringLiteral(
        "Array.from(document.querySelectorAll('.row div')).map(function(e) {"
        " var s = getComputedStyle(e); return [s.width, s.height, s.backgroundColor, s.borderRadius,"
        " s.animationDuration, s.animationDelay, s.animationTimingFunction, s.animationName].join(' '); })"));
    // The squares differ only in their delay of 0, 0.2 and 0.4 seconds, which lets the pulse run
    // from left to right.
    const QStringList expected{
        QStringLiteral("15px 15px rgb(235, 86, 41) 0px 1.2s 0s ease pulse"),
        QStringLiteral("15px 15px rgb(235, 86, 41) 0px 1.2s 0.2s ease pulse"),
        QStringLiteral("15px 15px rgb(235, 86, 41) 0px 1.2s 0.4s ease pulse"),
    };
    QCOMPARE(squares.toStringList(), expected);
    QCOMPARE(runScript(&page, QStringLiteral("document.scripts.length")).toInt(), 0);
    const QVariant row = runScript(&page, QStringLiteral(
        "var r = getComputedStyle(document.querySelector('.row')); r.width + ' ' + r.height"));
    QCOMPARE(row.toString(), QStringLiteral("100px 50px"));
    // Reads the key frames of the pulse: full size at the start, gone at 35%, full size again from
    // 70% to the end, so there is a pause before the next round.
    const QVariant steps = runScript(&page, QStringLiteral(
        "var rule = Array.from(document.styleSheets[0].cssRules).find(function(r) { return r.name === 'pulse'; });"
        "Array.from(rule.cssRules).map(function(k) { return k.keyText + ':' + k.style.transform; }).join(',')"));
    QCOMPARE(steps.toString(), QStringLiteral("0%:scale(1),35%:scale(0),70%:scale(1),100%:scale(1)"));
    // The first three numbers are distances from the wanted place: top edge at half the window
    // height, width 80% of the window, centre in the middle. After rounding all must be 0,
    // whatever size the page has.
    const QVariant placement = runScript(&page, QStringLiteral(
        "var b = document.querySelector('.loader').getBoundingClientRect();"
        "[Math.round(b.top - innerHeight / 2), Math.round(b.width - innerWidth * 0.8),"
        " Math.round(b.left + b.width / 2 - innerWidth / 2), getComputedStyle(document.body).overflow,"
        " getComputedStyle(document.body).backgroundColor].join(' ')"));
    QCOMPARE(placement.toString(), QStringLiteral("0 0 0 hidden rgb(240, 240, 240)"));
}

void TestWebViews::noContextMenu()
{
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    view.resize(400, 300);
    view.show();
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(mServer.url(QStringLiteral("/a"))));
    QVERIFY(ready.wait(20000));
    // Index 0 is the loading view and index 1 the content view; neither may offer a menu.
    for (int index = 0; index < 2; ++index) {
        QWidget *target = view.stack()->widget(index);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), target->mapToGlobal(QPoint(20, 20)));
        // The event goes straight to the widget, without a real mouse click. The events processed
        // after it give a menu that opens late the chance to appear.
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
        QVERIFY2(!anyMenuShown(), qPrintable(target->objectName()));
    }
}

void TestWebViews::delegateDecidesOnlyClickedLinks_data()
{
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<int>("asked");
    const QString click = QStringLiteral("document.getElementById('link').click()");
    // The delegate refuses, so the click is asked about once and page A stays.
    QTest::newRow("refusing delegate, link clicked") << true << QStringLiteral("/a") << click << QStringLiteral("A") << 1;
    // The engine reports a location set after the page has loaded as a clicked link: the
    // delegate decides it too.
    QTest::newRow("refusing delegate, location set later by script")
        << true << QStringLiteral("/a") << QStringLiteral("location.href = '/b'") << QStringLiteral("A") << 1;
    // A location set while the page is still loading does not count as a clicked link: the
    // refusing delegate is not asked and B is reached.
    QTest::newRow("refusing delegate, location set by the loading page")
        << true << QStringLiteral("/hop") << QString() << QStringLiteral("B") << 0;
    QTest::newRow("no delegate, link clicked") << false << QStringLiteral("/a") << click << QStringLiteral("B") << 0;
}

void TestWebViews::delegateDecidesOnlyClickedLinks()
{
    QFETCH(bool, withDelegate);
    QFETCH(QString, start);
    QFETCH(QString, script);
    QFETCH(QString, expectedTitle);
    QFETCH(int, asked);
    FixedDelegate refusing(false);
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    // Without a delegate the list in refusing stays empty, which matches the expected count of 0.
    if (withDelegate)
        view.page()->setDelegate(&refusing);
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(mServer.url(start)));
    QVERIFY(ready.wait(20000));
    if (!script.isEmpty()) {
        // The script needs the link of page A, so it runs only once that page is there.
        QVERIFY(waitForTitle(view.page(), QStringLiteral("A")));
        runScript(view.page(), script);
    }
    if (expectedTitle == QLatin1String("B")) {
        QVERIFY(waitForTitle(view.page(), QStringLiteral("B")));
    } else {
        // First the question has to reach the delegate. Checking the title at once could pass
        // before the engine had reacted to the click.
        QTRY_COMPARE_WITH_TIMEOUT(refusing.asked.size(), asked, 10000);
        // Whatever the engine would do next, it does within this time.
        QTest::qWait(500);
        QCOMPARE(view.page()->title(), QStringLiteral("A"));
        QCOMPARE(view.page()->url(), QUrl(mServer.url(QStringLiteral("/a"))));
        QCOMPARE(refusing.types.value(0), QWebEnginePage::NavigationTypeLinkClicked);
    }
    // Checked in both branches: where B is reached, the delegate must not have been asked at all.
    QCOMPARE(refusing.asked.size(), asked);
}

void TestWebViews::navigationsStayWithinTheWebSchemes_data()
{
    QTest::addColumn<QUrl>("from");
    QTest::addColumn<QUrl>("to");
    QTest::addColumn<bool>("allowed");
    // A web page and a local page serve as the two starting points, because what may be opened
    // depends on where the navigation comes from.
    const QUrl web(QStringLiteral("http://127.0.0.1/news.html"));
    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/tmp/index.html"));
    QTest::newRow("web to web") << web << QUrl(QStringLiteral("https://127.0.0.1/b")) << true;
    QTest::newRow("web to data") << web << QUrl(QStringLiteral("data:text/html,x")) << true;
    QTest::newRow("web to about") << web << QUrl(QStringLiteral("about:blank")) << true;
    QTest::newRow("web to blob") << web << QUrl(QStringLiteral("blob:http://127.0.0.1/1")) << true;
    QTest::newRow("web to mailto") << web << QUrl(QStringLiteral("mailto:x@y.z")) << false;
    QTest::newRow("web to file") << web << QUrl(QStringLiteral("file:///etc/hostname")) << false;
    // The program's built-in pages are closed to a web page, but a local page may open them.
    QTest::newRow("web to qrc") << web << QUrl(QStringLiteral("qrc:/license/index.html")) << false;
    QTest::newRow("web to in-app scheme") << web << QUrl(QStringLiteral("zarn://book_a4")) << false;
    // QUrl turns the scheme into lower case, so capitals do not get around the rule.
    QTest::newRow("web to scheme in capitals") << web << QUrl(QStringLiteral("MAILTO:x@y.z")) << false;
    QTest::newRow("local to file") << local << QUrl::fromLocalFile(QStringLiteral("/tmp/b.html")) << true;
    QTest::newRow("local to qrc") << local << QUrl(QStringLiteral("qrc:/license/a.html")) << true;
    QTest::newRow("local to mailto") << local << QUrl(QStringLiteral("mailto:x@y.z")) << false;
    // An empty starting address stands for a view that has loaded nothing yet.
    QTest::newRow("first load of a file") << QUrl() << local << true;
    QTest::newRow("blank page to file") << QUrl(QStringLiteral("about:blank")) << local << true;
    // Unlike about:blank, a data page may not lead to a local file: its content can come from
    // anywhere.
    QTest::newRow("data page to file") << QUrl(QStringLiteral("data:text/html,x")) << local << false;
}

void TestWebViews::navigationsStayWithinTheWebSchemes()
{
    QFETCH(QUrl, from);
    QFETCH(QUrl, to);
    QFETCH(bool, allowed);
    // The rule is a static function of the two addresses, so no page has to be loaded for it.
    QCOMPARE(FolvaneWebEnginePage::isNavigationAllowed(from, to), allowed);
}

void TestWebViews::remoteScriptReachesNoSystemHandler_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("withDelegate");
    QTest::newRow("mailto") << QStringLiteral("mailto:x@y.z") << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname") << false;
    // Even a delegate that says yes must not open the mail program, since the scheme rule applies
    // as well.
    QTest::newRow("mailto, accepting delegate") << QStringLiteral("mailto:x@y.z") << true;
}

void TestWebViews::remoteScriptReachesNoSystemHandler()
{
    QFETCH(QString, target);
    QFETCH(bool, withDelegate);
    FixedDelegate accepting(true);
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    if (withDelegate)
        view.page()->setDelegate(&accepting);
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(mServer.url(QStringLiteral("/a"))));
    QVERIFY(ready.wait(20000));
    // Two ways lead to the target: the script sets the location, then it points the page's link
    // there and clicks it. The target is placed between single quotes and must contain none.
    runScript(view.page(), QStringLiteral("location.href = '%1'").arg(target));
    runScript(view.page(), QStringLiteral("document.getElementById('link').href = '%1';"
                                          "document.getElementById('link').click()").arg(target));
    // That nothing happens can only be seen by waiting; a handler called within this second would
    // be in the recorder.
    QTest::qWait(1000);
    QVERIFY2(mRecorder->urls.isEmpty(), qPrintable(mRecorder->urls.value(0).toString()));
    // The refused navigation must also leave the page itself in place, not replace it by an error
    // page.
    QCOMPARE(view.page()->url(), QUrl(mServer.url(QStringLiteral("/a"))));
    QCOMPARE(view.page()->title(), QStringLiteral("A"));
}

void TestWebViews::newsPageDelegate_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("inApp");
    // The host is written with capitals on purpose: QUrl turns it into lower case, and the page
    // still has to be recognised.
    QTest::newRow("video stays") << QStringLiteral("https://www.YouTube.example/watch") << true << QString() << false;
    QTest::newRow("web page opens outside") << QStringLiteral("https://127.0.0.1/offer") << false
                                            << QStringLiteral("https://127.0.0.1/offer") << false;
    QTest::newRow("in-app link") << QStringLiteral("zarn://book_a4") << false << QString() << true;
    QTest::newRow("direct in-app link") << QStringLiteral("ZARN-DIRECT://Book_A4") << false << QString() << true;
    QTest::newRow("mail refused") << QStringLiteral("mailto:x@y.z") << false << QString() << false;
    QTest::newRow("local file refused") << QStringLiteral("file:///etc/hostname") << false << QString() << false;
    // Without a scheme and host there is nothing to open, so the link is refused instead of being
    // completed.
    QTest::newRow("relative link refused") << QStringLiteral("/offer") << false << QString() << false;
    QTest::newRow("other scheme refused") << QStringLiteral("ftp://127.0.0.1/x") << false << QString() << false;
}

void TestWebViews::newsPageDelegate()
{
    QFETCH(QString, link);
    QFETCH(bool, followed);
    QFETCH(QString, opened);
    QFETCH(bool, inApp);
    StartScreenWidget startScreen;
    startScreen.setCurrentMode(StartScreenWidget::NewsPageMode);
    auto *page = startScreen.findChild<StartScreenNewspage *>();
    QVERIFY(page);
    // isVisibleTo ignores that the start screen itself is not shown here. isVisible would be false
    // in any case and prove nothing.
    QVERIFY(!page->toolBar()->isVisibleTo(page));
    // The page object is the delegate of its own web view, so the direct call below takes the way
    // a clicked link takes.
    QCOMPARE(page->webView()->page()->delegate(), static_cast<FolvaneWebEnginePageDelegate *>(page));
    QSignalSpy clicked(&startScreen, &StartScreenWidget::newsScreenLinkClicked);
    // True means that the view follows the link itself. On false the link was opened outside,
    // reported as an in-app link or dropped, which the next checks tell apart.
    QCOMPARE(page->checkUrl(QUrl(link)), followed);
    QCOMPARE(mRecorder->urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(mRecorder->urls.first(), QUrl(opened));
    QCOMPARE(clicked.size(), inApp ? 1 : 0);
    // The signal has to carry the whole address, because the receiver reads scheme and product id
    // from it.
    if (inApp)
        QCOMPARE(clicked.first().first().toUrl(), QUrl(link));
}

// News screen

void TestWebViews::newsLoaderNeedsStatus200_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("available");
    QTest::newRow("page") << 200 << QByteArray("<html></html>") << true;
    QTest::newRow("not found") << 404 << QByteArray("not here") << false;
    QTest::newRow("server error") << 500 << QByteArray("broken") << false;
    // 204 is a success without content. The loader must insist on 200, not on any status that
    // means success.
    QTest::newRow("moved without a page") << 204 << QByteArray() << false;
}

void TestWebViews::newsLoaderNeedsStatus200()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, available);
    // A server of its own, so the held routes of mNewsServer stay untouched for the news screen
    // test.
    LocalHttpServer server;
    QVERIFY(server.startServing());
    LocalHttpServer::Route route;
    route.status = status;
    route.body = body;
    for (const char *language : {"de", "fr", "en"})
        server.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)), route);
    // The base address is swapped only while the loader is constructed and restored before the
    // first check that could fail. This works because the loader takes its address in the
    // constructor.
    ProductUpdater::setRequestBase(server.url(QStringLiteral("/updates/")));
    NewsPageLoader loader;
    ProductUpdater::setRequestBase(mNewsServer.url(QStringLiteral("/updates/")));
    // The spy comes after the constructor but misses nothing: the network answer needs the event
    // loop, which runs only in the wait below.
    QSignalSpy ready(&loader, &NewsPageLoader::ready);
    QVERIFY(ready.wait(10000));
    QCOMPARE(loader.newsPageAvailable(), available);
    QVERIFY(loader.isReady());
    // The signal comes once, for a failure as well as for a page.
    QCOMPARE(ready.count(), 1);
}

StartScreenOverlayContentWidget *TestWebViews::showNews()
{
    MainWindow *window = mainWindow();
    DocumentManager::instance()->showNewsScreen();
    // The cast gives null both when no overlay is open and when the open one is of another class.
    return qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
}

// Has to run before the other tests that show the news screen. Qt Test calls the slots in the
// order of their declaration, and those tests need the page released here.
void TestWebViews::newsScreenNeedsSettingAndPage()
{
    MainWindow *window = mainWindow();
    // The shared loader of the program, not one made for this test. Its request has been waiting
    // at the held server.
    NewsPageLoader *loader = NewsPageLoader::instance();
    // The server holds its answer: no news page is known yet.
    UserDefault::setShowNewsScreenAfterStart(true);
    // The setting is on, so only the missing page can be the reason why no screen appears.
    QVERIFY(!loader->isReady());
    QVERIFY(!showNews());
    QVERIFY(window->overlayHost()->isHidden());

    mNewsServer.release();
    QSignalSpy ready(loader, &NewsPageLoader::ready);
    // The answer may already have been taken in; waiting for a signal that has passed would then
    // fail.
    QVERIFY(loader->isReady() || ready.wait(10000));
    QVERIFY(loader->newsPageAvailable());

    // Now the page is known and the setting alone must keep the screen away.
    UserDefault::setShowNewsScreenAfterStart(false);
    QVERIFY(!showNews());

    UserDefault::setShowNewsScreenAfterStart(true);
    StartScreenOverlayContentWidget *overlay = showNews();
    QVERIFY(overlay);
    QCOMPARE(overlay->overlayID(), QStringLiteral("image-picker"));
    QVERIFY(overlay->closeButtonVisible());
    QVERIFY(overlay->backdropClickEnabled());
    QVERIFY(overlay->fullSize());
    QWidget *content = overlay->innerWidget();
    QCOMPARE(content->objectName(), QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *newsScreen = content->findChild<StartScreenWidget *>();
    QVERIFY(newsScreen);
    QCOMPARE(newsScreen->currentMode(), StartScreenWidget::NewsPageMode);
    auto *page = newsScreen->findChild<StartScreenNewspage *>();
    QVERIFY(page);
    // The overlay is there at once, the page in it loads later.
    QTRY_COMPARE_WITH_TIMEOUT(page->webView()->page()->title(), QStringLiteral("News"), 20000);
    QCOMPARE(page->webView()->page()->url(), StartScreenNewspage::newsPageAddress());
    QVERIFY(content->findChild<CheckBox *>());
    QCOMPARE(content->findChild<HighlightButton *>()->text(), QStringLiteral("Close"));
}

void TestWebViews::dontShowBoxStoresTheOpposite()
{
    UserDefault::setShowNewsScreenAfterStart(true);
    StartScreenOverlayContentWidget *overlay = showNews();
    QVERIFY(overlay);
    auto *box = overlay->innerWidget()->findChild<CheckBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Dont show this anymore"));
    // The box says "don't show" while the setting says "show", so ticking stores false and
    // clearing it stores true. No button has to be pressed for it.
    box->setChecked(true);
    QCOMPARE(UserDefault::showNewsScreenAfterStart(), false);
    box->setChecked(false);
    QCOMPARE(UserDefault::showNewsScreenAfterStart(), true);
}

void TestWebViews::closingCleansTheStartScreenUp_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Close") << QStringLiteral("close");
    QTest::newRow("backdrop") << QStringLiteral("backdrop");
    QTest::newRow("host's close button") << QStringLiteral("host");
}

void TestWebViews::closingCleansTheStartScreenUp()
{
    QFETCH(QString, how);
    MainWindow *window = mainWindow();
    UserDefault::setShowNewsScreenAfterStart(true);
    // QPointer turns null when its object is deleted. The overlay may be freed while it closes,
    // and a plain pointer would then dangle.
    QPointer<StartScreenOverlayContentWidget> overlay = showNews();
    QVERIFY(overlay);
    QPointer<StartScreenWidget> newsScreen = overlay->innerWidget()->findChild<StartScreenWidget *>();
    QVERIFY(newsScreen && newsScreen->currentPage());
    QMenuBar *bar = DocumentManager::instance()->menuBar();
    // The overlay slides in. Until it has arrived, the button may be hidden and a click on the
    // backdrop is not accepted, so both states are awaited.
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());
    QTRY_VERIFY(overlay->acceptsBackdropClick());
    if (how == QLatin1String("close")) {
        QTest::mouseClick(overlay->innerWidget()->findChild<HighlightButton *>(), Qt::LeftButton);
    } else if (how == QLatin1String("backdrop")) {
        // A point near the corner of the host, beside the panel, so that the click meets the
        // backdrop.
        QTest::mouseClick(window->overlayHost(), Qt::LeftButton, {}, QPoint(5, 5));
    } else {
        QTest::mouseClick(window->overlayHost()->closeButton(), Qt::LeftButton);
    }
    // The buttons clean up at once; a backdrop click (no overlayClosed) once the panel has slid away.
    QVERIFY(newsScreen);
    // Cleaning up means that the news screen lets go of its page, so no web page goes on running
    // behind the main window.
    QTRY_VERIFY(!newsScreen->currentPage());
    if (bar)
        QVERIFY(bar->isEnabled());
    QTRY_VERIFY(!window->currentOverlayContent());
    // Whether the overlay has already been deleted depends on timing; both outcomes count as
    // closed.
    QVERIFY(overlay.isNull() || overlay->isClosed());
}

void TestWebViews::linkClosesTheOverlayAndOpensTheProduct()
{
    MainWindow *window = mainWindow();
    UserDefault::setShowNewsScreenAfterStart(true);
    QPointer<StartScreenOverlayContentWidget> overlay = showNews();
    QVERIFY(overlay);
    auto *page = overlay->innerWidget()->findChild<StartScreenNewspage *>();
    QVERIFY(page);
    // checkUrl returns false because the web view must not follow the link. The program acts on it
    // instead: the overlay closes and a project opens. The id in capitals has to find book_a4.
    QVERIFY(!page->checkUrl(QUrl(QStringLiteral("zarn-direct://BOOK_A4"))));
    QTRY_VERIFY(!window->currentOverlayContent());
    // The project is created after the overlay has gone, so it is awaited and not expected at
    // once.
    QTRY_COMPARE(DocumentManager::instance()->openProjects().size(), 1);
    Project *project = DocumentManager::instance()->activeProject();
    QVERIFY(project);
    QCOMPARE(project->product()->productId(), QStringLiteral("book_a4"));
    QVERIFY(!window->isStartScreenVisible());
}

// In-app links

void TestWebViews::inAppLinkInTheCatalogue_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("created"); // empty: handed to the start screen
    // The direct scheme creates a project even for a product with templates. The plain scheme
    // sends such a product to the start screen, where the user can choose one.
    QTest::newRow("direct, template product") << QStringLiteral("zarn-direct://book_a4") << QStringLiteral("book_a4");
    QTest::newRow("template product") << QStringLiteral("zarn://book_a4") << QString();
    QTest::newRow("template product, slash") << QStringLiteral("zarn://book_a4/") << QString();
    // The calendar is created at once from the plain scheme, and the different case of the id
    // makes no difference.
    QTest::newRow("calendar, other case") << QStringLiteral("zarn://Calendar_A3") << QStringLiteral("calendar_a3");
    QTest::newRow("scheme in capitals") << QStringLiteral("ZARN-DIRECT://book_a4") << QStringLiteral("book_a4");
    // An unknown id is no error: the link is handed to the start screen and no project is made.
    QTest::newRow("unknown id") << QStringLiteral("zarn://no_such_product") << QString();
}

void TestWebViews::inAppLinkInTheCatalogue()
{
    QFETCH(QString, link);
    QFETCH(QString, created);
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    manager->openInAppLink(QUrl(link));
    if (created.isEmpty()) {
        QVERIFY(manager->openProjects().isEmpty());
        QTRY_VERIFY(window->isStartScreenVisible());
        // The start screen keeps the link as it came, so that it can act on it once it is ready.
        QCOMPARE(window->startScreenWidget()->pendingLink(), QUrl(link));
        QCOMPARE(window->startScreenWidget()->currentMode(), StartScreenWidget::NewsLinkMode);
        return;
    }
    QCOMPARE(manager->openProjects().size(), 1);
    QCOMPARE(manager->activeProject()->product()->productId(), created);
    // The project exists only as a new file: the user has not yet chosen a place for it.
    QVERIFY(manager->activeProject()->dbFile()->isNewFile());
    QVERIFY(!window->isStartScreenVisible());
}

void TestWebViews::inAppLinkWithoutTemplates()
{
    // The same product file gives two products that differ in id and template flag, so a different
    // outcome can only come from the flag.
    std::unique_ptr<Product> plain = productVariant(QStringLiteral("book_a4.xml"), QStringLiteral("P1"), false);
    std::unique_ptr<Product> templated = productVariant(QStringLiteral("book_a4.xml"), QStringLiteral("P2"), true);
    QVERIFY(plain && templated);
    QVERIFY(!plain->useTemplate());
    DocumentManager *manager = DocumentManager::instance();
    // The wanted product comes second, so taking the first entry of the list would fail. The ids
    // are in capitals while the links are in lower case.
    const QList<Product *> products{templated.get(), plain.get()};
    manager->openInAppLink(QUrl(QStringLiteral("zarn://p1")), products);
    QCOMPARE(manager->openProjects().size(), 1);
    QCOMPARE(manager->activeProject()->product(), plain.get());
    // The project refers to a product owned by this function, so it is closed here and not left to
    // cleanup, which runs after the products are gone.
    closeCreatedProjects();

    // The same scheme as before, but this product uses templates: no project is made and the link
    // waits in the start screen.
    manager->openInAppLink(QUrl(QStringLiteral("zarn://p2")), products);
    QVERIFY(manager->openProjects().isEmpty());
    QTRY_VERIFY(mainWindow()->isStartScreenVisible());
    QCOMPARE(mainWindow()->startScreenWidget()->pendingLink(), QUrl(QStringLiteral("zarn://p2")));
}

void TestWebViews::cardsComeFromTheMasterPack()
{
    ThemePack *master = ThemePackManager::instance()->masterThemePack();
    Product *card = ProductManager::instance()->productForId(QStringLiteral("card_folded_a6"));
    QVERIFY(card);
    // Cards need the master pack. Without one there is nothing to check, so the test is skipped
    // and not failed.
    if (!master)
        QSKIP("the shipped packs have no master theme pack");
    DocumentManager *manager = DocumentManager::instance();
    // The plain scheme is enough for a card: it is created at once, without the start screen.
    manager->openInAppLink(QUrl(QStringLiteral("zarn://card_folded_a6")));
    QCOMPARE(manager->openProjects().size(), 1);
    Project *project = manager->activeProject();
    QCOMPARE(project->product(), card);
    QVERIFY(!mainWindow()->isStartScreenVisible());
    QVERIFY(project->dbFile()->isNewFile());
}

void TestWebViews::linkProjectTakesTheOpenAlbums()
{
    DocumentManager *manager = DocumentManager::instance();
    const AlbumKey a = AlbumKey::albumKeyFromLocalPath(QStringLiteral("/photos/a"));
    const AlbumKey b = AlbumKey::albumKeyFromLocalPath(QStringLiteral("/photos/b"));
    const AlbumKey c = AlbumKey::albumKeyFromLocalPath(QStringLiteral("/photos/c"));
    // The two sets share album b. The new project must hold a, b and c, three albums and not four.
    const QList<QList<AlbumKey>> sets{{a, b}, {b, c}};
    Product *book = ProductManager::instance()->productForId(QStringLiteral("book_a4"));
    for (const QList<AlbumKey> &albums : sets) {
        QString error;
        Project *project = Project::projectFromProduct(book, false, &error);
        QVERIFY2(project, qPrintable(error));
        for (const AlbumKey &key : albums)
            project->addAlbum(key);
        // From here on the manager holds the project, and cleanup closes it through the manager.
        QVERIFY(manager->addDocument(project, false));
    }
    manager->openInAppLink(QUrl(QStringLiteral("zarn-direct://book_a4")));
    // Two projects made here and one made by the link, which becomes the active one.
    QCOMPARE(manager->openProjects().size(), 3);
    Project *created = manager->activeProject();
    QList<AlbumKey> albums = created->albums();
    QCOMPARE(albums.size(), 3);
    for (const AlbumKey &key : {a, b, c})
        QVERIFY(albums.contains(key));
}

void TestWebViews::refusedLinkProjectIsFreed()
{
    DocumentManager *manager = DocumentManager::instance();
    auto *pack = new ThemePack();
    pack->setDocumentName(QStringLiteral("T"));
    if (!manager->addDocument(pack, false)) {
        // A refused pack still belongs to the test, so it is deleted before the skip ends the
        // function.
        delete pack;
        QSKIP("theme packs are not taken into the open documents yet");
    }
    // The user keeps the theme pack open when asked.
    QString asked;
    // openInAppLink blocks in a modal dialog. The dialog runs its own event loop, in which this
    // timer still fires and can answer.
    QTimer declined;
    connect(&declined, &QTimer::timeout, this, [&asked] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Title and text are noted before the dialog closes, because afterwards it may no
            // longer exist. If no dialog is open, the tick does nothing and the next one tries
            // again.
            asked = dialog->windowTitle() + QLatin1Char('|') + dialog->property("text").toString();
            dialog->reject();
        }
    });
    declined.start(50);
    // Names a message that has to come: Qt Test fails the test if the refusal is not logged.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("in-app link was refused")));
    manager->openInAppLink(QUrl(QStringLiteral("zarn-direct://book_a4")));
    declined.stop();
    QVERIFY2(asked.contains(QLatin1String("Document Open Request")), qPrintable(asked));
    // The refused project must not stay in the list, and the theme pack does not count as a
    // project.
    QVERIFY(manager->openProjects().isEmpty());
    QVERIFY(!mainWindow()->isStartScreenVisible());
    // cleanup closes projects only, so the theme pack is taken out here. Left open, it would bring
    // up the same question in a later test.
    manager->destroyDocument(pack, false);
}

// The macro supplies main with a QApplication, so the program's version is set in initTestCase and
// not before.
QTEST_MAIN(TestWebViews)
#include "tst_webviews.moc"
