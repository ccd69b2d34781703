/*
 * Clicks with the mouse in real web views and checks which pages, menus, URL handlers and projects
 * respond. The setup prepares what the tests draw on: a local HTTP server with canned pages, a
 * recorder installed as the desktop URL handler, the main window and one opened project. Two tests
 * build their own view, while the two news tests go through the document manager and the window's
 * overlay. State carries over between tests, so the project count expected after the news link
 * click depends on the project opened in the setup.
 */
#include "WebTestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "startscreen/StartScreenNewspage.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWebEngineProfile>

#include <memory>

namespace {

// The centre of the element in the view's widget coordinates, read from the page itself.
QPoint elementCentre(QWebEnginePage *page, const QString &id)
{
    // The value of the script's last expression is the result, here a two-number array. For the
    // news link, left 40 and width 200 give x = 140, and top 40 and height 60 give y = 70.
    const QVariant value = runScript(page, QStringLiteral(
        "var r = document.getElementById('%1').getBoundingClientRect();"
        "[Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]").arg(id));
    const QVariantList xy = value.toList();
    // An unknown id makes the script throw, so no pair comes back. The -1 then fails the callers'
    // check that x is above 0, before any click is sent.
    if (xy.size() != 2)
        return QPoint(-1, -1);
    return QPoint(xy.at(0).toInt(), xy.at(1).toInt());
}

QWidget *renderWidget(QWebEngineView *view)
{
    // Mouse events have to go to the child widget that draws the page, which the view exposes as
    // its focus proxy. It may not exist yet, so it is polled for up to 10 seconds, and null is
    // returned on timeout.
    QWidget *proxy = nullptr;
    if (!QTest::qWaitFor([&] { return (proxy = view->focusProxy()) != nullptr; }, 10000))
        return nullptr;
    return proxy;
}

const QByteArray kNewsPage = titledPage("News",
    "<a id='link' href='zarn-direct://book_a4' style='position:absolute;left:40px;top:40px;"
    "width:200px;height:60px;display:block;background:#ccc'>Book</a>");

} // namespace

// The web views and the news screen on a real X server, driven with the mouse.
class TestWebViewsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void noMenuOnARightClick();
    void clickedMailLinkReachesNoHandler();
    void newsLinkClickedCreatesTheProject();
    void closeEndsTheNewsScreen();

private:
    bool onX() const { return QGuiApplication::platformName() == QLatin1String("xcb"); }

    LocalHttpServer mServer;
    std::unique_ptr<UrlHandlerRecorder> mRecorder;
};

void TestWebViewsX::initTestCase()
{
    // A skip here also keeps the test functions from running.
    if (!onX())
        QSKIP("needs the X server that xvfb_session.sh starts");
    // Containers record the program's version.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    // A linked project's first paint would bring the automatic-layout hint over the news screen.
    UserDefault::setShowAutoLayoutHint(false);
    QVERIFY(mServer.startServing());
    for (const char *language : {"de", "fr", "en"})
        mServer.setRoute(QStringLiteral("/updates/newspage_full/newspage_%1.html").arg(QLatin1String(language)),
                         htmlRoute(kNewsPage));
    mServer.setRoute(QStringLiteral("/mail"), htmlRoute(titledPage("Mail",
        "<button id='send' style='position:absolute;left:20px;top:20px;width:160px;height:60px'"
        " onclick=\"location.href='mailto:x@y.z'\">send</button>")));
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    // The handlers hold a plain pointer to this recorder, so it has to live until cleanupTestCase
    // unregisters them. An address opened through QDesktopServices with one of these schemes then
    // lands in its list instead of starting an external program.
    mRecorder = std::make_unique<UrlHandlerRecorder>();
    for (const char *scheme : {"mailto", "file", "zarn", "zarn-direct"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), mRecorder.get(), "handle");

    NewsPageLoader *loader = NewsPageLoader::instance();
    // The spy exists before the state is tested. If the loader is already ready, the wait is
    // skipped, since the signal might not come again.
    QSignalSpy ready(loader, &NewsPageLoader::ready);
    QVERIFY(loader->isReady() || ready.wait(10000));
    QVERIFY(loader->newsPageAvailable());

    MainWindow *window = mainWindow();
    QVERIFY(window);
    // The null member drops every connection from this signal to the window. disconnect returns
    // false if there was none, so the check also proves that the connection existed.
    QVERIFY(disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr));
    window->resize(1300, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The news screen comes over an opened project.
    QString error;
    Project *project = Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")),
                                                   false, &error);
    QVERIFY2(project, qPrintable(error));
    QVERIFY(DocumentManager::instance()->addDocument(project, false));
}

