/*
 * Runs the Facebook and Google Photos login dialogs against a local HTTP server that stands in for
 * both services. init() gives every case a new server, points the service hosts at it and clears
 * the tokens, because these live in singletons that outlast a case. The Facebook cases inspect the
 * authorization request or hand the dialog a redirect address directly. The Google cases go
 * through ConsentingBrowser, which catches the address the dialog opens and calls back to the
 * dialog's own reply server, after which the dialog fetches tokens from the peer. The outcome is
 * read from the dialog result, the stored tokens, the error boxes, the peer's request log and the
 * captured log output.
 */
#include "LocalHttpServer.h"
#include "LoginSupport.h"
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/GooglePhotosPickerManager.h"
#include "widgets/browser/FacebookLoginWidget.h"
#include "widgets/browser/GooglePhotosLoginWidget.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QDateTime>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineProfile>

namespace {

// The two texts differ and are unlikely to occur by chance, so finding one in a file or in the log
// shows which token got there.
const QString kAccessToken = QStringLiteral("ya29.test-access-token");
const QString kRefreshToken = QStringLiteral("1//test-refresh-token");

LocalHttpServer::Route page(const QByteArray& html, int status = 200)
{
    return {status, html, "Content-Type: text/html\r\n"};
}

LocalHttpServer::Route json(const QByteArray& body, int status = 200)
{
    return {status, body, "Content-Type: application/json\r\n"};
}

// A port nothing listens on at the moment.
quint16 freePort()
{
    // Port 0 lets the system choose a free port. The server closes when the function returns,
    // which frees the port for the dialog's reply server.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The local addresses (as the kernel prints them) of the sockets listening on port.
QStringList listeningAddresses(quint16 port)
{
    QStringList addresses;
    for (const QString& table : {QStringLiteral("/proc/net/tcp"), QStringLiteral("/proc/net/tcp6")}) {
        // After simplified(), field 1 is the local address and port in hexadecimal and field 3 is
        // the socket state, where 0A means listening. The heading line has "st" in that place and
        // drops out.
        const QList<QByteArray> lines = fileBytes(table).split('\n');
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // The kernel prints the port as four upper-case hexadecimal digits, so 8080 is matched
            // as ":1F90" and 80 as ":0050". Without the padding a low port would not be found.
            if (fields.size() > 3 && fields.at(3) == "0A"
                && fields.at(1).endsWith(":" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0')))
                addresses << QString::fromLatin1(fields.at(1).left(fields.at(1).indexOf(':')));
        }
    }
    return addresses;
}

// The files below the test's home and configuration folders that hold text.
QStringList filesHolding(const QString& text)
{
    QStringList found;
    // If the configuration folder lies inside the home folder, a file in it is listed twice. The
    // callers only ask whether the list is empty.
    for (const QByteArray& root : {qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME")}) {
        QDirIterator it(QString::fromLocal8Bit(root), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Compares raw bytes, so this finds the text only where it is stored as plain UTF-8.
            if (fileBytes(path).contains(text.toUtf8()))
                found << path;
        }
    }
    return found;
}

// The requests the peer had for path, whatever their query.
QList<LocalHttpServer::Request> requestsFor(const LocalHttpServer& peer, const QString& path)
{
    QList<LocalHttpServer::Request> found;
    for (const auto& request : peer.requestLog())
        if (request.path == path)
            found << request;
    return found;
}

bool logHolds(const QString& text)
{
    // Qt may call a message handler from any thread, so the log is read under its mutex.
    QMutexLocker locker(&sLogMutex);
    return sLog.join(QLatin1Char('\n')).contains(text);
}

} // namespace

class TestLogins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void facebookAuthorizationRequest();
    void facebookRedirects_data();
    void facebookRedirects();
    void facebookClosedBeforeTheRedirect();

    void googleGrant_data();
    void googleGrant();
    void googlePortTaken();
    void googleClosedBeforeTheBrowserAnswers();
    void googleClosedWhileTheTokensAreFetched();

private:
    // Replaced in init(), so routes and logged requests do not carry over from one case or data
    // row to the next.
    std::unique_ptr<LocalHttpServer> mPeer;
};

void TestLogins::initTestCase()
{
    // Goes in before the first case, so that logHolds() can search what the dialogs and the
    // toolkit print.
    qInstallMessageHandler(captureMessage);
    // The toolkit's own login lines too, so that a token there would show.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.networkauth*=true"));
    // Ownership of the store passes to UserDefault. It is installed once and shared by all cases,
    // which is why init() clears the tokens.
    UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
}

void TestLogins::init()
{
    // A peer per case: each holds a bounded number of requests.
    mPeer = std::make_unique<LocalHttpServer>();
    mPeer->setRoute(QStringLiteral("/v4.0/dialog/oauth"), page("<html><body>login</body></html>"));
    mPeer->setRoute(QStringLiteral("/connect/login_success.html"), page("<html><body>done</body></html>"));
    mPeer->setRoute(QStringLiteral("/o/oauth2/auth"), page("<html><body>consent</body></html>"));
    // The peer must be serving before its address is used below. A failure here keeps the case
    // itself from running.
    QVERIFY(mPeer->startServing());
    const QString base = mPeer->url(QString());
    for (const QString& key : {DeploymentSettings::FacebookAuthHostKey, DeploymentSettings::FacebookRedirectHostKey,
                               DeploymentSettings::GoogleAccountsHostKey, DeploymentSettings::GoogleOAuthTokenHostKey})
        ApplicationDefault::overridePhotoServiceHost(key, base);
    // Clears what an earlier case may have stored, so that an empty token later means that this
    // case stored none.
    UserDefault::instance()->_setFacebookToken(QString(), true);
    GooglePhotosPickerManager::instance()->setAuthenticated(QString(), QString(), 0, true);
    // A new reply port for each case. It also undoes the occupied port that googlePortTaken()
    // leaves set.
    GooglePhotosLoginWidget::setReplyPort(freePort());
}

// Shows the same dialog twice to check that each showing sends a fresh state, and that the
// dialog's cookie settings do not reach the default web profile.
void TestLogins::facebookAuthorizationRequest()
{
    const auto defaultPolicy = QWebEngineProfile::defaultProfile()->persistentCookiesPolicy();
    FacebookLoginWidget dialog;
    QVERIFY(!dialog.parent());
    QCOMPARE(dialog.size(), QSize(800, 600));
    QVERIFY(dialog.profile()->isOffTheRecord());
    // Before the first load the view shows its loading page.
    QCOMPARE(dialog.view()->stack()->currentIndex(), 0);

    QStringList states;
    for (int show = 0; show < 2; ++show) {
        const QString path = QStringLiteral("/v4.0/dialog/oauth");
        // The log still holds the request of the first showing, so the second pass has to wait for
        // the count to grow.
        const qsizetype before = requestsFor(*mPeer, path).size();
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(requestsFor(*mPeer, path).size() > before, 20000);
        const LocalHttpServer::Request request = requestsFor(*mPeer, path).last();
        // The whole query is matched, so an extra, missing or reordered parameter fails. The
        // application id and the address are escaped because their dots and other signs would act
        // as pattern characters. Passing both to one arg() call fills the places in a single pass,
        // so a percent sign in the first value is not taken for a place marker.
        const QRegularExpression form(QStringLiteral("^client_id=%1&redirect_uri=%2&state=([A-Za-z0-9]{32})"
                                                     "&response_type=token&scope=user_photos$")
                                          .arg(QRegularExpression::escape(ApplicationDefault::facebookAppId()),
                                               QRegularExpression::escape(mPeer->url(QStringLiteral("/connect/login_success.html")))));
        const QRegularExpressionMatch match = form.match(request.query);
        QVERIFY2(match.hasMatch(), qPrintable(request.query));
        QCOMPARE(match.captured(1), dialog.sentState());
        states << dialog.sentState();
        QCOMPARE(dialog.profile()->persistentCookiesPolicy(), QWebEngineProfile::NoPersistentCookies);
        // The window keeps its close button and cannot be resized or maximised.
        QTRY_COMPARE(dialog.maximumSize(), QSize(800, 600));
        QCOMPARE(dialog.minimumSize(), QSize(800, 600));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        // show() does nothing on a window that is already visible, so the dialog is hidden to make
        // the second pass a real showing.
        dialog.hide();
    }
    QVERIFY(states.at(0) != states.at(1));
    QCOMPARE(QWebEngineProfile::defaultProfile()->persistentCookiesPolicy(), defaultPolicy);
}

// "stored" means the token is accepted, "error" means a message box and a rejected dialog, and
// "ignored" means that the address is not the redirect and the dialog stays open. An address with
// the right scheme, host, port and path but a bad fragment is an error. The fragment has to begin
// with the token, so the row with the state first is an error too, and "state longer" appends X to
// the right state to show that a matching beginning is not enough.
void TestLogins::facebookRedirects_data()
{
    // %P the peer, %S the state sent.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("token");
    const QString redirect = QStringLiteral("%P/connect/login_success.html");
    QTest::newRow("token and state") << redirect + "#access_token=abc&expires_in=5&state=%S" << "stored" << "abc";
    QTest::newRow("state first") << redirect + "#state=%S&access_token=abc" << "error" << "";
    QTest::newRow("refused") << redirect + "#error=denied&state=%S" << "error" << "";
    QTest::newRow("other state") << redirect + "#access_token=abc&state=X" << "error" << "";
    QTest::newRow("state longer") << redirect + "#access_token=abc&state=%SX" << "error" << "";
    QTest::newRow("no state") << redirect + "#access_token=abc" << "error" << "";
    QTest::newRow("empty token") << redirect + "#access_token=&state=%S" << "error" << "";
    QTest::newRow("other path") << "%P/connect/other.html#access_token=abc&state=%S" << "ignored" << "";
    QTest::newRow("other host") << "http://localhost:%N/connect/login_success.html#access_token=abc&state=%S"
                                << "ignored" << "";
    QTest::newRow("other scheme") << "https://127.0.0.1:%N/connect/login_success.html#access_token=abc&state=%S"
                                  << "ignored" << "";
    // The values stand in the query here instead of the fragment, so the address is not taken as
    // an answer at all.
    QTest::newRow("no fragment") << redirect + "?access_token=abc&state=%S" << "ignored" << "";
}

void TestLogins::facebookRedirects()
{
    QFETCH(QString, address);
    QFETCH(QString, outcome);
    QFETCH(QString, token);
    FacebookLoginWidget dialog;
    QSignalSpy finished(&dialog, &FacebookLoginWidget::finished);
    QSignalSpy changed(UserDefault::instance(), &UserDefault::facebookTokenChanged);
    dialog.show();
    // The state must exist as soon as show() returns, because it is put into the address next.
    QVERIFY(!dialog.sentState().isEmpty());
    address.replace(QStringLiteral("%P"), mPeer->url(QString()))
        .replace(QStringLiteral("%N"), QString::number(mPeer->port()))
        .replace(QStringLiteral("%S"), dialog.sentState());

    // Has to exist before the address is handed over. The error texts are compared right after
    // that call returns, so the box must be answered by the timer while the call is still running.
    MessageBoxAnswerer boxes;
    // Hands the address straight to the dialog's handler, so the case does not depend on the web
    // view loading it.
    dialog.onViewUrlChanged(QUrl(address));
    // The column is empty for the error and ignored rows, where the token must stay as init() left
    // it.
    QCOMPARE(UserDefault::instance()->_facebookToken(), token);
    if (outcome == QLatin1String("stored")) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), token);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(filesHolding(token).isEmpty());
    } else if (outcome == QLatin1String("error")) {
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error: An Error occured. Please try again!")});
        QCOMPARE(finished.count(), 0);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    } else {
        // An unrelated address must not end the login: the window stays open for the real
        // redirect, and no error is shown.
        QVERIFY(dialog.isVisible());
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(finished.count(), 0);
    }
}

