/*
 * Drives the shop client and the file uploader against a local HTTP peer and checks both the
 * requests they send and the state they leave behind. A typical case fills the shared cart, gives
 * the peer canned answers by method and path, starts a PrestaHandler or Uploader, waits for its
 * signal, and then compares the peer's request log, the cart and the captured log lines. Routes
 * and signal spies have to be in place before the call that starts the work. The cart, stored
 * token, transfer timeout and captured log are shared by the whole process, so init() resets them,
 * while a case that changes another global setting puts it back itself.
 */
#include "ShopFixture.h"

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "order/UploadInfo.h"
#include "order/Uploader.h"
#include "sources/Network.h"

#include <QApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace {

// Carries T1 where init() stores T0, so a case can tell a refreshed token from the one it started
// with.
const QByteArray kTokenReply = R"({"data":{"token":"T1"}})";

} // namespace

// QObject has to stay the first base, as moc demands. QTest runs the private slots in declaration
// order, pairs a slot with its _data slot by name, and calls init() and cleanup() around every
// data row, not just around every function. The helpers sit in a plain private section so that
// they are not run as tests.
class TestShop : public QObject, public ShopFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // wire forms
    void signedSession();
    void truthAndTextValues_data();
    void truthAndTextValues();
    void jsonBodiesAreIndentedAndSorted();
    void utmSource_data();
    void utmSource();

    // single requests
    void tokenIsRefreshedOnceOnAuthenticationFailure();
    void sessionReplies_data();
    void sessionReplies();
    void slotAndMarkRequests();
    void idsFromRepliesStayOnePathSegment();
    void silentPeerTimesOut();
    void maintenanceNotice_data();
    void maintenanceNotice();
    void onlyTheLastMaintenanceCheckAnswers();
    void logHoldsNoSecret();

    // cart synchronisation
    void commitCreatesCartAndProjects();
    void commitSkipsOrderedProjects();
    void commitRefreshesTheTokenOnce();
    void rejectedCartId();
    void unreachableShop();
    void lostProjectIsCreatedAgain();
    void foreignProjectsAreRemovedUnlessOrdered();
    void filesTheShopLacksAreSentAgain();
    void failedPutStopsTheLoop();
    void repliesWithoutAnId_data();
    void repliesWithoutAnId();
    void statisticsLeaveOutWhatCannotBeOrdered();
    void checkWithoutCartId();
    void clientDeletedDuringCommit();
    void statusAndResultArriveOnGuiThread();

    // uploader
    void rateText_data();
    void rateText();
    void uploadStopsAtFirstFailure();
    void failedMarkFailsTheFile();
    void refusedUploadAddresses_data();
    void refusedUploadAddresses();
    void uploadedBodyMatchesTheFile();
    void startWhileUploadingIsIgnored();
    void httpsStorageIsVerified();

private:
    // Scripts a shop where a whole commit succeeds: the cart, three new projects, their PUT
    // requests and the statistics address. A case that needs one step to fail calls this first and
    // then sets that route again, because the later setRoute() replaces the earlier one.
    void serveNewCart(const QString& id = QStringLiteral("C1"), const QVariantList& projects = {});
    void serveSlots(int count);
    QList<UploadInfo*> uploadInfos(Uploader* uploader);
    bool commit(QString* error = nullptr, QStringList* statuses = nullptr);

    QStringList mLogAtStart;
};

void TestShop::initTestCase()
{
    // Installed before the peer starts, so that messages from the set-up pass through the handler
    // as well.
    qInstallMessageHandler(captureMessage);
    // A language of its own, so the maintenance message falls back to English.
    UserDefault::setUserLanguage(QStringLiteral("de"));
    startPeer();
}

// Gives every case and data row the same start: an empty request log, token T0, a ten second
// transfer timeout and no captured log lines. silentPeerTimesOut() shortens the timeout and
// several cases empty the token; both rely on this reset instead of restoring the value
// themselves.
void TestShop::init()
{
    resetCart();
    peer.clearLog();
    UserDefault::instance()->_setPrestaAPIToken(QStringLiteral("T0"));
    Network::setDefaultTransferTimeout(10000);
    // The client logs from the threads that runOnThread() and the commit use, so sLog is touched
    // under its mutex here and in the cases that read it.
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

// Held answers are let go before the cart is reset. A case that failed halfway may still have a
// request waiting on the peer, and the next case should not inherit it.
void TestShop::cleanup()
{
    peer.release();
    resetCart();
}

// Wire forms

void TestShop::signedSession()
{
    // The text has seven lines joined by six line breaks and no final one. The checks pin the
    // method, path, date header and header name, and require lines three and five to be empty. The
    // seventh line must have content, which follows from the missing final line break. Any change
    // in this layout changes the signature.
    const QByteArray text = PrestaHandler::textToSign(QStringLiteral("2024-03-01T09:05:07"));
    const QList<QByteArray> lines = text.split('\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(text.count('\n'), 6);
    QVERIFY(!text.endsWith('\n'));
    QCOMPARE(lines.at(0), QByteArray("POST"));
    QCOMPARE(lines.at(1), QByteArray("/pbxapi/folvane/sessions"));
    QVERIFY(lines.at(2).isEmpty() && lines.at(4).isEmpty());
    QCOMPARE(lines.at(3), QByteArray("x-date:2024-03-01T09:05:07"));
    QCOMPARE(lines.at(5), QByteArray("x-date"));
    // Computed once with the openssl command line over the same text and key.
    QCOMPARE(PrestaHandler::sessionSignature(QStringLiteral("2024-03-01T09:05:07"), "TestSigningKey000000000000000000"),
             QByteArray("rPk/VN8YI/la9meUICjxSoG7od5kUhBwyUtpKCIeXLQ="));
    // The header value is compared as a whole, because the order of its fields, the commas and the
    // quotes are part of what the shop receives. The signature in it must be the one
    // sessionSignature() gives for the same date and key.
    QCOMPARE(PrestaHandler::sessionAuthorization(QStringLiteral("2024-03-01T09:05:07"), "TestSigningKey000000000000000000",
                                                 "k-1"),
             QByteArray("Signature ApiKey=\"k-1\", Algorithm=\"hmac-sha256\", SignedHeaders=\"x-date\", "
                        "Signature=\"rPk/VN8YI/la9meUICjxSoG7od5kUhBwyUtpKCIeXLQ=\""));
    // The 450 milliseconds are dropped, not rounded: 9:05:07.450 becomes 09:05:07. The signed text
    // and the X-Date header have to agree to the character, so the format may not vary.
    QCOMPARE(PrestaHandler::sessionDateText(QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7, 450))),
             QStringLiteral("2024-03-01T09:05:07"));
}

// Covers the forms in which a JSON member can express yes, no or an id. Truth and text are
// separate readings: the text "0" is false yet still reads as "0", and the boolean true is true
// yet has no text. The number 123 must read as "123", without a decimal part, since ids may arrive
// as numbers.
void TestShop::truthAndTextValues_data()
{
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<bool>("truth");
    QTest::addColumn<QString>("text");
    QTest::newRow("true") << QByteArray("true") << true << QString();
    QTest::newRow("one") << QByteArray("1") << true << QStringLiteral("1");
    QTest::newRow("yes") << QByteArray("\"yes\"") << true << QStringLiteral("yes");
    QTest::newRow("TRUE text") << QByteArray("\"TRUE\"") << true << QStringLiteral("TRUE");
    QTest::newRow("false") << QByteArray("false") << false << QString();
    QTest::newRow("zero") << QByteArray("0") << false << QStringLiteral("0");
    QTest::newRow("empty text") << QByteArray("\"\"") << false << QString();
    QTest::newRow("zero text") << QByteArray("\"0\"") << false << QStringLiteral("0");
    QTest::newRow("False text") << QByteArray("\"False\"") << false << QStringLiteral("False");
    QTest::newRow("number id") << QByteArray("123") << true << QStringLiteral("123");
    QTest::newRow("null") << QByteArray("null") << false << QString();
}

