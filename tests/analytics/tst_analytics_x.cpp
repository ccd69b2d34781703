/*
 * Starts the real window with consent given and reads from a local server's request log which
 * events arrive. initTestCase points the deployment at that server before it gives consent,
 * because consent makes the tracker that posts there. The test then waits for the two hits of the
 * consent, shows the start screen and expects seven application events in a fixed order, the last
 * of them Start.
 */
#include "LocalHttpServer.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/ProductManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/DeploymentSettings.h"
#include "startscreen/StartScreenWidget.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// The actions of the application events posted, in order.
QStringList sentActions(const LocalHttpServer &server)
{
    // Hits of other categories drop out here, so the session start and the screen view of the
    // consent do not count.
    QStringList actions;
    for (const LocalHttpServer::Request &request : server.requestLog()) {
        const QUrlQuery hit(QString::fromUtf8(request.body));
        if (request.method == "POST" && request.path == QLatin1String("/collect")
            && hit.queryItemValue(QStringLiteral("ec")) == QLatin1String("App"))
            actions << hit.queryItemValue(QStringLiteral("ea"), QUrl::FullyDecoded);
    }
    return actions;
}

int postCount(const LocalHttpServer &server)
{
    // The whole log counts, whatever the category.
    return int(server.requestLog().size());
}

} // namespace

// With consent stored, the start screen of the real window reports the system it runs on and the
// start to the collect server, about a second after its first page.
class TestAnalyticsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startReportsTheSystem();

private:
    QTemporaryDir mDir;
    LocalHttpServer mServer;
};

void TestAnalyticsX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mDir.isValid());
    LocalHttpServer::Route collect;
    mServer.setRoute(QStringLiteral("/collect"), collect);
    QVERIFY(mServer.startServing());
    // The test's own deployment: every other server stays a closed local port.
    QFile offline(qEnvironmentVariable("TESSARAVOND_DEPLOYMENT_FILE"));
    QVERIFY(offline.open(QIODevice::ReadOnly));
    const QString ini = mDir.filePath(QStringLiteral("deployment.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The offline settings are copied first and the analytics section is added behind them; the
    // leading line break keeps it off an unfinished last line.
    file.write(offline.readAll());
    file.write("\n[analytics]\ncollectUrl = " + mServer.url(QStringLiteral("/collect")).toUtf8() + "\ntrackingId = UA-1234567-12\n");
    file.close();
    DeploymentSettings::setSourceFile(ini);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(GoogleAnalyticsManager::instance()->tracker());
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();
}

void TestAnalyticsX::startReportsTheSystem()
{
    // The session start and the application view of the consent go first.
    QTRY_VERIFY_WITH_TIMEOUT(postCount(mServer) >= 2, 8000);
    // Both hits so far belong to the consent, so the events below can be put down to the start
    // screen.
    QVERIFY(sentActions(mServer).isEmpty());
    MainWindow *window = mainWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    if (!window->isStartScreenVisible())
        window->switchToNewProjectMode(true);
    StartScreenWidget *screen = window->startScreenWidget();
    QTRY_VERIFY(screen->currentPage());
    // The clock starts when the page is seen, which can be after it came, so the check asks for
    // 500 ms and not for the full second. If events were already there right after the clock
    // started, the time says nothing and is not checked.
    QElapsedTimer sinceFirstPage;
    sinceFirstPage.start();
    const bool noneYet = sentActions(mServer).isEmpty();
    QTRY_VERIFY_WITH_TIMEOUT(sentActions(mServer).size() >= 7, 15000);
    if (noneYet)
        QVERIFY(sinceFirstPage.elapsed() >= 500);
    QCOMPARE(sentActions(mServer).mid(0, 7),
             (QStringList{"QSysInfoPrettyProductName", "QSysInfoProductType", "QSysInfoProductVersion",
                          "QSysInfoCurrentCpuArchitecture", "QSysInfoKernelType", "QSysInfoKernelVersion", "Start"}));
}

QTEST_MAIN(TestAnalyticsX)
#include "tst_analytics_x.moc"
