/*
 * Runs the news page with the real web engine inside the application's main window, so loading,
 * painting and mouse clicks are all put to the test. The news must be on the local server and
 * found by NewsPageLoader before the window is created, which initTestCase takes care of. The
 * tests share that window, the loader's finding and the global request base, so those that break
 * the news put it back through a scope guard. Page loads and scripts finish at their own pace,
 * hence the polling with generous limits.
 */
#include "StartPageDriver.h"
#include "webviews/WebTestSupport.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/ProductManager.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Makes the engine's asynchronous script call look synchronous by running the event loop until the
// answer arrives. The result is held by a shared pointer because the callback may still come after
// the ten seconds are over, when this function has returned. In that case the caller gets an
// invalid QVariant, which reads as false or as an empty list.
QVariant evaluateIn(QWebEnginePage *page, const QString &script)
{
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page->runJavaScript(script, [answer](const QVariant &value) {
        answer->first = true;
        answer->second = value;
    });
    (void)QTest::qWaitFor([answer] { return answer->first; }, 10000);
    return answer->second;
}

// Whether more than a few percent of the grab differs from its corner pixel.
bool drawsSomething(const QImage &image)
{
    // Looks at every fourth pixel in both directions and asks for more than one in fifty to
    // differ. A grab of 1200 by 800 gives 300 x 200 = 60000 samples, so more than 1200 must
    // differ. An empty image has no samples and counts as blank.
    int differing = 0;
    int samples = 0;
    const QColor corner = image.pixelColor(1, 1);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            ++samples;
            if (image.pixelColor(x, y) != corner)
                ++differing;
        }
    }
    return samples > 0 && differing > samples / 50;
}

} // namespace

// The news page in the real window's start screen: the first page at the start when the server
// has news, its links clicked with the mouse.
class TestNewsPageX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void firstPageIsTheNews();
    void linksClickedInTheNewsPage();
    void newsThatCannotBeShownIsSkipped_data();
    void newsThatCannotBeShownIsSkipped();
    void newsScreenThatCannotBeShownCloses_data();
    void newsScreenThatCannotBeShownCloses();

private:
    void setNews(const QByteArray &body);
    // The news of the first tests, from the local update server.
    void serveTheNews();
    // Points the news page's address at a peer that cannot give the engine a page to show.
    bool breakTheNewsPage(const QString &how);

    LocalHttpServer mServer;
    // Started the first time a test needs it and kept running for the later rows.
    LocalHttpServer mUntrustedServer;
    QTemporaryDir mCertificates;
    // Filled on first use, so both tests that need a refusing peer share one address.
    QString mRefusingBase;
    std::unique_ptr<UrlHandlerRecorder> mRecorder;
    QString mTypeKey;
};

void TestNewsPageX::initTestCase()
{
    // Skipping here skips the whole test class.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
    QVERIFY(!ProductManager::instance()->marketingTypes().isEmpty());
    mTypeKey = ProductManager::instance()->marketingTypes().constFirst()->key();
    // News on the local update server before anything asks for them.
    QVERIFY(mServer.startServing());
    serveTheNews();
    NewsPageLoader *loader = NewsPageLoader::instance();
    // The loader asks for the news on its own schedule. A window started before the answer might
    // not open with the news page.
    QTRY_VERIFY_WITH_TIMEOUT(loader->isReady(), 10000);
    QVERIFY(loader->newsPageAvailable());
    mRecorder = std::make_unique<UrlHandlerRecorder>();
    for (const char *scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), mRecorder.get(), "handle");
    UserDefault::setGoogleAnalyticsAllowed(true);
    MainWindow *window = mainWindow();
    window->resize(1200, 800);
    window->show();
    // Grabs and mouse clicks need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The null method cuts every connection from this signal to the window, so a quit announced
    // during the tests no longer reaches it.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
}

void TestNewsPageX::cleanupTestCase()
{
    mUntrustedServer.stopServing();
    for (const char *scheme : {"http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestNewsPageX::setNews(const QByteArray &body)
{
    for (const char *language : {"de", "fr", "en"})
        mServer.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)),
                         htmlRoute(body));
}

void TestNewsPageX::firstPageIsTheNews()
{
    StartScreenWidget *screen = StartPageDriver::restartAtTheStart(mainWindow());
    QVERIFY(screen);
    auto *page = qobject_cast<StartScreenNewspage *>(screen->navigationWidget()->currentPage());
    QVERIFY(page);
    QCOMPARE(screen->navigationWidget()->count(), 1);
    // Index 1 of the stack is the view with the loaded content. Painting may lag behind the
    // switch, so the next line polls the grabbed image separately.
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->stack()->currentIndex() == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(drawsSomething(page->webView()->grab().toImage()), 10000);
}