void TestShop::truthAndTextValues()
{
    QFETCH(QByteArray, member);
    QFETCH(bool, truth);
    QFETCH(QString, text);
    // The bare value is wrapped in an object because the member has to be parsed the way a real
    // reply is. For the row "zero text" this parses {"v":"0"} and hands on the variant stored
    // under v.
    const QVariant value = QJsonDocument::fromJson("{\"v\":" + member + "}").object().toVariantMap().value("v");
    QCOMPARE(PrestaHandler::truthValue(value), truth);
    QCOMPARE(PrestaHandler::textValue(value), text);
    // An invalid variant stands for a member that is absent, which must read as empty text just as
    // JSON null does.
    QCOMPARE(PrestaHandler::textValue(QVariant()), QString());
}

void TestShop::jsonBodiesAreIndentedAndSorted()
{
    // The keys are given as size, checksum, name and come out as checksum, name, size, because a
    // QVariantMap keeps its keys sorted. Four spaces of indentation and one final line break
    // belong to the expected bytes, and other cases compare request bodies against the same form.
    const QByteArray body = PrestaHandler::jsonBody(QVariantMap{{"size", 5}, {"checksum", "c"}, {"name", "n.pdf"}});
    QCOMPARE(body, QByteArray("{\n    \"checksum\": \"c\",\n    \"name\": \"n.pdf\",\n    \"size\": 5\n}\n"));
    QCOMPARE(PrestaHandler::jsonBody(QVariantList{QVariantMap{{"a", 1}}}), QByteArray("[\n    {\n        \"a\": 1\n    }\n]\n"));
}

void TestShop::utmSource_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("expected");
    // An address that already has a query gets the parameter after an ampersand; one without a
    // query gets it after a question mark.
    QTest::newRow("with query") << "https://s/c?a=1" << "https://s/c?a=1&utm_source=folvane";
    QTest::newRow("without query") << "https://s/c" << "https://s/c?utm_source=folvane";
}

void TestShop::utmSource()
{
    QFETCH(QString, url);
    QFETCH(QString, expected);
    QCOMPARE(PrestaHandler::addUtmSourceFolvaneToUrlString(url), expected);
}

// Single requests

void TestShop::tokenIsRefreshedOnceOnAuthenticationFailure()
{
    // With an empty stored token the first request is answered 401. The client then has to open a
    // session, store the new token and repeat the request, which the peer answers from the second
    // entry of the route's list.
    UserDefault::instance()->_setPrestaAPIToken(QString());
    peer.setRoute("POST " + kApi + "projects/P/files", {{401, "{}"}, {200, R"({"data":{"id":"F1"}})"}});
    peer.setRoute("POST " + kApi + "sessions", 200, kTokenReply);
    QVariantMap infos;
    runOnThread([&] { infos = PrestaHandler().getUploadInfosSync("P", "sum", 10, false, "base", false); });
    QCOMPARE(infos.value("data").toMap().value("id").toString(), QStringLiteral("F1"));
    const QList<ShopPeer::Request> requests = peer.requests();
    QCOMPARE(peer.routes(), QStringList({"POST " + kApi + "projects/P/files", "POST " + kApi + "sessions",
                                         "POST " + kApi + "projects/P/files"}));
    // An empty token does not drop the header: the request still carries Authorization with the
    // bare word Bearer.
    QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer"));
    QVERIFY(requests.at(0).hasHeader("Authorization"));
    // The session request proves itself through X-Date and X-Authorization alone, so it must carry
    // neither a body, nor a content type, nor the bearer token that was just refused.
    const ShopPeer::Request& session = requests.at(1);
    QVERIFY(session.body.isEmpty());
    QVERIFY(!session.hasHeader("Content-Type"));
    QVERIFY(!session.hasHeader("Authorization"));
    const QString date = QString::fromUtf8(session.header("X-Date"));
    QVERIFY(QDateTime::fromString(date, QStringLiteral("yyyy-MM-ddTHH:mm:ss")).isValid());
    // The date is chosen by the client at run time, so the expected signature is worked out again
    // from the date the peer received. This also shows that the header and the signed text used
    // the same date.
    QCOMPARE(session.header("X-Authorization"),
             PrestaHandler::sessionAuthorization(date, ApplicationDefault::ecommerceSigningKey().toUtf8(),
                                                 ApplicationDefault::ecommerceKeyId().toUtf8()));
    QCOMPARE(requests.at(2).header("Authorization"), QByteArray("Bearer T1"));
    QCOMPARE(UserDefault::instance()->_prestaAPIToken(), QStringLiteral("T1"));

    // Still refused after the refresh: no third attempt.
    peer.clearLog();
    // The session route from the first half still answers, so the refresh itself succeeds here.
    // The counts show the limit: two tries of the request with one session between them, and then
    // an empty result.
    peer.setRoute("POST " + kApi + "projects/P/files", 401, "{}");
    runOnThread([&] { infos = PrestaHandler().getUploadInfosSync("P", "sum", 10, false, "base", false); });
    QVERIFY(infos.isEmpty());
    QCOMPARE(peer.count("POST " + kApi + "projects/P/files"), 2);
    QCOMPARE(peer.count("POST " + kApi + "sessions"), 1);
    QMutexLocker locker(&sLogMutex);
    QVERIFY(sLog.contains(QStringLiteral("PrestaHandler: Token refresh was not successful")));
}

// Each row gives the session reply, whether it counts as a session, the token stored afterwards
// and a log line that must appear. Rows that fail expect T0, the token set by init(), which shows
// that a bad reply does not overwrite a stored token.
void TestShop::sessionReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("logLine");
    // A reply that names no token is no session: the stored token stays.
    for (const QByteArray& body : {QByteArray("{}"), QByteArray(R"({"status":"ok"})"), QByteArray(R"({"data":[]})"),
                                   QByteArray(R"({"data":null})"), QByteArray(R"({"data":{"token":""}})"),
                                   QByteArray(R"({"data":{"token":null}})"), QByteArray(R"({"data":7})"),
                                   QByteArray(R"({"data":{"tok)")})
        QTest::newRow(body.constData()) << 200 << body << false << "T0"
                                        << "PrestaHandler: Cannot parse reponse from POST sessions";
    // A token sent as a number is accepted and stored as its text, so 42 becomes "42".
    QTest::newRow("numeric token") << 200 << QByteArray(R"({"data":{"token":42}})") << true << "42"
                                   << "PrestaHandler: Creating new Presta Token successfull...";
    QTest::newRow("not json") << 200 << QByteArray("<html>") << false << "T0"
                              << "PrestaHandler: Cannot parse reponse from POST sessions";
    QTest::newRow("server error") << 500 << QByteArray("oops") << false << "T0" << "PrestaHandler: Got error from API oops";
}

void TestShop::sessionReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, result);
    QFETCH(QString, token);
    QFETCH(QString, logLine);
    peer.setRoute("POST " + kApi + "sessions", status, body);
    // Starts as the opposite of the expected result, so the comparison fails if the call on the
    // other thread never assigns it.
    bool created = !result;
    runOnThread([&] { created = PrestaHandler().createTokenSync(); });
    QCOMPARE(created, result);
    QCOMPARE(UserDefault::instance()->_prestaAPIToken(), token);
    QMutexLocker locker(&sLogMutex);
    QVERIFY2(sLog.contains(logLine), qPrintable(sLog.join('\n')));
    // A refused session is logged as two lines with this prefix, and the check above requires one
    // of them to end with the reply body.
    if (status == 500)
        QCOMPARE(sLog.filter(QStringLiteral("PrestaHandler: Got error from API ")).size(), 2);
}

