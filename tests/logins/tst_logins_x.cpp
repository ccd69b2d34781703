/*
 * Runs the whole login against a local HTTP server and checks what the user sees, what is stored
 * and what reaches the log. Both host overrides point at that server and are set once it is
 * serving, before the dialog is made. The held first reply splits the test in two: the loading
 * page is examined while the reply waits, the result after its release.
 */
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "platform/MemoryCredentialStore.h"
#include "widgets/browser/FacebookLoginWidget.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// The Facebook login on a real X server: the service's page (a peer on this machine) sends the
// browser on to the redirect page with the echoed state, as the service does after the consent.
class TestLoginsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void facebookLoginThroughTheServicePages();
};

void TestLoginsX::facebookLoginThroughTheServicePages()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of tests/xvfb_session.sh");
    // The handler goes in before the login begins, so the log searched at the end covers all of
    // it.
    qInstallMessageHandler(captureMessage);
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
    LocalHttpServer peer;
    // With redirect_uri R and state S the script opens
    // R#access_token=x-token-42&expires_in=5&state=S. A browser keeps the part after # to itself,
    // so the peer sees a plain request for the redirect page.
    LocalHttpServer::Route login{200,
                                 "<html><body><script>\n"
                                 "var q = new URLSearchParams(location.search);\n"
                                 "location.replace(q.get('redirect_uri') + '#access_token=x-token-42&expires_in=5&state='"
                                 " + q.get('state'));\n"
                                 "</script></body></html>",
                                 "Content-Type: text/html\r\n"};
    login.hold = true;
    peer.setRoute(QStringLiteral("/v4.0/dialog/oauth"), login);
    peer.setRoute(QStringLiteral("/connect/login_success.html"),
                  {200, "<html><body>done</body></html>", "Content-Type: text/html\r\n"});
    QVERIFY(peer.startServing());
    ApplicationDefault::overridePhotoServiceHost(DeploymentSettings::FacebookAuthHostKey, peer.url(QString()));
    ApplicationDefault::overridePhotoServiceHost(DeploymentSettings::FacebookRedirectHostKey, peer.url(QString()));

    FacebookLoginWidget dialog;
    QSignalSpy finished(&dialog, &FacebookLoginWidget::finished);
    QSignalSpy done(&dialog, &QDialog::finished);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY_WITH_TIMEOUT(!peer.requests().isEmpty(), 20000);

    // While the service holds its page the view shows its loading page: its grey ground and,
    // once drawn, the orange squares of the animation.
    QCOMPARE(dialog.view()->stack()->currentIndex(), 0);
    QImage shot;
    // The assignment sits inside the condition, so shot keeps the grab that passed and the next
    // checks look at the same picture.
    QTRY_VERIFY_WITH_TIMEOUT((shot = dialog.grab().toImage()).pixelColor(20, 20) == QColor(0xF0, 0xF0, 0xF0), 10000);
    QCOMPARE(shot.size(), QSize(800, 600));
    QCOMPARE(shot.pixelColor(780, 580), QColor(0xF0, 0xF0, 0xF0));
    const auto hasSquare = [&dialog] {
        const QImage image = dialog.grab().toImage();
        for (int y = 280; y < 340; ++y)
            for (int x = 300; x < 500; ++x)
                if (image.pixelColor(x, y) == QColor(0xEB, 0x56, 0x29))
                    return true;
        return false;
    };
    // Each try takes a fresh grab, because an early one may come before the squares are drawn.
    QTRY_VERIFY_WITH_TIMEOUT(hasSquare(), 5000);

    peer.release();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 20000);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(UserDefault::instance()->_facebookToken(), QStringLiteral("x-token-42"));
    QCOMPARE(peer.requestCount(QStringLiteral("/connect/login_success.html")), 1);
    {
        // Qt may call a message handler from any thread, so the log is read under its lock.
        QMutexLocker locker(&sLogMutex);
        QVERIFY(!sLog.join(QLatin1Char('\n')).contains(QStringLiteral("x-token-42")));
    }
}

QTEST_MAIN(TestLoginsX)
#include "tst_logins_x.moc"