void TestNewsPageX::linksClickedInTheNewsPage()
{
    // Without a body margin the first block covers y 0 to 80 and the second, after its 40 pixel
    // gap, y 120 to 200. With a width of 300 their centres lie at (150, 40) and (150, 160), well
    // apart for the clicks.
    const QByteArray body = "<html><body style='margin:0'>"
                            "<a id='inapp' href='zarn://" + mTypeKey.toUtf8() + "' style='display:block;"
                            "width:300px;height:80px;background:#3A7BD5'>type</a>"
                            "<a id='web' href='https://shop.example/offer' style='display:block;"
                            "width:300px;height:80px;margin-top:40px;background:#2E9E5B'>offer</a>"
                            "</body></html>";
    setNews(body);
    StartScreenWidget *screen = StartPageDriver::restartAtTheStart(mainWindow());
    QVERIFY(screen);
    auto *page = qobject_cast<StartScreenNewspage *>(screen->navigationWidget()->currentPage());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->webView()->stack()->currentIndex() == 1, 20000);
    QWebEnginePage *web = page->webView()->page();
    QTRY_VERIFY_WITH_TIMEOUT(evaluateIn(web, QStringLiteral("document.getElementById('web') !== null")).toBool(), 10000);
    // Asks the page itself for the position, relative to its viewport, so the test needs no
    // knowledge of the layout. If the script gives no answer the point is (-1, -1), outside the
    // widget.
    auto centreOf = [web](const char *id) {
        const QVariantList r = evaluateIn(web, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                              ".getBoundingClientRect();return [r.left+r.width/2,"
                                                              "r.top+r.height/2];})()")
                                                   .arg(QLatin1String(id)))
                                   .toList();
        return r.size() == 2 ? QPoint(qRound(r.at(0).toDouble()), qRound(r.at(1).toDouble())) : QPoint(-1, -1);
    };
    QVERIFY(drawsSomething(page->webView()->grab().toImage()));
    // QWebEngineView draws and takes input through an inner widget, which it sets as its focus
    // proxy; mouse events sent to the view itself would not reach the page.
    QWidget *input = page->webView()->webView()->focusProxy();
    QTRY_VERIFY(input && input->isVisible());

    mRecorder->urls.clear();
    // The outside link comes first because it leaves the news page in place, whereas the in-app
    // link replaces the current page.
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, centreOf("web"));
    QTRY_COMPARE(mRecorder->urls.size(), 1);
    QCOMPARE(mRecorder->urls.first(), QUrl(QStringLiteral("https://shop.example/offer")));
    QCOMPARE(screen->navigationWidget()->currentPage(), page);

    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, centreOf("inapp"));
    QTRY_VERIFY(qobject_cast<StartScreenWebviewPage *>(screen->navigationWidget()->currentPage()));
    auto *chooser = qobject_cast<StartScreenWebviewPage *>(screen->navigationWidget()->currentPage());
    // The layers are in the page once it has loaded; the script's answer may be slow under load.
    QTRY_VERIFY_WITH_TIMEOUT(chooser->pageLoaded(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(StartPageDriver::evaluate(chooser, QStringLiteral("settingsLayer.marketingType")).toString(),
                              mTypeKey, 30000);
    // The news page stays below, as it was.
    QCOMPARE(web->url().scheme(), QStringLiteral("http"));
    QCOMPARE(mRecorder->urls.size(), 1);
}

// Sets the request base as well as the content, since breakTheNewsPage may have pointed it at
// another peer. The coloured block is large enough for drawsSomething to notice.
void TestNewsPageX::serveTheNews()
{
    setNews(titledPage("News", "<div style='height:300px;background:#3A7BD5;font-size:60px'>Offers</div>"));
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
}

// Returns false if the peer can't be set up or the loader no longer reports news. A test must
// check this, since without news the start screen would have nothing to skip.
bool TestNewsPageX::breakTheNewsPage(const QString &how)
{
    // The probe found the news earlier; only the web view's own load meets the broken peer.
    serveTheNews();
    if (how == QLatin1String("refused")) {
        if (mRefusingBase.isEmpty()) {
            // Listening on port 0 lets the system pick a free port. The server is destroyed at the
            // end of this block, which closes the port, so later connections to it are refused.
            QTcpServer closed;
            if (!closed.listen(QHostAddress::LocalHost, 0))
                return false;
            mRefusingBase = QStringLiteral("http://127.0.0.1:%1/updates/").arg(closed.serverPort());
        }
        ProductUpdater::setRequestBase(mRefusingBase);
    } else if (how == QLatin1String("untrusted")) {
        if (!mUntrustedServer.isRunning()) {
            // The steps build on each other: certificates, then TLS, then serving. The chained
            // conditions stop at the first one that fails.
            const QString folder = mCertificates.path();
            if (!mCertificates.isValid() || !LocalHttpServer::makeTestCertificates(folder)
                || !mUntrustedServer.setTls(folder + QStringLiteral("/srv.pem"), folder + QStringLiteral("/srv.key"))
                || !mUntrustedServer.startServing())
                return false;
            for (const char *language : {"de", "fr", "en"})
                mUntrustedServer.setRoute(
                    QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)),
                    htmlRoute(titledPage("News", "Offers")));
        }
        ProductUpdater::setRequestBase(mUntrustedServer.url(QStringLiteral("/updates/")));
    } else {
        // Served, and not empty to the probe, but nothing on it to see.
        setNews("<!DOCTYPE html><html><head><title>News</title></head><body>\n  \n</body></html>");
    }
    return NewsPageLoader::instance()->newsPageAvailable();
}