// Pins the difference between files and thumbnails. A file is announced as a PDF under files and
// marked done under its own id; a thumbnail is announced as a PNG under thumbnails and marked done
// without an id in the path, although the caller passes one.
void TestShop::slotAndMarkRequests()
{
    peer.setRoute("POST " + kApi + "projects/P/files", 200, R"({"data":{"id":"F"}})");
    peer.setRoute("POST " + kApi + "projects/P/thumbnails", 200, R"({"data":{"id":"T"}})");
    peer.setRoute("PATCH " + kApi + "projects/P/thumbnails", 200, "{}");
    peer.setRoute("PATCH " + kApi + "projects/P/files/F", 500, "{}");
    // Both flags start as the opposite of what is expected, so a call that returned nothing useful
    // could not pass.
    bool thumbnailMarked = false;
    bool fileMarked = true;
    QVariantMap notJson;
    runOnThread([&] {
        PrestaHandler client;
        // 5000000000 does not fit in 32 bits. The body must show it as a plain whole number,
        // neither cut off nor in exponent form.
        client.getUploadInfosSync("P", "abc", 5000000000LL, false, "item_content", false);
        client.getUploadInfosSync("P", "def", 12, true, "item", false);
        thumbnailMarked = client.markFileAsUploadedSync("P", "F", true, false);
        fileMarked = client.markFileAsUploadedSync("P", "F", false, false);
    });
    const QList<ShopPeer::Request> requests = peer.requests();
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests.at(0).body, QByteArray("{\n    \"checksum\": \"abc\",\n    \"mime_type\": \"application/pdf\",\n"
                                             "    \"name\": \"item_content.pdf\",\n    \"size\": 5000000000\n}\n"));
    QCOMPARE(requests.at(0).header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(requests.at(0).header("Authorization"), QByteArray("Bearer T0"));
    QCOMPARE(requests.at(1).route(), "POST " + kApi + "projects/P/thumbnails");
    QVERIFY(requests.at(1).body.contains("\"mime_type\": \"image/png\""));
    QVERIFY(requests.at(1).body.contains("\"name\": \"item.png\""));
    QCOMPARE(requests.at(2).route(), "PATCH " + kApi + "projects/P/thumbnails");
    QCOMPARE(requests.at(2).body, QByteArray("{\n    \"uploaded\": true\n}\n"));
    QCOMPARE(requests.at(3).route(), "PATCH " + kApi + "projects/P/files/F");
    QVERIFY(thumbnailMarked);
    QVERIFY(!fileMarked);

    // A status of 200 is not enough: a body that is not JSON yields an empty map and a log line,
    // so callers can treat an empty map as failure.
    peer.setRoute("POST " + kApi + "projects/P/files", 200, "not json");
    runOnThread([&] { notJson = PrestaHandler().getUploadInfosSync("P", "abc", 1, false, "x", false); });
    QVERIFY(notJson.isEmpty());
    QMutexLocker locker(&sLogMutex);
    QVERIFY(sLog.contains(QStringLiteral("PrestaHandler: Cannot parse response from POST CreateFile")));
}

// Ids come from replies and end up in addresses, so a slash or question mark in them must be
// escaped. Here "../x?y" becomes "..%2Fx%3Fy" and "a/b" becomes "a%2Fb"; the path keeps its number
// of segments and no query appears. A plain id such as "Ab12" passes unchanged.
void TestShop::idsFromRepliesStayOnePathSegment()
{
    runOnThread([&] { PrestaHandler().markFileAsUploadedSync("../x?y", "a/b", false, false); });
    const QList<ShopPeer::Request> requests = peer.requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.at(0).path, kApi + "projects/..%2Fx%3Fy/files/a%2Fb");
    QVERIFY(requests.at(0).query.isEmpty());
    QCOMPARE(PrestaHandler::pathSegment(QStringLiteral("Ab12")), QStringLiteral("Ab12"));
}

void TestShop::silentPeerTimesOut()
{
    // Has to be set before the request is made. The default of ten seconds from init() is also the
    // upper bound checked below, so the case passes in time only if the shorter limit is used.
    Network::setDefaultTransferTimeout(500);
    ShopPeer::Answer silent;
    silent.silent = true;
    peer.setRoute("POST " + kApi + "projects/P/files", {silent});
    // Filled beforehand, so that the later check proves the call returned an empty map and did not
    // merely leave the variable alone.
    QVariantMap infos{{"x", 1}};
    QElapsedTimer timer;
    timer.start();
    runOnThread([&] { infos = PrestaHandler().getUploadInfosSync("P", "c", 1, false, "n", false); });
    QVERIFY(infos.isEmpty());
    QVERIFY(timer.elapsed() < 10000);
    QMutexLocker locker(&sLogMutex);
    QVERIFY(!sLog.filter(QStringLiteral("PrestaHandler: Error while getting upload infos ")).isEmpty());
}

// Rows for the maintenance document: which values of active count as on, which message is chosen,
// and what makes the whole document be ignored. The own-language attribute is named after the
// current language id, so the rows depend on the language set in initTestCase().
void TestShop::maintenanceNotice_data()
{
    const QString language = LocalisationUtilities::lanId();
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("message");
    // An empty text in the user's language counts as missing, so the English one is used.
    QTest::newRow("own language empty") << 200 << QStringLiteral("<m active=\"yes\" %1=\"\" en=\"Down\"/>").arg(language).toUtf8()
                                        << true << "Down";
    QTest::newRow("own language") << 200 << QStringLiteral("<m active=\"1\" %1=\"Zu\" en=\"Down\"/>").arg(language).toUtf8()
                                  << true << "Zu";
    QTest::newRow("zero") << 200 << QByteArray("<m active=\"0\" en=\"Down\"/>") << false << QString();
    QTest::newRow("False") << 200 << QByteArray("<m active=\"False\" en=\"Down\"/>") << false << QString();
    QTest::newRow("empty") << 200 << QByteArray("<m active=\"\" en=\"Down\"/>") << false << QString();
    QTest::newRow("missing") << 200 << QByteArray("<m en=\"Down\"/>") << false << QString();
    // The root element says yes, but the document breaks further on. The notice must stay off, so
    // the answer may not be given before the document has been read to its end.
    QTest::newRow("malformed") << 200 << QByteArray("<m active=\"yes\" en=\"Down\"><x></m>") << false << QString();
    // Well-formed but nested 600 levels deep. The expected answer is off, which pins a limit on
    // how deep the reader goes.
    QTest::newRow("too deep") << 200 << QByteArray("<m active=\"yes\">") + QByteArray("<a>").repeated(600)
                                  + QByteArray("</a>").repeated(600) + "</m>"
                              << false << QString();
    // The body would switch the notice on, but it came with status 503, so it is not to be looked
    // at.
    QTest::newRow("transfer error") << 503 << QByteArray("<m active=\"yes\" en=\"Down\"/>") << false << QString();
}

void TestShop::maintenanceNotice()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, active);
    QFETCH(QString, message);
    // With English as the user's language the own-language attribute and the fallback would be the
    // same one, and the rows could not tell them apart.
    QVERIFY(LocalisationUtilities::lanId() != QLatin1String("en"));
    peer.setRoute(QStringLiteral("GET /updates/maintenance-presta.xml"), status, body);
    PrestaHandler client;
    QSignalSpy spy(&client, &PrestaHandler::checkMaintenanceFinished);
    client.checkMaintenance();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), active);
    QCOMPARE(spy.at(0).at(1).toString(), message);
}

// A second check replaces one still under way. The first answer is held back until the second has
// been reported, then released; the late reply must not produce another signal.
void TestShop::onlyTheLastMaintenanceCheckAnswers()
{
    ShopPeer::Answer first{200, "<m active=\"yes\" en=\"First\"/>"};
    first.hold = true;
    peer.setRoute(QStringLiteral("GET /updates/maintenance-presta.xml"), {first, {200, "<m active=\"yes\" en=\"Second\"/>"}});
    PrestaHandler client;
    QSignalSpy spy(&client, &PrestaHandler::checkMaintenanceFinished);
    client.checkMaintenance();
    // Waits until the first request has reached the peer. Without this the second check could
    // overtake it and take the held answer itself.
    QTRY_COMPARE(peer.heldCount(), 1);
    client.checkMaintenance();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(1).toString(), QStringLiteral("Second"));
    peer.release();
    // Gives the released first answer time to arrive, since the absence of a signal can only be
    // seen by waiting for it.
    QTest::qWait(200);
    QCOMPARE(spy.size(), 1);
}