void TestLogins::facebookClosedBeforeTheRedirect()
{
    FacebookLoginWidget dialog;
    QSignalSpy done(&dialog, &QDialog::finished);
    // A new dialog's result is already Rejected, so it is set to Accepted first. Otherwise the
    // check after close() would pass even if closing set nothing.
    dialog.setResult(QDialog::Accepted);
    dialog.show();
    QVERIFY(dialog.close());
    QCOMPARE(done.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(UserDefault::instance()->_facebookToken().isEmpty());
}

// The malformed row answers with status 200 but cuts the JSON short, so the status alone must not
// count as success. In the last row the peer would hand out valid tokens, which makes it certain
// that the failure comes from the refused consent.
void TestLogins::googleGrant_data()
{
    QTest::addColumn<QString>("callbackQuery");
    QTest::addColumn<int>("tokenStatus");
    QTest::addColumn<QByteArray>("tokenBody");
    QTest::addColumn<bool>("granted");
    const QByteArray tokens = QStringLiteral("{\"access_token\":\"%1\",\"refresh_token\":\"%2\",\"expires_in\":3599,"
                                             "\"token_type\":\"Bearer\"}")
                                  .arg(kAccessToken, kRefreshToken)
                                  .toUtf8();
    QTest::newRow("granted") << "code=4/test-code" << 200 << tokens << true;
    QTest::newRow("token refused") << "code=4/test-code" << 400 << QByteArray("{\"error\":\"invalid_grant\"}") << false;
    QTest::newRow("malformed answer") << "code=4/test-code" << 200 << QByteArray("{\"access_tok") << false;
    QTest::newRow("consent refused") << "error=access_denied" << 200 << tokens << false;
}

void TestLogins::googleGrant()
{
    QFETCH(QString, callbackQuery);
    QFETCH(int, tokenStatus);
    QFETCH(QByteArray, tokenBody);
    QFETCH(bool, granted);
    mPeer->setRoute(QStringLiteral("/token"), json(tokenBody, tokenStatus));
    // Requests logged before this point are left out when the log is examined below.
    const int logged = mPeer->requestLog().size();
    // Registers itself as the handler for web addresses, so it must exist before the dialog is
    // shown. Otherwise the consent page would go to the real system browser.
    ConsentingBrowser browser;
    browser.callbackQuery = callbackQuery;
    MessageBoxAnswerer boxes;

    GooglePhotosLoginWidget dialog;
    QCOMPARE(dialog.size(), QSize(800, 600));
    QCOMPARE(dialog.view()->stack()->currentIndex(), 0);
    QSignalSpy done(&dialog, &QDialog::finished);
    // Taken before the dialog is shown, this is the lower bound for the expiry time checked at the
    // end.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    dialog.show();
    QTRY_COMPARE(browser.urls.size(), 1);
    // While the dialog is open its reply server listens on the loopback address only.
    QVERIFY(dialog.replyHandler()->isListening());
    QCOMPARE(listeningAddresses(GooglePhotosLoginWidget::replyPort()), QStringList{QStringLiteral("0100007F")});
    QVERIFY(logHolds(QStringLiteral("GooglePhotosLoginWidget::openUrl: ") + browser.urls.first().toString()));
    // Covers the whole exchange of consent page, callback and token request, which is why it gets
    // more time than the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);

    const QList<LocalHttpServer::Request> requests = mPeer->requestLog().mid(logged);
    // Gives the first request for the path, or an empty one if there was none. The empty method of
    // that default is what the refused case checks for.
    const auto find = [&requests](const QString& path) {
        for (const auto& request : requests)
            if (request.path == path)
                return request;
        return LocalHttpServer::Request();
    };
    const QUrlQuery consent(find(QStringLiteral("/o/oauth2/auth")).query);
    QCOMPARE(consent.queryItemValue(QStringLiteral("access_type")), QStringLiteral("offline"));
    QCOMPARE(consent.queryItemValue(QStringLiteral("prompt")), QStringLiteral("consent"));
    QCOMPARE(consent.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    const QString challenge = consent.queryItemValue(QStringLiteral("code_challenge"));
    // The challenge is an SHA-256 hash in URL-safe base64 without padding: 32 bytes are 256 bits,
    // and at 6 bits a character that takes 43 characters.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(challenge).hasMatch(), qPrintable(challenge));
    QCOMPARE(consent.queryItemValue(QStringLiteral("client_id")), ApplicationDefault::googleAppId());
    // The verifier and the client secret must not appear in the address given to the browser. The
    // verifier is sent only with the token request, where it is checked next.
    QVERIFY(!consent.hasQueryItem(QStringLiteral("code_verifier")));
    QVERIFY(!consent.hasQueryItem(QStringLiteral("client_secret")));

    const LocalHttpServer::Request tokenRequest = find(QStringLiteral("/token"));
    if (callbackQuery.startsWith(QLatin1String("code="))) {
        QCOMPARE(tokenRequest.method, QByteArray("POST"));
        const QUrlQuery form(QString::fromUtf8(tokenRequest.body));
        const QString verifier = form.queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9._~-]{64}$")).match(verifier).hasMatch(),
                 tokenRequest.body.constData());
        // Hashing the verifier from the token request must give the challenge sent earlier, which
        // ties the two requests to the same login.
        QCOMPARE(QString::fromLatin1(GooglePhotosLoginWidget::codeChallenge(verifier.toLatin1())), challenge);
        // Decoded fully, because the slash in the code may be sent percent-encoded.
        QCOMPARE(form.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded), QStringLiteral("4/test-code"));
        for (const QString& item : {QStringLiteral("access_type"), QStringLiteral("prompt"), QStringLiteral("code_challenge")})
            QVERIFY2(!form.hasQueryItem(item), qPrintable(item));
        // The browser's reply can arrive after the dialog has finished, so the page text is waited
        // for.
        QTRY_VERIFY(browser.callbackPage.contains("Callback received. Feel free to close this page"));
    } else {
        QVERIFY(tokenRequest.method.isEmpty());
    }

    GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
    if (granted) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(picker->accessToken(), kAccessToken);
        QCOMPARE(picker->refreshToken(), kRefreshToken);
        const qint64 expiry = UserDefault::googleAuthTokenExpiresAt();
        // The tokens are valid for 3599 seconds from the moment they arrive, which lies somewhere
        // between start and now. With start at 1000 and now at 1002, the expiry may be 4599 to
        // 4601.
        QVERIFY2(expiry >= start + 3599 && expiry <= QDateTime::currentSecsSinceEpoch() + 3599, qPrintable(QString::number(expiry)));
        // Held by the credential store only.
        QVERIFY(filesHolding(kAccessToken).isEmpty());
        QVERIFY(filesHolding(kRefreshToken).isEmpty());
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error: An Error occured. Please try again!")});
        QVERIFY(picker->accessToken().isEmpty());
    }
    // Checked for granted and failed logins alike, since error paths log too.
    for (const QString& secret : {kAccessToken, kRefreshToken, ApplicationDefault::googleAppSecret(), QStringLiteral("4/test-code")})
        QVERIFY2(!logHolds(secret), qPrintable(secret));
}