void TestWebViewsX::cleanupTestCase()
{
    for (const char *scheme : {"mailto", "file", "zarn", "zarn-direct"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestWebViewsX::noMenuOnARightClick()
{
    LocalHttpServer server;
    QVERIFY(server.startServing());
    LocalHttpServer::Route held = htmlRoute(titledPage("Held"));
    // The held response keeps the view in its loading state until release() is called, which gives
    // time to click on the loading view.
    held.hold = true;
    server.setRoute(QStringLiteral("/held"), held);
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(server.url(QStringLiteral("/held"))));

    auto *loading = qobject_cast<QWebEngineView *>(view.stack()->currentWidget());
    // The stack must be showing a web view other than the content view, otherwise the first click
    // would not test the loading page.
    QVERIFY(loading && loading != view.webView());
    QWidget *loadingSurface = renderWidget(loading);
    QVERIFY(loadingSurface);
    QTest::mouseClick(loadingSurface, Qt::RightButton, {}, QPoint(100, 100));
    // A menu would appear asynchronously, so checking straight after the click could pass too
    // early.
    QTest::qWait(300);
    QVERIFY(!anyMenuShown());

    server.release();
    QVERIFY(ready.wait(20000));
    // The title proves that the held page has arrived, so the second click tests real content.
    QCOMPARE(view.page()->title(), QStringLiteral("Held"));
    QWidget *contentSurface = renderWidget(view.webView());
    QVERIFY(contentSurface);
    QTest::mouseClick(contentSurface, Qt::RightButton, {}, QPoint(100, 100));
    QTest::qWait(300);
    QVERIFY(!anyMenuShown());
}

void TestWebViewsX::clickedMailLinkReachesNoHandler()
{
    // The recorder is shared by the whole class, so earlier entries are dropped first.
    mRecorder->urls.clear();
    ProgressWebEngineView view(QWebEngineProfile::defaultProfile(), nullptr);
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy ready(&view, &ProgressWebEngineView::contentLoadFinished);
    view.page()->load(QUrl(mServer.url(QStringLiteral("/mail"))));
    QVERIFY(ready.wait(20000));
    QVERIFY(waitForTitle(view.page(), QStringLiteral("Mail")));
    const QPoint centre = elementCentre(view.page(), QStringLiteral("send"));
    QVERIFY(centre.x() > 0);
    QWidget *surface = renderWidget(view.webView());
    QVERIFY(surface);
    // A real click: the script runs with the user's gesture behind it, so the engine would hand
    // the address on to the system.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("navigation refused from .* to mailto:x@y.z")));
    // Qt Test fails the function if the warning announced above never appears. A click that missed
    // the button therefore cannot pass as a refused navigation.
    QTest::mouseClick(surface, Qt::LeftButton, {}, centre);
    // Nothing signals that a handler was not called, so a fixed time is allowed for a late call.
    QTest::qWait(1000);
    QVERIFY2(mRecorder->urls.isEmpty(), qPrintable(mRecorder->urls.value(0).toString()));
    QCOMPARE(view.page()->title(), QStringLiteral("Mail"));
}

void TestWebViewsX::newsLinkClickedCreatesTheProject()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    UserDefault::setShowNewsScreenAfterStart(true);
    manager->showNewsScreen();
    // The overlay may be deleted while it closes. QPointer then turns null, which the check at the
    // end accepts as closed.
    QPointer<StartScreenOverlayContentWidget> overlay =
        qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(overlay);
    auto *page = overlay->innerWidget()->findChild<StartScreenNewspage *>();
    QVERIFY(page);
    QSignalSpy ready(page->webView(), &ProgressWebEngineView::contentLoadFinished);
    QVERIFY(ready.wait(20000));
    QVERIFY(waitForTitle(page->webView()->page(), QStringLiteral("News")));
    // The overlay has stopped sliding before the link's place is read.
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());
    const QPoint centre = elementCentre(page->webView()->page(), QStringLiteral("link"));
    QVERIFY(centre.x() > 0);
    QWidget *surface = renderWidget(page->webView()->webView());
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, centre);

    // One project comes from initTestCase and the second from the clicked link. Creation may
    // finish after the click returns, hence the polling.
    QTRY_COMPARE_WITH_TIMEOUT(manager->openProjects().size(), 2, 10000);
    QCOMPARE(manager->activeProject()->product()->productId(), QStringLiteral("book_a4"));
    QTRY_VERIFY(!window->currentOverlayContent());
    QVERIFY(overlay.isNull() || overlay->isClosed());
    // The link was handled inside the program and not passed to the desktop handlers.
    QVERIFY(mRecorder->urls.isEmpty());
}

void TestWebViewsX::closeEndsTheNewsScreen()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    // The count is taken at the start, so this test works whether or not the link test has already
    // added a project.
    const int projects = manager->openProjects().size();
    UserDefault::setShowNewsScreenAfterStart(true);
    manager->showNewsScreen();
    QPointer<StartScreenOverlayContentWidget> overlay =
        qobject_cast<StartScreenOverlayContentWidget *>(window->currentOverlayContent());
    QVERIFY(overlay);
    QPointer<StartScreenWidget> newsScreen = overlay->innerWidget()->findChild<StartScreenWidget *>();
    QVERIFY(newsScreen && newsScreen->currentPage());
    auto *close = overlay->innerWidget()->findChild<HighlightButton *>();
    QVERIFY(close);
    QTRY_VERIFY(window->overlayHost()->closeButton()->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    // Checked without waiting: right after the click the screen object still exists but has no
    // current page. Only the overlay's disappearance is given time.
    QVERIFY(newsScreen);
    QVERIFY(!newsScreen->currentPage());
    QTRY_VERIFY(!window->currentOverlayContent());
    QVERIFY(overlay.isNull() || overlay->isClosed());
    QTRY_VERIFY(window->overlayHost()->isHidden());
    QCOMPARE(manager->openProjects().size(), projects);
}

// The generated main() runs the private slots in the order of their declaration. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWebViewsX)
#include "tst_webviews_x.moc"