// Takes the client through a refusal, a token refresh and an upload slot, so that the token, the
// signed address and a signed header value all pass through code that logs. The three values share
// the word SECRET, and one search finds any of them.
void TestShop::logHoldsNoSecret()
{
    // Debug output is switched on so that the most talkative log is searched, and switched off
    // again before the checks, because a failed check returns at once.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    UserDefault::instance()->_setPrestaAPIToken(QString());
    peer.setRoute("POST " + kApi + "sessions", 200, R"({"data":{"token":"SECRET-TOKEN-1"}})");
    peer.setRoute("POST " + kApi + "projects/P/files",
                  {{401, "{}"},
                   {200, R"({"data":{"id":"F1","url":"https://store.test/o?sig=SECRET-SIG","headers":{"X-Amz":"SECRET-HDR"}}})"}});
    runOnThread([&] { PrestaHandler().getUploadInfosSync("P", "sum", 10, false, "base", false); });
    QLoggingCategory::setFilterRules(QString());
    QMutexLocker locker(&sLogMutex);
    const QString log = sLog.join('\n');
    // Shows that the slot reply really was logged. Without it, an empty log would pass the search
    // below.
    QVERIFY(log.contains(QStringLiteral("PrestaHandler: Got Upload Infos")));
    for (const QString& secret : {QStringLiteral("SECRET"), ApplicationDefault::ecommerceSigningKey(),
                                  ApplicationDefault::ecommerceKeyId()})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
    QVERIFY(log.contains(QStringLiteral("X-Amz")));
}

// Cart synchronisation

void TestShop::serveNewCart(const QString& id, const QVariantList& projects)
{
    peer.setRoute("POST " + kApi + "carts", 200, cartReply(id, false, projects));
    peer.setRoute("GET " + kApi + "carts/" + id, 200, cartReply(id, false, projects));
    // The answers are handed out in order, so the first project created becomes P1, the second P2
    // and the third P3. The prices differ as well, so a mix-up between items would show.
    peer.setRoute("POST " + kApi + "projects", {{200, R"({"data":{"id":"P1","price":12.5}})"},
                                                {200, R"({"data":{"id":"P2","price":13}})"},
                                                {200, R"({"data":{"id":"P3","price":14}})"}});
    for (const QString& project : {"P1", "P2", "P3"})
        peer.setRoute("PUT " + kApi + "carts/" + id + "/projects/" + project, 200, "{}");
    peer.setRoute(QStringLiteral("POST /updates/order.php"), 200, "ok");
}

// Runs one commit to its end and returns true only for exactly one finish signal whose first value
// is true and whose second is false. The second value is the one a check sets for a rejected cart
// id. On a timeout or a repeated signal it returns false before error and statuses are filled, so
// callers then see them unchanged.
bool TestShop::commit(QString* error, QStringList* statuses)
{
    PrestaHandler client;
    QSignalSpy finished(&client, &PrestaHandler::commitOrderFinished);
    QSignalSpy status(&client, &PrestaHandler::commitOrderStatusChanged);
    client.commitOrder();
    // wait() reports only signals that arrive while it runs. The second condition covers a signal
    // that was already recorded before the wait began.
    if (!finished.wait(20000) && finished.isEmpty())
        return false;
    // Leaves time for a second finish signal, which the size check below then turns into a
    // failure.
    QTest::qWait(100);
    if (finished.size() != 1)
        return false;
    if (error)
        *error = finished.at(0).at(2).toString();
    if (statuses) {
        for (const QList<QVariant>& arguments : status)
            *statuses << arguments.at(0).toString();
    }
    return finished.at(0).at(0).toBool() && !finished.at(0).at(1).toBool();
}

// Follows a whole first commit: create the cart, then create and add each project in turn, then
// send the statistics last. It also checks what the commit writes back: cart id, shop address,
// project ids and prices on the items, and the saved cart file.
void TestShop::commitCreatesCartAndProjects()
{
    addItem("One");
    addItem("Two.<x>");
    addItem("Three");
    serveNewCart();
    QStringList statuses;
    QVERIFY(commit(nullptr, &statuses));
    QCOMPARE(statuses, QStringList({"Prepare Uploadlist...", "Prepare Project 1 of 3...", "Prepare Project 2 of 3...",
                                    "Prepare Project 3 of 3..."}));
    const QStringList routes = peer.routes();
    QCOMPARE(routes.value(0), "POST " + kApi + "carts");
    QCOMPARE(routes.count("POST " + kApi + "projects"), 3);
    QCOMPARE(cart()->cartId(), QStringLiteral("C1"));
    QCOMPARE(cart()->shopURL(), QStringLiteral("https://shop.test/c/C1"));
    QVERIFY(savedCart().contains("cartId=\"C1\""));
    QCOMPARE(cart()->items().at(1)->remoteProjectId(), QStringLiteral("P2"));
    QVERIFY(cart()->items().at(0)->hasPrice());
    QCOMPARE(cart()->items().at(0)->price(), 12.5);
    // The project id has to reach the files as well as the item, because the uploader asks for its
    // slots under the project id of the file.
    for (CartItemFile* file : cart()->items().at(2)->cartFiles())
        QCOMPARE(file->remoteProjectId(), QStringLiteral("P3"));

    const QList<ShopPeer::Request> requests = peer.requests();
    for (const ShopPeer::Request& request : requests) {
        // The title "Two.<x>" is sent as "Two-x-": the dot and the bracket next to it become a
        // single dash, and the closing bracket becomes another.
        if (request.route() == "PUT " + kApi + "carts/C1/projects/P2")
            QCOMPARE(request.body, QByteArray("{\n    \"name\": \"Two-x-\",\n    \"quantity\": 2\n}\n"));
        if (request.route() == "POST " + kApi + "carts") {
            QVERIFY(request.body.isEmpty());
            QVERIFY(!request.hasHeader("Content-Type"));
        }
    }
    // The statistics go to an address outside the shop API, so the bearer token must not travel
    // with them. The array holds one entry for each of the three items.
    const ShopPeer::Request statistics = requests.last();
    QCOMPARE(statistics.route(), QStringLiteral("POST /updates/order.php"));
    QVERIFY(!statistics.hasHeader("Authorization"));
    QCOMPARE(statistics.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(QJsonDocument::fromJson(statistics.body).array().size(), 3);
}

// The shop reports Q2 as ordered, so the commit marks that item as ordered and leaves its project
// alone. The status texts jump from 1 of 3 to 3 of 3, because the number is the item's place in
// the cart and not a count of the work done.
void TestShop::commitSkipsOrderedProjects()
{
    cart()->setCartId("C1");
    addItem("One");
    addItem("Two", "Q2");
    addItem("Three");
    serveNewCart("C1", {remoteProject("Q2", true)});
    QStringList statuses;
    QVERIFY(commit(nullptr, &statuses));
    QCOMPARE(statuses, QStringList({"Prepare Uploadlist...", "Prepare Project 1 of 3...", "Prepare Project 3 of 3..."}));
    QVERIFY(cart()->items().at(1)->ordered());
    QCOMPARE(peer.count("PUT " + kApi + "carts/C1/projects/Q2"), 0);
}

// Once means once per refused request, not once per commit. The cart request and the later PUT are
// each refused one time, which gives two sessions in one successful commit.
void TestShop::commitRefreshesTheTokenOnce()
{
    UserDefault::instance()->_setPrestaAPIToken(QString());
    addItem("One");
    serveNewCart();
    // These routes replace the ones serveNewCart() just set, so they have to come after it.
    peer.setRoute("POST " + kApi + "carts", {{401, "{}"}, {200, cartReply("C1", false, {})}});
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P1", {{401, "{}"}, {200, "{}"}});
    peer.setRoute("POST " + kApi + "sessions", 200, kTokenReply);
    QVERIFY(commit());
    QCOMPARE(peer.count("POST " + kApi + "sessions"), 2);
    QCOMPARE(peer.count("POST " + kApi + "carts"), 2);
    QCOMPARE(peer.count("PUT " + kApi + "carts/C1/projects/P1"), 2);
    // A project made before the refresh is not made again.
    QCOMPARE(peer.count("POST " + kApi + "projects"), 1);

    // clearLog() empties only the request log; the session route set above goes on answering. That
    // is why the second half can expect a successful refresh followed by a second refusal, which
    // ends the commit with an error.
    peer.clearLog();
    cart()->setCartId(QString());
    peer.setRoute("POST " + kApi + "carts", 401, "{}");
    QString error;
    QVERIFY(!commit(&error));
    QCOMPARE(error, QStringLiteral("An API error accoured. Please try again later"));
    QCOMPARE(peer.count("POST " + kApi + "carts"), 2);
    QCOMPARE(peer.count("POST " + kApi + "sessions"), 1);
}

// A 404 for the stored cart id means different things to the two callers. A commit replaces the
// cart and carries on with C2. A check makes a single request, keeps OLD, and tells the user
// through commitOrderFinished with false, true and a message.
void TestShop::rejectedCartId()
{
    addItem("One");
    serveNewCart("C2");
    peer.setRoute("GET " + kApi + "carts/OLD", 404, "{}");

    cart()->setCartId("OLD");
    QVERIFY(commit());
    QCOMPARE(peer.routes().mid(0, 2), QStringList({"GET " + kApi + "carts/OLD", "POST " + kApi + "carts"}));
    QCOMPARE(cart()->cartId(), QStringLiteral("C2"));

    // A check only reports it.
    cart()->setCartId("OLD");
    peer.clearLog();
    PrestaHandler client;
    QSignalSpy committed(&client, &PrestaHandler::commitOrderFinished);
    QSignalSpy checked(&client, &PrestaHandler::checkCartItemsFinished);
    client.checkCartItems();
    QTRY_COMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0), QList<QVariant>({true, true}));
    QTRY_COMPARE(committed.size(), 1);
    QCOMPARE(committed.at(0).at(0).toBool(), false);
    QCOMPARE(committed.at(0).at(1).toBool(), true);
    QVERIFY(!committed.at(0).at(2).toString().isEmpty());
    QCOMPARE(peer.routes(), QStringList({"GET " + kApi + "carts/OLD"}));
    QCOMPARE(cart()->cartId(), QStringLiteral("OLD"));
}

// Eight bodies for each of two routes give sixteen rows. All of them arrive with status 200, and
// they cover a missing, empty or null id, a data member of the wrong type, and JSON that ends too
// early.
void TestShop::repliesWithoutAnId_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QByteArray>("body");
    const QList<QByteArray> bodies{R"({"status":"ok"})",     R"({"data":[]})",     R"({"data":null})",
                                   R"({"data":{"id":""}})",  R"({"data":{"id":null}})",
                                   R"({"data":[1,[2]]})",    R"({"data":5})",      R"({"data":{"id":"C)"};
    for (const char* route : {"GET carts/C1", "POST projects"}) {
        for (const QByteArray& body : bodies)
            QTest::newRow(qPrintable(QString::fromLatin1(route) + QLatin1Char(' ') + QString::fromLatin1(body)))
                << QString::fromLatin1(route) << body;
    }
}

// A reply that names no cart or project fails its step; the cart keeps its shop cart and nothing
// goes to an address with a missing id.
void TestShop::repliesWithoutAnId()
{
    QFETCH(QString, route);
    QFETCH(QByteArray, body);
    // One item is already complete in the shop and one is new. The first shows that earlier
    // uploads survive the failure, the second that no project id is stored for an item the shop
    // did not confirm.
    CartItem* sent = addItem("Sent", "P0", false, 1);
    sent->cartFiles().first()->setRemoteFileId("F0");
    sent->cartFiles().first()->setItemUploaded(true);
    CartItem* fresh = addItem("Fresh");
    cart()->setCartId("C1");
    cart()->setShopURL("https://shop.test/c/C1");
    cart()->save();
    const QByteArray before = savedCart();
    // These routes would let the commit succeed. The one under test is then replaced: the row "GET
    // carts/C1" is split at its space into the method and the path, and the API prefix is put
    // between them.
    peer.setRoute("GET " + kApi + "carts/C1", 200, cartReply("C1", false, {remoteProject("P0", false, {"F0"})}));
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P0", 200, "{}");
    peer.setRoute("POST " + kApi + "carts", 200, cartReply("C2", false, {}));
    peer.setRoute("POST " + kApi + "projects", 200, R"({"data":{"id":"P1","price":3}})");
    peer.setRoute("POST /updates/order.php", 200, "ok");
    const QString method = route.section(QLatin1Char(' '), 0, 0);
    peer.setRoute(method + QLatin1Char(' ') + kApi + route.section(QLatin1Char(' '), 1), 200, body);

    QString error;
    QVERIFY(!commit(&error));
    QCOMPARE(error, QStringLiteral("An API error accoured. Please try again later"));
    QCOMPARE(cart()->cartId(), QStringLiteral("C1"));
    QCOMPARE(cart()->shopURL(), QStringLiteral("https://shop.test/c/C1"));
    QVERIFY(fresh->remoteProjectId().isEmpty());
    QCOMPARE(sent->remoteProjectId(), QStringLiteral("P0"));
    QVERIFY(sent->cartFiles().first()->itemUploaded());
    QVERIFY(savedCart().contains("cartId=\"C1\""));
    QVERIFY(savedCart().contains("shopURL=\"https://shop.test/c/C1\""));
    // When reading the cart already fails, nothing may have been saved. When creating a project
    // fails the file may have been written in between, so only the cart id and shop address are
    // compared there.
    if (method == QLatin1String("GET"))
        QCOMPARE(savedCart(), before);

    // The start-up check reads the same reply and keeps the cart as well.
    PrestaHandler client;
    QSignalSpy checked(&client, &PrestaHandler::checkCartItemsFinished);
    client.checkCartItems();
    QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, 20000);
    QCOMPARE(cart()->cartId(), QStringLiteral("C1"));
    QCOMPARE(cart()->shopURL(), QStringLiteral("https://shop.test/c/C1"));
    QCOMPARE(cart()->items().size(), 2);

    // An unusable reply must not be taken for a rejected cart id, which would lead to a new cart
    // and the loss of the uploaded files.
    QCOMPARE(peer.count("POST " + kApi + "carts"), 0);
    QCOMPARE(peer.count("POST /updates/order.php"), 0);
    for (const ShopPeer::Request& request : peer.requests()) {
        // An empty id would leave a trace in the path: a double slash in the middle or a slash at
        // the end.
        QVERIFY2(!request.path.contains(QStringLiteral("//")), qPrintable(request.route()));
        QVERIFY2(!request.path.endsWith(QLatin1Char('/')), qPrintable(request.route()));
        QVERIFY2(!request.path.contains(QStringLiteral("/files")), qPrintable(request.route()));
    }
}