void TestLogins::googlePortTaken()
{
    // Keeps the port occupied for the whole case. Being declared first, it is also destroyed last,
    // after the dialog.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost, 0));
    GooglePhotosLoginWidget::setReplyPort(taken.serverPort());
    ConsentingBrowser browser;
    MessageBoxAnswerer boxes;
    GooglePhotosLoginWidget dialog;
    QSignalSpy done(&dialog, &QDialog::finished);
    dialog.show();
    QTRY_COMPARE(done.count(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Error: An Error occured. Please try again!")});
    QVERIFY(logHolds(QStringLiteral("GooglePhotosLoginWidget: no reply server on port %1").arg(taken.serverPort())));
    // Without a reply server the callback could not be received, so the consent page must not be
    // opened at all.
    QVERIFY(browser.urls.isEmpty());
}

void TestLogins::googleClosedBeforeTheBrowserAnswers()
{
    // callbackQuery stays empty, so the browser records the address and the dialog is left waiting
    // for an answer.
    ConsentingBrowser browser;
    GooglePhotosLoginWidget dialog;
    // Set to Accepted so that the Rejected result below can only come from closing the dialog.
    dialog.setResult(QDialog::Accepted);
    dialog.show();
    QTRY_COMPARE(browser.urls.size(), 1);
    QVERIFY(dialog.close());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(GooglePhotosPickerManager::instance()->accessToken().isEmpty());
}

void TestLogins::googleClosedWhileTheTokensAreFetched()
{
    // A complete, valid answer, so if anything still handled it after the dialog closed, the
    // access token would be set and the last check would fail.
    LocalHttpServer::Route tokens = json(QStringLiteral("{\"access_token\":\"%1\",\"expires_in\":3599}").arg(kAccessToken).toUtf8());
    // The peer keeps the answer back until release(), which leaves time to close the dialog in the
    // middle of the request.
    tokens.hold = true;
    mPeer->setRoute(QStringLiteral("/token"), tokens);
    ConsentingBrowser browser;
    browser.callbackQuery = QStringLiteral("code=4/test-code");
    {
        // The inner block destroys the dialog before the answer is let go.
        GooglePhotosLoginWidget dialog;
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(!requestsFor(*mPeer, QStringLiteral("/token")).isEmpty(), 15000);
        QVERIFY(dialog.close());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // The answer that comes after the dialog has gone is nobody's.
    mPeer->release();
    // Runs the event loop for a while, so that a late answer has the chance to be handled before
    // the token is checked.
    QTest::qWait(300);
    QVERIFY(GooglePhotosPickerManager::instance()->accessToken().isEmpty());
}

// Supplies main(), which creates the application object before the test object. The dialogs need
// it to exist.
QTEST_MAIN(TestLogins)
#include "tst_logins.moc"