void TestNewsPageX::newsThatCannotBeShownIsSkipped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("refused") << QStringLiteral("refused");
    QTest::newRow("untrusted certificate") << QStringLiteral("untrusted");
    // "empty" matches neither named case in breakTheNewsPage and so takes its last branch.
    QTest::newRow("empty page") << QStringLiteral("empty");
}

void TestNewsPageX::newsThatCannotBeShownIsSkipped()
{
    QFETCH(QString, how);
    QVERIFY(breakTheNewsPage(how));
    // A failed check returns from the function at once, so only a guard restores the news on every
    // way out.
    auto restore = qScopeGuard([this] { serveTheNews(); });
    StartScreenWidget *screen = StartPageDriver::restartAtTheStart(mainWindow());
    QVERIFY(screen);
    // A QPointer, because the page may be deleted as soon as the start screen moves on; it then
    // reads as null instead of dangling.
    QPointer<StartScreenNewspage> news = qobject_cast<StartScreenNewspage *>(screen->navigationWidget()->currentPage());
    QVERIFY(news);
    // The engine's error display, or a blank page, would show as the content view.
    QSignalSpy shown(news->webView()->stack(), &QStackedWidget::currentChanged);

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<StartScreenWebviewPage *>(screen->currentPage()), 30000);
    QVERIFY(news.isNull() || news->isHidden());
    // The start page takes the place of the news page and is not stacked on top of it.
    QCOMPARE(screen->navigationWidget()->count(), 1);
    // Each entry in the spy is the argument list of one signal, so a list holding just 1 means
    // that the content view was shown, however briefly.
    QVERIFY2(!shown.contains(QVariantList{1}), "the news page showed what it loaded");
    auto *start = qobject_cast<StartScreenWebviewPage *>(screen->currentPage());
    QVERIFY(StartPageDriver::waitForStartPage(start));
    QTRY_VERIFY_WITH_TIMEOUT(drawsSomething(screen->grab().toImage()), 10000);
}

void TestNewsPageX::newsScreenThatCannotBeShownCloses_data()
{
    newsThatCannotBeShownIsSkipped_data();
}

// Here the news is opened over a running window and not at the start, so there is no next page to
// move to and the overlay itself has to close.
void TestNewsPageX::newsScreenThatCannotBeShownCloses()
{
    QFETCH(QString, how);
    MainWindow *window = mainWindow();
    // Earlier tests leave the start screen open; it has to be gone before the news screen is asked
    // for.
    if (window->isStartScreenVisible()) {
        window->hideStartScreenWidget();
        QTRY_VERIFY(!window->isStartScreenVisible());
    }
    QVERIFY(breakTheNewsPage(how));
    auto restore = qScopeGuard([this] { serveTheNews(); });
    UserDefault::setShowNewsScreenAfterStart(true);
    DocumentManager::instance()->showNewsScreen();
    QPointer<QWidget> overlay = window->currentOverlayContent();
    QVERIFY(overlay);
    QPointer<StartScreenNewspage> news = overlay->findChild<StartScreenNewspage *>();
    QVERIFY(news);
    QSignalSpy shown(news->webView()->stack(), &QStackedWidget::currentChanged);

    QTRY_VERIFY_WITH_TIMEOUT(!window->currentOverlayContent(), 30000);
    QVERIFY2(!shown.contains(QVariantList{1}), "the news screen showed what it loaded");
    // The host must hide along with its content, or an empty layer would stay over the window.
    QTRY_VERIFY(window->overlayHost()->isHidden());
}

QTEST_MAIN(TestNewsPageX)
#include "tst_newspage_x.moc"