// Only the lines the shop took are counted in the order statistics.
void TestShop::statisticsLeaveOutWhatCannotBeOrdered()
{
    // An item without a product cannot become a project. The commit still succeeds with the other
    // item, creates one project, and sends statistics with a single entry.
    CartItem* gone = addItem("Gone");
    gone->setProduct(nullptr);
    addItem("Kept");
    serveNewCart();
    QVERIFY(commit());
    QCOMPARE(peer.count("POST " + kApi + "projects"), 1);
    QVERIFY(gone->remoteProjectId().isEmpty());
    QByteArray statistics;
    for (const ShopPeer::Request& request : peer.requests()) {
        if (request.route() == QLatin1String("POST /updates/order.php"))
            statistics = request.body;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(statistics, &parse);
    // If no statistics request was made, the text is still empty and is not a JSON array, so this
    // check fails for that case too.
    QVERIFY2(parse.error == QJsonParseError::NoError && document.isArray(), statistics.constData());
    QCOMPARE(document.array().size(), 1);
    QVERIFY(!document.array().at(0).toObject().isEmpty());
}

// A refused connection is no verdict on the cart id. Unlike the 404 in rejectedCartId(), it ends
// the commit with the network error and keeps C9.
void TestShop::unreachableShop()
{
    addItem("One");
    PrestaHandler::setApiBase(QStringLiteral("http://127.0.0.1:9") + kApi);
    cart()->setCartId("C9");
    QString error;
    const bool ok = commit(&error);
    // The API base is static and shared by all clients. It is put back before the checks, because
    // a failed check returns at once and would leave later cases pointing at the dead port.
    PrestaHandler::setApiBase(peer.url(kApi));
    QVERIFY(!ok);
    QVERIFY(error.contains(QStringLiteral("refused"), Qt::CaseInsensitive));
    // A shop that could not be asked keeps its cart: a new one would take none of the files sent.
    QCOMPARE(peer.count("POST " + kApi + "carts"), 0);
    QCOMPARE(cart()->cartId(), QStringLiteral("C9"));
}

// The local item names a project that the shop's cart does not list. The commit forgets it,
// creates P1 in its place and clears the upload marks and file ids, since files sent to the old
// project do not belong to the new one.
void TestShop::lostProjectIsCreatedAgain()
{
    cart()->setCartId("C1");
    CartItem* item = addItem("One", "GONE", false, 2);
    item->cartFiles().at(0)->setRemoteFileId("F0");
    item->cartFiles().at(0)->setItemUploaded(true);
    serveNewCart("C1", {});
    QVERIFY(commit());
    QCOMPARE(peer.count("POST " + kApi + "projects"), 1);
    QCOMPARE(peer.count("PUT " + kApi + "carts/C1/projects/P1"), 1);
    QCOMPARE(item->remoteProjectId(), QStringLiteral("P1"));
    for (CartItemFile* file : item->cartFiles()) {
        QVERIFY(!file->itemUploaded());
        QVERIFY(file->remoteFileId().isEmpty());
        QCOMPARE(file->remoteProjectId(), QStringLiteral("P1"));
    }
}

// X9 is in the shop's cart but not in the local one, so both a commit and a check delete it. The
// peer keeps no state and goes on listing X9, which is why the second run expects a deletion
// again.
void TestShop::foreignProjectsAreRemovedUnlessOrdered()
{
    cart()->setCartId("C1");
    addItem("One", "P1");
    serveNewCart("C1", {remoteProject("P1", false), remoteProject("X9", false)});
    peer.setRoute("DELETE " + kApi + "carts/C1/projects/X9", 200, "{}");
    QVERIFY(commit());
    QCOMPARE(peer.count("DELETE " + kApi + "carts/C1/projects/X9"), 1);

    // The check removes it too.
    peer.clearLog();
    PrestaHandler checker;
    QSignalSpy checked(&checker, &PrestaHandler::checkCartItemsFinished);
    checker.checkCartItems();
    QTRY_COMPARE(checked.size(), 1);
    QCOMPARE(peer.count("DELETE " + kApi + "carts/C1/projects/X9"), 1);

    // One ordered item stops every removal.
    peer.clearLog();
    // P2 is reported as ordered, and that alone keeps X9 in place: once part of the cart is
    // ordered, nothing is deleted from it.
    addItem("Two", "P2");
    serveNewCart("C1", {remoteProject("P1", false), remoteProject("P2", true), remoteProject("X9", false)});
    QVERIFY(commit());
    QCOMPARE(peer.count("DELETE " + kApi + "carts/C1/projects/X9"), 0);
}

// Compares the local upload marks with the file ids the shop lists. F1 is listed and stays. F2 is
// not listed, so its id and mark are cleared. The third file is marked as sent but has no id, so
// it loses its mark too. The check sends no PUT, because it only corrects the local side.
void TestShop::filesTheShopLacksAreSentAgain()
{
    cart()->setCartId("C1");
    CartItem* item = addItem("One", "P1", false, 3);
    const QList<CartItemFile*> files = item->cartFiles();
    files.at(0)->setRemoteFileId("F1");
    files.at(0)->setItemUploaded(true);
    files.at(1)->setRemoteFileId("F2");
    files.at(1)->setItemUploaded(true);
    files.at(2)->setItemUploaded(true);
    serveNewCart("C1", {remoteProject("P1", false, {"F1"})});
    PrestaHandler checker;
    QSignalSpy checked(&checker, &PrestaHandler::checkCartItemsFinished);
    checker.checkCartItems();
    QTRY_COMPARE(checked.size(), 1);
    QCOMPARE(files.at(0)->remoteFileId(), QStringLiteral("F1"));
    QVERIFY(files.at(0)->itemUploaded());
    QVERIFY(files.at(1)->remoteFileId().isEmpty());
    QVERIFY(!files.at(1)->itemUploaded());
    QVERIFY(!files.at(2)->itemUploaded());
    QCOMPARE(peer.count("PUT " + kApi + "carts/C1/projects/P1"), 0);
}

// The second project is created but cannot be added, so the loop ends there: two projects are
// requested, the third item stays untouched and no statistics are sent.
void TestShop::failedPutStopsTheLoop()
{
    addItem("One");
    addItem("Two");
    addItem("Three");
    serveNewCart();
    peer.setRoute("PUT " + kApi + "carts/C1/projects/P2", 500, "{}");
    // The saved file is removed first, so finding C1 in it afterwards proves that this commit
    // saved the new cart id even though it failed later. A retry can then use the same cart.
    QFile::remove(cart()->cartSaveFilePath());
    QString error;
    QVERIFY(!commit(&error));
    QCOMPARE(error, QStringLiteral("An API error accoured. Please try again later"));
    QCOMPARE(peer.count("POST " + kApi + "projects"), 2);
    QVERIFY(cart()->items().at(2)->remoteProjectId().isEmpty());
    QCOMPARE(peer.count(QStringLiteral("POST /updates/order.php")), 0);
    QVERIFY(savedCart().contains("cartId=\"C1\""));
}

// Without a cart id there is nothing to ask the shop, so the check works on local data alone. It
// drops the two ordered items, deletes the file of the first from disk and keeps the item that was
// not ordered.
void TestShop::checkWithoutCartId()
{
    addItem("One", "P1", true);
    addItem("Two");
    addItem("Three", "P3", true);
    // Read before the check, because the item is no longer in the cart afterwards.
    const QString removedFile = cart()->items().at(0)->cartFiles().at(0)->localPath();
    cart()->setOrdered(true);
    PrestaHandler checker;
    QSignalSpy checked(&checker, &PrestaHandler::checkCartItemsFinished);
    checker.checkCartItems();
    QTRY_COMPARE(checked.size(), 1);
    QCOMPARE(checked.at(0), QList<QVariant>({true, true}));
    QVERIFY(peer.requests().isEmpty());
    QCOMPARE(cart()->items().size(), 1);
    QCOMPARE(cart()->items().at(0)->title(), QStringLiteral("Two"));
    QVERIFY(!QFile::exists(removedFile));
    QVERIFY(QFile::exists(cart()->cartSaveFilePath()));
}

// Deletes the client while its job waits for the cart reply. After the release the job may finish
// that one request, but it must neither signal nor go on to create projects.
void TestShop::clientDeletedDuringCommit()
{
    addItem("One");
    serveNewCart();
    ShopPeer::Answer held{200, cartReply("C1", false, {})};
    held.hold = true;
    peer.setRoute("POST " + kApi + "carts", {held});
    auto* client = new PrestaHandler;
    QSignalSpy finished(client, &PrestaHandler::commitOrderFinished);
    client->commitOrder();
    // Makes sure the job is really in the middle of its request; deleting the client earlier would
    // exercise a different moment.
    QTRY_COMPARE(peer.heldCount(), 1);
    delete client;
    peer.release();
    QTest::qWait(1000);
    QVERIFY(finished.isEmpty());
    // The job stopped at its first slice without a client: nothing more was asked.
    QCOMPARE(peer.count("POST " + kApi + "projects"), 0);
}

// The direct connection is what makes this meaningful. The lambda runs on whichever thread emits
// the signal, while the default connection type would move the call to the client's own thread and
// hide an emit from the job's thread.
void TestShop::statusAndResultArriveOnGuiThread()
{
    addItem("One");
    serveNewCart();
    PrestaHandler client;
    QThread* statusThread = nullptr;
    QThread* resultThread = nullptr;
    connect(&client, &PrestaHandler::commitOrderStatusChanged, &client,
            [&] { statusThread = QThread::currentThread(); }, Qt::DirectConnection);
    connect(&client, &PrestaHandler::commitOrderFinished, &client,
            [&] { resultThread = QThread::currentThread(); }, Qt::DirectConnection);
    client.commitOrder();
    QTRY_VERIFY(resultThread);
    QCOMPARE(resultThread, QThread::currentThread());
    QCOMPARE(statusThread, QThread::currentThread());
}

// Uploader

void TestShop::rateText_data()
{
    // The column types must match the streamed values exactly, hence the LL suffixes for qint64
    // and the casts of the enum values to int.
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("fraction");
    // 512 bytes in 1000 ms give 512.00 bytes/sec, and 512 of 4096 give the fraction 0.125. The
    // units step at 1024: 2048 bytes per second read as 2.00 kB/s, and 3145728, which is three
    // times 1024 times 1024, as 3.00 MB/s.
    QTest::newRow("bytes") << int(Uploader::Uploading) << 512LL << 4096LL << 1000LL << int(Uploader::Progress::Transferring)
                           << "512.00 bytes/sec" << 0.125;
    QTest::newRow("kilobytes") << int(Uploader::Uploading) << 2048LL << 4096LL << 1000LL
                               << int(Uploader::Progress::Transferring) << "2.00 kB/s" << 0.5;
    QTest::newRow("megabytes") << int(Uploader::Uploading) << 3145728LL << 3145728LL << 1000LL
                               << int(Uploader::Progress::Transferring) << "3.00 MB/s" << 1.0;
    // No time has passed yet, so the rate must be given as zero without dividing by the elapsed
    // time.
    QTest::newRow("nothing sent yet") << int(Uploader::Uploading) << 0LL << 10LL << 0LL
                                      << int(Uploader::Progress::Transferring) << "0.00 bytes/sec" << 0.0;
    // Without a total there is no fraction to show, so it becomes -1 and the rate text is left
    // empty. The states outside Uploading give the same pair even when byte counts are passed in.
    QTest::newRow("no total") << int(Uploader::Uploading) << 0LL << 0LL << 1000LL << int(Uploader::Progress::Transferring)
                              << QString() << -1.0;
    QTest::newRow("starting") << int(Uploader::Starting) << 5LL << 10LL << 1000LL << int(Uploader::Progress::Preparing)
                              << QString() << -1.0;
    QTest::newRow("done") << int(Uploader::Done) << 5LL << 10LL << 1000LL << int(Uploader::Progress::Completed)
                          << QString() << -1.0;
    QTest::newRow("idle") << int(Uploader::Idle) << 0LL << 0LL << 0LL << int(Uploader::Progress::NotStarted) << QString()
                          << -1.0;
}

void TestShop::rateText()
{
    QFETCH(int, state);
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(qint64, elapsed);
    QFETCH(int, kind);
    QFETCH(QString, rate);
    QFETCH(double, fraction);
    const Uploader::Progress progress = Uploader::progressFor(Uploader::State(state), done, total, elapsed);
    QCOMPARE(progress.kind, kind);
    QCOMPARE(progress.rateText, rate);
    QCOMPARE(progress.fraction, fraction);
    QCOMPARE(progress.bytesPerSecond, 0ULL);
    QVERIFY(!progress.ignore);
    // A Progress made without arguments must look like the idle row, so that a view has something
    // valid to show before the first signal.
    const Uploader::Progress standard;
    QCOMPARE(standard.kind, int(Uploader::Progress::NotStarted));
    QCOMPARE(standard.fraction, -1.0);
}

// Sets up count upload slots for project P1. The nth request for a slot is answered with id Fn,
// the address /store/n and a signed header sn, and the matching PUT and PATCH succeed. A case
// makes one step fail by setting that single route again afterwards.
void TestShop::serveSlots(int count)
{
    QList<ShopPeer::Answer> answers;
    for (int i = 1; i <= count; ++i) {
        answers << ShopPeer::Answer{
            200, json({{"data", QVariantMap{{"id", QStringLiteral("F%1").arg(i)},
                                            {"url", peer.url(QStringLiteral("/store/%1").arg(i))},
                                            {"headers", QVariantMap{{"X-Signed", QStringLiteral("s%1").arg(i)}}}}}})};
        peer.setRoute(QStringLiteral("PUT /store/%1").arg(i), 200, "");
        peer.setRoute("PATCH " + kApi + QStringLiteral("projects/P1/files/F%1").arg(i), 200, "{}");
    }
    peer.setRoute("POST " + kApi + "projects/P1/files", answers);
}

// Lists the files item by item in cart order. With serveSlots() this means that the nth file goes
// to /store/n, which the cases rely on when they let one address fail.
QList<UploadInfo*> TestShop::uploadInfos(Uploader* uploader)
{
    QList<UploadInfo*> infos;
    for (CartItem* item : cart()->items()) {
        for (CartItemFile* file : item->cartFiles())
            infos << new UploadInfo(file, uploader);
    }
    return infos;
}

// The third of five files is refused by the storage. The first two keep their marks and ids, the
// third is not reported to the shop as uploaded, and no slot is even requested for the last two,
// so the slot count stays at three.
void TestShop::uploadStopsAtFirstFailure()
{
    CartItem* item = addItem("One", "P1", false, 5);
    serveSlots(5);
    peer.setRoute(QStringLiteral("PUT /store/3"), 500, "");
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    QSignalSpy progress(&uploader, &Uploader::progressChanged);
    uploader.start(uploadInfos(&uploader));
    QVERIFY(uploader.isUploading());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The job's thread has ended once its completion ran.
    QTRY_VERIFY(!uploader.isUploading());
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    const QList<CartItemFile*> files = item->cartFiles();
    QVERIFY(files.at(0)->itemUploaded() && files.at(1)->itemUploaded());
    QCOMPARE(files.at(1)->remoteFileId(), QStringLiteral("F2"));
    QVERIFY(!files.at(2)->itemUploaded() && !files.at(3)->itemUploaded());
    QCOMPARE(peer.count(QStringLiteral("PUT /store/4")), 0);
    QCOMPARE(peer.count(QStringLiteral("PUT /store/5")), 0);
    QCOMPARE(peer.count("POST " + kApi + "projects/P1/files"), 3);
    QCOMPARE(peer.count("PATCH " + kApi + "projects/P1/files/F2"), 1);
    QCOMPARE(peer.count("PATCH " + kApi + "projects/P1/files/F3"), 0);
}

// The body of the second file reaches the storage, but the shop does not accept the mark. The file
// then counts as not uploaded, and the run stops before the third.
void TestShop::failedMarkFailsTheFile()
{
    CartItem* item = addItem("One", "P1", false, 3);
    serveSlots(3);
    peer.setRoute("PATCH " + kApi + "projects/P1/files/F2", 500, "{}");
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    uploader.start(uploadInfos(&uploader));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The job's thread has ended once its completion ran.
    QTRY_VERIFY(!uploader.isUploading());
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(item->cartFiles().at(0)->itemUploaded());
    QVERIFY(!item->cartFiles().at(1)->itemUploaded());
    QCOMPARE(peer.count(QStringLiteral("PUT /store/3")), 0);
}

// Slot replies that must not lead to an upload: another scheme, plain HTTP to a foreign address or
// to a host given by name, a header value with a line break that would start a second header, and
// an empty address.
void TestShop::refusedUploadAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QVariantMap>("headers");
    QTest::newRow("local file") << "file:///tmp/shop-upload-target" << QVariantMap();
    QTest::newRow("plain http elsewhere") << "http://192.0.2.1/s" << QVariantMap();
    // The %1 is replaced by the peer's port. The address therefore leads to a listening server,
    // and a PUT that was sent by mistake would show up in its count.
    QTest::newRow("plain http by name") << "http://localhost:%1/store/1" << QVariantMap();
    QTest::newRow("header with line break") << "http://127.0.0.1:%1/store/1" << QVariantMap{{"X-A", "v\r\nX-B: w"}};
    QTest::newRow("no address") << QString() << QVariantMap();
}

void TestShop::refusedUploadAddresses()
{
    QFETCH(QString, url);
    QFETCH(QVariantMap, headers);
    // Clears what an earlier run may have left, so that the later check on this path speaks for
    // this run only.
    QFile::remove(QStringLiteral("/tmp/shop-upload-target"));
    // arg() is called only when there is a placeholder, since QString warns about an argument it
    // has no place for.
    const QString address = url.contains(QLatin1String("%1")) ? url.arg(peer.port()) : url;
    CartItem* item = addItem("One", "P1", false, 1);
    peer.setRoute("POST " + kApi + "projects/P1/files", 200,
                  json({{"data", QVariantMap{{"id", "F1"}, {"url", address}, {"headers", headers}}}}));
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    uploader.start(uploadInfos(&uploader));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The job's thread has ended once its completion ran.
    QTRY_VERIFY(!uploader.isUploading());
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(!item->cartFiles().at(0)->itemUploaded());
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/shop-upload-target")));
    QCOMPARE(peer.count(QStringLiteral("PUT /store/1")), 0);
    // The counterpart to the rows above: an HTTPS address is accepted, so the refusals do not come
    // from rejecting everything.
    QVERIFY(UploadInfo::isAllowedUploadUrl(QUrl(QStringLiteral("https://store.test/x"))));
}

// Sends a document and a thumbnail in one run and looks at what the storage received. The
// thumbnail's 300000 bytes must arrive complete, with an MD5 sum equal to the checksum the cart
// holds.
void TestShop::uploadedBodyMatchesTheFile()
{
    CartItem* item = addItem("One", "P1", false, 1);
    CartItemFile* thumbnail = makeFile(QStringLiteral("One.png"), 300000, true);
    thumbnail->setRemoteProjectId("P1");
    item->setCartFiles({item->cartFiles().at(0), thumbnail});
    serveSlots(1);
    peer.setRoute("POST " + kApi + "projects/P1/thumbnails", 200,
                  json({{"data", QVariantMap{{"id", "T"}, {"url", peer.url("/store/thumb")},
                                             {"headers", QVariantMap{{"X-Signed", "t"}, {"X-Other", "o"}}}}}}));
    peer.setRoute(QStringLiteral("PUT /store/thumb"), 200, "");
    peer.setRoute("PATCH " + kApi + "projects/P1/thumbnails", 200, "{}");
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    uploader.start(uploadInfos(&uploader));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The job's thread has ended once its completion ran.
    QTRY_VERIFY(!uploader.isUploading());
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    for (const ShopPeer::Request& request : peer.requests()) {
        // Only the PUT requests go to the storage. They carry the headers named in the slot reply
        // and not the shop's bearer token, which is meant for the shop API alone.
        if (request.method != "PUT")
            continue;
        QVERIFY(!request.hasHeader("Authorization"));
        QVERIFY(request.hasHeader("X-Signed"));
        if (request.path == QLatin1String("/store/thumb")) {
            QCOMPARE(request.header("X-Other"), QByteArray("o"));
            QCOMPARE(request.body.size(), 300000);
            QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(request.body, QCryptographicHash::Md5).toHex()),
                     thumbnail->checksum());
        }
    }
    QVERIFY(thumbnail->itemUploaded());
    QCOMPARE(thumbnail->remoteFileId(), QStringLiteral("T"));
    QCOMPARE(peer.count("PATCH " + kApi + "projects/P1/thumbnails"), 1);
}

// The first upload is held at the storage while a second start() is made. The running upload must
// go on: its progress stays at Transferring, finished comes once, and just one slot has been
// requested.
void TestShop::startWhileUploadingIsIgnored()
{
    addItem("One", "P1", false, 1);
    serveSlots(1);
    ShopPeer::Answer held{200, ""};
    held.hold = true;
    peer.setRoute(QStringLiteral("PUT /store/1"), {held});
    Uploader uploader;
    QSignalSpy finished(&uploader, &Uploader::finished);
    QSignalSpy progress(&uploader, &Uploader::progressChanged);
    const QList<UploadInfo*> infos = uploadInfos(&uploader);
    uploader.start(infos);
    QTRY_COMPARE(peer.heldCount(), 1);
    uploader.start({new UploadInfo(infos.first()->cartItemFile(), &uploader)});
    QTRY_VERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).value<Uploader::Progress>().kind, int(Uploader::Progress::Transferring));
    peer.release();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The job's thread has ended once its completion ran.
    QTRY_VERIFY(!uploader.isUploading());
    QCOMPARE(peer.count("POST " + kApi + "projects/P1/files"), 1);
}

// Uploads the same kind of item twice to a local HTTPS server whose certificate is issued by a
// test authority. The first run does not know the authority and must fail; the second adds it to
// the default configuration and must deliver the file.
void TestShop::httpsStorageIsVerified()
{
    QTemporaryDir folder;
    const QString dir = folder.path();
    QVERIFY(LocalHttpServer::makeTestCertificates(dir));
    LocalHttpServer storage;
    QVERIFY(storage.setTls(dir + "/srv.pem", dir + "/srv.key"));
    storage.setRoute(QStringLiteral("PUT /s"), {200, QByteArray()});
    QVERIFY(storage.startServing());

    auto upload = [&] {
        resetCart();
        CartItem* item = addItem("Secure", "P1", false, 1);
        peer.setRoute("POST " + kApi + "projects/P1/files", 200,
                      json({{"data", QVariantMap{{"id", "F1"},
                                                 {"url", storage.url(QStringLiteral("/s"))},
                                                 {"headers", QVariantMap{{"X-Signed", "s"}}}}}}));
        peer.setRoute("PATCH " + kApi + "projects/P1/files/F1", 200, "{}");
        Uploader uploader;
        QSignalSpy finished(&uploader, &Uploader::finished);
        uploader.start(uploadInfos(&uploader));
        // The waiting macros contain a plain return when they fail, which does not fit a lambda
        // that returns a pair. The inner lambda takes that return, and the outer one goes on to
        // build its result.
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
            QTRY_VERIFY(!uploader.isUploading());
        }();
        // value() gives a default instead of reading past the end, so an upload that never
        // finished counts as false.
        return std::make_pair(finished.value(0).value(0).toBool(), item->cartFiles().at(0)->checksum());
    };

    // Without the test's CA the storage is not trusted.
    QCOMPARE(upload().first, false);

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QSslConfiguration before = configuration;
    configuration.addCaCertificates(QSslCertificate::fromPath(dir + "/ca.pem"));
    QSslConfiguration::setDefaultConfiguration(configuration);
    const auto [sent, checksum] = upload();
    // The default configuration applies to the whole process, so it is put back before the checks,
    // which may return early.
    QSslConfiguration::setDefaultConfiguration(before);
    QVERIFY(sent);
    QTRY_VERIFY_WITH_TIMEOUT(!storage.requestLog().isEmpty(), 10000);
    const LocalHttpServer::Request received = storage.requestLog().last();
    QCOMPARE(received.method, QByteArray("PUT"));
    QCOMPARE(received.body.size(), 1000);
    // Matching size and checksum show that the file survived the encrypted transfer unchanged.
    QCOMPARE(QString::fromLatin1(QCryptographicHash::hash(received.body, QCryptographicHash::Md5).toHex()), checksum);
    QVERIFY(!received.hasHeader("Authorization"));
}

// The application object has to exist first, because the waits in the cases depend on its event
// handling. The exit code is the result of qExec(), which is zero only when no case failed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestShop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shop.moc"
