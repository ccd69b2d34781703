/*
 * Runs the HTTP helper and the photo service clients against servers inside the test process, and
 * checks both what the clients return and what they sent. For each test, init starts a fresh
 * server, points the clients' base addresses at it and stores known credentials. The test then
 * sets routes, calls a client and reads the server's request log. Afterwards cleanup searches the
 * captured log for those credentials and resets the shared state. UserDefault, LinkCache and the
 * clients' settings belong to the whole process, so tests depend on that pair of steps to stay
 * apart.
 */
#include <QtTest>

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QUrlQuery>

#include <memory>
#include <vector>

#include "app/ApplicationDefault.h"
#include "app/AsyncQueueManager.h"
#include "app/AsyncWatcher.h"
#include "app/UserDefault.h"
#include "model/project/Project.h"
#include "platform/DeploymentSettings.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/Facebook.h"
#include "sources/FacebookAlbumsPayload.h"
#include "sources/Flickr.h"
#include "sources/FlickrAlbumsPayload.h"
#include "sources/FlickrLogin.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/Instagram.h"
#include "sources/InstagramAlbumsPayload.h"
#include "sources/LinkCache.h"
#include "sources/Network.h"

#include "LocalHttpServer.h"
#include "QueueBlock.h"
#include "TestSupport.h"

// The blocking HTTP helper and the Facebook and Flickr clients against fake services on
// 127.0.0.1: paging, rejected logins, failures and malformed answers, request signing, the
// background album lists, and that no credential reaches the log.
namespace {

// The text is distinctive enough that a hit in the log cannot be chance. Some failure rows repeat
// it inside the answer's body, so a client that logs a raw answer is caught by cleanup as well.
const QString kToken = QStringLiteral("SECRET-TOKEN-4711");

// The lock is needed because background jobs can log from other threads while a test reads. filter
// looks for a substring, so a token in the middle of a long line is found; an empty text would
// match whatever has been logged.
bool logMentions(const QString& text)
{
    QMutexLocker locker(&sLogMutex);
    return !sLog.filter(text).isEmpty();
}

QByteArray json(const QString& text)
{
    return text.toUtf8();
}

// Keeps each delivered payload in a list, so a test can tell one answer from none or from two. The
// jobs are given these slots as SLOT() strings, which are resolved at run time: renaming a slot or
// changing its parameter type still compiles but breaks the delivery.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<FacebookAlbumsPayload> facebook;
    QList<FlickrAlbumsPayload> flickr;
    QList<InstagramAlbumsPayload> instagram;

public Q_SLOTS:
    void onFacebookAlbumsLoaded(FacebookAlbumsPayload payload) { facebook.append(payload); }
    void onFlickrAlbumsLoaded(FlickrAlbumsPayload payload) { flickr.append(payload); }
    void onInstagramAlbumsLoaded(InstagramAlbumsPayload payload) { instagram.append(payload); }
};

} // namespace

// QtTest calls initTestCase once, then wraps init and cleanup around each test and, for a test
// with a _data function, around each of its rows. The _data function itself runs before init.
class TestServices : public QObject
{
    Q_OBJECT

private:
    // Set by init and null again after cleanup, so base() and serve() work only inside a running
    // test. A _data function cannot use them, which is why rows that need an address hold a
    // pattern or a marker instead.
    LocalHttpServer* mServer = nullptr;
    // Each folder gets its own CA with a server certificate and key. The CA in this one is added
    // to the client's configuration; the one in mStranger is not, so a server using that folder
    // must be refused.
    QTemporaryDir mTrusted;
    QTemporaryDir mStranger;
    bool mCertificates = false;

    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(mServer->port()); }

    // Routes are keyed by the path alone, so a request with a query still finds them. Serving the
    // same path again replaces the answer, which the picker tests use to move a session on to its
    // next state.
    void serve(const QString& path, int status, const QByteArray& body)
    {
        mServer->setRoute(path, LocalHttpServer::Route{status, body});
    }

    // Fills all five fields, so that flickrFailures can tell a login that was wiped whole from one
    // that merely lost its token.
    static void setFlickrLogin()
    {
        FlickrLogin login;
        login.token = kToken;
        login.tokenSecret = QStringLiteral("token-secret");
        login.userNsid = QStringLiteral("12345@N00");
        login.userName = QStringLiteral("user");
        login.fullName = QStringLiteral("Full Name");
        UserDefault::instance()->_setFlickrToken(login, true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        qInstallMessageHandler(captureMessage);
        // Has to come before init stores the first tokens, so that they go to memory and not to
        // the credential store of whoever runs the tests.
        UserDefault::instance()->setCredentialStore(std::make_unique<MemoryCredentialStore>());
        // Two certificate sets; the client trusts only the first one's CA.
        mCertificates = LocalHttpServer::makeTestCertificates(mTrusted.path())
                        && LocalHttpServer::makeTestCertificates(mStranger.path());
        // A failed check in initTestCase keeps QtTest from running the test functions, so none of
        // them has to cope with missing certificates.
        QVERIFY(mCertificates);
        // The CA is added to the ones already known instead of replacing them. The default
        // configuration applies to connections set up later, so this must be done before a client
        // opens its first one.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificates(QSslCertificate::fromPath(mTrusted.filePath(QStringLiteral("ca.pem"))));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    void tlsPeers_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("certificate of the trusted CA") << true;
        QTest::newRow("certificate of another CA") << false;
    }

    // Both rows serve the same answer with a valid key pair; they differ in the CA that signed the
    // certificate. The raw helper must report the failed handshake with an empty body, and the
    // Facebook client on top of it must turn the same failure into NetworkProblem with no albums.
    void tlsPeers()
    {
        QFETCH(bool, trusted);
        const QTemporaryDir& folder = trusted ? mTrusted : mStranger;
        LocalHttpServer secure;
        QVERIFY(secure.setTls(folder.filePath(QStringLiteral("srv.pem")), folder.filePath(QStringLiteral("srv.key"))));
        QVERIFY(secure.startServing());
        secure.setRoute(QStringLiteral("/v4.0/me/albums"), LocalHttpServer::Route{200, "{\"data\":[{\"id\":\"a\",\"count\":1}]}"});
        QVERIFY(secure.url(QString()).startsWith(QStringLiteral("https://")));

        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        const QByteArray body = Network::syncGet(QUrl(secure.url(QStringLiteral("/v4.0/me/albums"))), &error);
        QCOMPARE(error, trusted ? QNetworkReply::NoError : QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(body.isEmpty(), !trusted);

        // Replaces the plain base address from init for the rest of this test; cleanup resets it,
        // as the secure server dies with this function.
        Facebook::setRequestBase(secure.url(QString()));
        QList<AlbumKey> albums;
        QCOMPARE(Facebook::albums(QString(), &albums), trusted ? Facebook::NoError : Facebook::NetworkProblem);
        QCOMPARE(albums.size(), trusted ? 1 : 0);
    }

    void init()
    {
        mServer = new LocalHttpServer;
        QVERIFY(mServer->startServing());
        Facebook::setRequestBase(base());
        Flickr::setWebBase(base());
        Flickr::setApiBase(base());
        Instagram::setRequestBase(base());
        GooglePhotosPickerManager::setPickerBase(base());
        GooglePhotosPickerManager::setTokenBase(base());
        UserDefault::instance()->_setFacebookToken(kToken, true);
        UserDefault::instance()->_setInstagramToken(kToken, true);
        // An hour of validity keeps the picker from refreshing the token by itself.
        // pickerTokenRefresh stores an expiry of -1 to get the opposite.
        UserDefault::setGoogleAuthToken(kToken, QStringLiteral("refresh-me"), QDateTime::currentSecsSinceEpoch() + 3600, true);
        // The session is kept in UserDefault and would otherwise carry over from an earlier picker
        // test.
        UserDefault::setGooglePhotosPickerSession(QJsonObject());
        setFlickrLogin();
        // A request that hangs fails within five seconds, well inside the 20 seconds the job tests
        // wait.
        Network::setDefaultTransferTimeout(5000);
        // Cleared as the last step, so that messages logged during the setup are not counted
        // against the test.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }

    void cleanup()
    {
        // No test leaves a credential in what was logged.
        QVERIFY(!logMentions(kToken));
        // The Flickr token secret and the Google refresh token differ from the shared token, so
        // each needs a search of its own.
        QVERIFY(!logMentions(QStringLiteral("token-secret")));
        QVERIFY(!logMentions(QStringLiteral("refresh-me")));
        delete mServer;
        mServer = nullptr;
        Facebook::setRequestBase(QString());
        Flickr::setWebBase(QString());
        Flickr::setApiBase(QString());
        Instagram::setRequestBase(QString());
        GooglePhotosPickerManager::setPickerBase(QString());
        GooglePhotosPickerManager::setTokenBase(QString());
        GooglePhotosPickerManager::setMediaHosts({});
        // The picker manager is a singleton and outlives the test. With its timer still running it
        // would go on polling during the next test and add requests to that test's log.
        GooglePhotosPickerManager::instance()->stopPolling();
        Network::setDefaultTransferTimeout(60000);
        // Albums cached by one test would be found by the next, which would upset checks such as
        // the one that nothing is cached for Flickr after a failed answer.
        LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupFacebook);
        LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupFlickr);
    }

    void everyVerb_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST") << QByteArray("POST");
        QTest::newRow("PUT") << QByteArray("PUT");
        QTest::newRow("PATCH") << QByteArray("PATCH");
        QTest::newRow("DELETE") << QByteArray("DELETE");
    }

    // Sends the same request through each verb's helper and compares what the server received:
    // method, path, query, header and body. Exactly one logged request also shows that the helper
    // neither repeats a call nor sends a second one.
    void everyVerb()
    {
        QFETCH(QByteArray, verb);
        serve(QStringLiteral("/thing"), 200, "answer body");
        QNetworkRequest request(QUrl(base() + QStringLiteral("/thing?x=1")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        request.setRawHeader("Authorization", "Bearer abc");
        const QByteArray sent = "{\"a\":1}";
        // Starts as an error, so that NoError afterwards proves the helper wrote the result.
        // failuresKeepTheBody starts from NoError for the opposite reason.
        QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
        QString text;
        QByteArray body;
        if (verb == "GET")
            body = Network::syncGet(request, &error, &text);
        else if (verb == "POST")
            body = Network::syncPost(request, sent, &error, &text);
        else if (verb == "PUT")
            body = Network::syncPut(request, sent, &error, &text);
        else if (verb == "PATCH")
            body = Network::syncPatch(request, sent, &error, &text);
        else
            body = Network::syncDelete(request, &error, &text);
        QCOMPARE(error, QNetworkReply::NoError);
        QCOMPARE(body, QByteArray("answer body"));
        QVERIFY(!text.isEmpty()); // the default text, which is no failure

        const QList<LocalHttpServer::Request> log = mServer->requestLog();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.first().method, verb);
        QCOMPARE(log.first().path, QStringLiteral("/thing"));
        QCOMPARE(log.first().query, QStringLiteral("x=1"));
        // The request was given the header with a capital letter; the server's log is looked up in
        // lower case, as header names do not depend on case.
        QCOMPARE(log.first().headers.value("authorization"), QByteArray("Bearer abc"));
        // The GET and DELETE helpers take no body, so the server must have seen an empty one for
        // them.
        const bool hasBody = verb == "POST" || verb == "PUT" || verb == "PATCH";
        QCOMPARE(log.first().body, hasBody ? sent : QByteArray());
    }

    // The services explain a refusal in the body of the error answer, for example with code 190
    // for a rejected token. The clients can act on that only if the helper returns the body along
    // with the error.
    void failuresKeepTheBody()
    {
        serve(QStringLiteral("/bad"), 400, "{\"error\":\"nope\"}");
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        const QByteArray body = Network::syncPost(QNetworkRequest(QUrl(base() + QStringLiteral("/bad"))), "x", &error);
        QVERIFY(error != QNetworkReply::NoError);
        QCOMPARE(body, QByteArray("{\"error\":\"nope\"}"));
        // Without out-pointers the call works the same.
        QCOMPARE(Network::syncGet(QUrl(base() + QStringLiteral("/bad"))), QByteArray("{\"error\":\"nope\"}"));

        // This route leaves the request without an answer, so the timeout of 300 milliseconds
        // decides. Qt ends such a transfer by aborting it, hence OperationCanceledError and not
        // TimeoutError.
        mServer->setRoute(QStringLiteral("/silent"), LocalHttpServer::Route{200, {}, {}, false, true});
        Network::setDefaultTransferTimeout(300);
        error = QNetworkReply::NoError;
        Network::syncDelete(QNetworkRequest(QUrl(base() + QStringLiteral("/silent"))), &error);
        QCOMPARE(error, QNetworkReply::OperationCanceledError);
    }

    // Follows the next links over three pages and collects the albums in order. The pages hold
    // four albums, but the one with a count of 0 is left out, so three remain. The last page has a
    // paging object without a next link, and that ends the loop.
    void facebookAlbumsAcrossPages()
    {
        const QString page2 = base() + QStringLiteral("/v4.0/page2?access_token=") + kToken;
        const QString page3 = base() + QStringLiteral("/v4.0/page3?access_token=") + kToken;
        serve(QStringLiteral("/v4.0/me/albums"), 200, json(QString::fromUtf8(
            "{\"data\":[{\"id\":\"a1\",\"name\":\"One\",\"count\":3,\"cover_photo\":{\"id\":\"c1\"},\"picture\":{\"data\":{\"url\":\"https://img/c1.jpg\"}}}, {\"id\":\"empty\",\"name\":\"Nothing\",\"count\":0}], \"paging\":{\"next\":\"%1\"}}").arg(page2)));
        serve(QStringLiteral("/v4.0/page2"), 200, json(QString::fromUtf8("{\"data\":[{\"id\":\"a2\",\"name\":\"Two\",\"count\":5}],\"paging\":{\"next\":\"%1\"}}").arg(page3)));
        serve(QStringLiteral("/v4.0/page3"), 200, json(QString::fromUtf8("{\"data\":[{\"id\":\"a3\",\"name\":\"Three\",\"count\":1}],\"paging\":{}}")));

        QList<AlbumKey> albums;
        QCOMPARE(Facebook::albums(QStringLiteral("me"), &albums), Facebook::NoError);
        QCOMPARE(albums.size(), 3);
        // The id becomes the key, count the last known size, the cover photo's id the service info
        // and the nested picture address the cover link.
        QCOMPARE(albums.at(0).key, QStringLiteral("a1"));
        QCOMPARE(albums.at(0).lastKnownSize, 3);
        QCOMPARE(albums.at(0).serviceInfo, QStringLiteral("c1"));
        QCOMPARE(albums.at(0).coverLink, QUrl(QStringLiteral("https://img/c1.jpg")));
        QCOMPARE(albums.at(0).type, AlbumDataTypes::Facebook);
        QCOMPARE(albums.at(2).lastUsedName, QStringLiteral("Three"));

        const LocalHttpServer::Request first = mServer->requestLog().first();
        QVERIFY(first.query.startsWith(QStringLiteral("access_token=") + kToken));
        // The commas in the field list may travel percent-encoded, so the value is compared after
        // full decoding.
        const QUrlQuery query(first.query);
        QCOMPARE(query.queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded),
                 QStringLiteral("count,id,name,cover_photo,picture"));
        QCOMPARE(query.queryItemValue(QStringLiteral("limit")), QStringLiteral("100"));
    }

    // The other server gets its port only when the test body starts it, so the row holds a pattern
    // for it. The empty entry marks the loop, whose address is likewise known only in the test.
    void facebookPagesThatLeadAway_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("another server") << QStringLiteral("http://127.0.0.1:%1/v4.0/stolen?access_token=x");
        QTest::newRow("a loop back") << QString();
    }

    // A next link is followed only on the configured server, and not without end. In both rows the
    // call still succeeds and returns the albums read so far, instead of failing as a whole.
    void facebookPagesThatLeadAway()
    {
        QFETCH(QString, next);
        LocalHttpServer elsewhere;
        QVERIFY(elsewhere.startServing());
        const QString self = base() + QStringLiteral("/v4.0/me/albums?again=1");
        // The foreign address has the same host as the real one and differs in the port alone, so
        // a comparison of host names would not be enough to keep the token from it.
        const QString target = next.isEmpty() ? self : next.arg(elsewhere.port());
        serve(QStringLiteral("/v4.0/me/albums"), 200,
              json(QString::fromUtf8("{\"data\":[{\"id\":\"a1\",\"count\":2}],\"paging\":{\"next\":\"%1\"}}").arg(target)));
        QList<AlbumKey> albums;
        QCOMPARE(Facebook::albums(QString(), &albums), Facebook::NoError);
        QVERIFY(!albums.isEmpty());
        QVERIFY(elsewhere.requests().isEmpty());
        // In the loop row, the first request leads to the address with again=1. The route ignores
        // the query and names that same address once more, so a third request would mean the
        // repetition went unnoticed.
        QVERIFY(mServer->requests().size() <= 2);
    }

    // The result column holds the client's error value as a number: 0 for no error, 1 for a lost
    // login, 2 for an answer that cannot be used. Code 190 costs the token whatever the HTTP
    // status is, while another error code under status 200 yields an empty list without an error.
    void facebookFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("tokenKept");
        QTest::newRow("rejected token in an error") << 400 << QByteArray("{\"error\":{\"code\":190,\"message\":\"expired\"}}") << 1 << false;
        QTest::newRow("rejected token in a success") << 200 << QByteArray("{\"error_code\":190}") << 1 << false;
        QTest::newRow("other graph error in a success") << 200 << QByteArray("{\"error\":{\"code\":4}}") << 0 << true;
        QTest::newRow("server error without JSON") << 500 << QByteArray("<html>oops access_token=SECRET-TOKEN-4711</html>") << 2 << true;
        QTest::newRow("success without JSON") << 200 << QByteArray("not json access_token=SECRET-TOKEN-4711") << 2 << true;
        QTest::newRow("empty success") << 200 << QByteArray() << 2 << true;
    }

    // Feeds one answer to both the album call and the photo call, which must judge it alike and
    // leave their lists empty.
    void facebookFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(bool, tokenKept);
        serve(QStringLiteral("/v4.0/me/albums"), status, body);
        serve(QStringLiteral("/v4.0/a1/photos"), status, body);
        QSignalSpy changes(UserDefault::instance(), &UserDefault::facebookTokenChanged);
        QList<AlbumKey> albums;
        QCOMPARE(int(Facebook::albums(QString(), &albums)), result);
        // The album call may just have dropped the token. Without storing it again, the photo call
        // would stop at the missing login and never see the answer under test.
        UserDefault::instance()->_setFacebookToken(kToken, true);
        QList<LinkInformation> links;
        QString next = QStringLiteral("unchanged");
        QCOMPARE(int(Facebook::links(QStringLiteral("a1"), &next, &links, QString())), result);
        // The next page is left as it was when the call fails, so a caller keeps its position and
        // can ask for the same page again.
        if (result != 0)
            QCOMPARE(next, QStringLiteral("unchanged"));
        QCOMPARE(UserDefault::instance()->_facebookToken().isEmpty(), !tokenKept);
        // No change signal has arrived by the time both calls have returned, even in the rows
        // where the token was dropped.
        QCOMPARE(changes.count(), 0);
        QVERIFY(albums.isEmpty() && links.isEmpty());
        QVERIFY(!Facebook::errorString(Facebook::FacebookError(result)).isEmpty() || result == 0);
    }

    // The missing token must be noticed before anything is sent, which the empty request list
    // shows for both calls.
    void facebookWithoutTokenAsksNothing()
    {
        UserDefault::instance()->_setFacebookToken(QString(), true);
        QList<AlbumKey> albums;
        QList<LinkInformation> links;
        QCOMPARE(Facebook::albums(QString(), &albums), Facebook::NotLoggedIn);
        QCOMPARE(Facebook::links(QStringLiteral("a1"), nullptr, &links, QString()), Facebook::NotLoggedIn);
        QVERIFY(mServer->requests().isEmpty());
        QCOMPARE(Facebook::errorString(Facebook::NotLoggedIn), QStringLiteral("You need to login to Facebook."));
    }

    // Reads one page of photos directly, then the same album through LinkCache, which pages on by
    // itself. The three photos of the first page differ in what they lack, to show each fallback.
    void facebookPhotos()
    {
        const QString next = base() + QStringLiteral("/v4.0/a1/photos2?access_token=") + kToken;
        serve(QStringLiteral("/v4.0/a1/photos"), 200, json(QString::fromUtf8(
            "{\"data\":[{\"id\":\"p1\",\"name\":\"Beach\",\"created_time\":\"2019-07-14T16:05:09+0000\",\"picture\":\"https://img/p1_s.jpg\", \"images\":[{\"source\":\"https://img/p1.jpg\",\"width\":2048.7,\"height\":1536}]}, {\"id\":\"p2\",\"picture\":\"https://img/dir/sun%20set.jpg?x=1\", \"images\":[{\"source\":\"https://img/dir/sun%20set.jpg?x=1\",\"width\":10,\"height\":20}]}, {\"id\":\"p3\",\"picture\":\"https://img/p3_s.jpg\",\"images\":[]}], \"paging\":{\"next\":\"%1\"}}").arg(next)));
        serve(QStringLiteral("/v4.0/a1/photos2"), 200, json(QString::fromUtf8("{\"data\":[{\"id\":\"p4\",\"name\":\"Last\",\"picture\":\"https://img/p4.jpg\",\"images\":[{\"source\":\"https://img/p4o.jpg\"}]}]}")));

        QList<LinkInformation> links;
        QString nextPage;
        QCOMPARE(Facebook::links(QStringLiteral("a1"), &nextPage, &links, QString()), Facebook::NoError);
        QCOMPARE(links.size(), 3);
        // The service's next link is handed out whole, token included, so whoever keeps it must
        // treat it like a credential.
        QCOMPARE(nextPage, next);
        QCOMPARE(links.at(0).highRes, QUrl(QStringLiteral("https://img/p1.jpg")));
        QCOMPARE(links.at(0).thumb, QUrl(QStringLiteral("https://img/p1_s.jpg")));
        // The service sent a width of 2048.7, so fractions are cut off and not rounded.
        QCOMPARE(links.at(0).size, QSize(2048, 1536));
        QCOMPARE(links.at(0).creationDate, QDateTime(QDate(2019, 7, 14), QTime(16, 5, 9), Qt::UTC));
        QCOMPARE(links.at(0).albumId, QStringLiteral("a1"));
        QVERIFY(links.at(0).id.isEmpty());
        // This photo has no name, so it takes the last part of its address, decoded and without
        // the query: sun%20set.jpg?x=1 becomes "sun set.jpg".
        QCOMPARE(links.at(1).name, QStringLiteral("sun set.jpg"));
        // An empty image list leaves the small picture as the only address. No dimensions are
        // known then, and the size stays at the (-1, -1) of a default QSize.
        QCOMPARE(links.at(2).highRes, QUrl(QStringLiteral("https://img/p3_s.jpg")));
        QCOMPARE(links.at(2).size, QSize(-1, -1));

        // The link cache fetches the next page with the stored token.
        const AlbumKey album = [] {
            AlbumKey key;
            key.key = QStringLiteral("a1");
            key.type = AlbumDataTypes::Facebook;
            return key;
        }();
        QList<LinkInformation> cached;
        QString token;
        LinkCache* cache = LinkCache::instance();
        // The first call fetches page one and puts the next link into token. The second call gets
        // the same token variable back, and that makes it continue instead of starting over.
        QVERIFY(cache->refreshLinkInformations({album}, AlbumDataTypes::FilterAll, AlbumDataTypes::NameAscending, {}, {},
                                               false, &token, &cached));
        QCOMPARE(cached.size(), 3);
        QCOMPARE(token, next);
        // Paged albums keep the service's order.
        QCOMPARE(cached.first().name, QStringLiteral("Beach"));
        cached.clear();
        QVERIFY(cache->refreshLinkInformations({album}, AlbumDataTypes::FilterAll, AlbumDataTypes::NameAscending, {}, {},
                                               false, &token, &cached));
        // The output list was cleared before the call, so all four links come from the cache:
        // three kept from the first page and one from the second. The token is empty now because
        // the second page names no successor.
        QCOMPARE(cached.size(), 4);
        QVERIFY(token.isEmpty());
    }

    void hmacVector()
    {
        // Key, text and digest are the second HMAC-SHA1 test case of RFC 2202. The 20-byte digest
        // gives 28 base64 characters, the last being padding.
        QCOMPARE(Flickr::hmacSha1("Jefe", "what do ya want for nothing?"), QStringLiteral("7/zfauXrL6LSdBbV8YTfnCWafHk="));
    }

    // The column "own" holds what a call adds to the five fixed OAuth parameters. The rows cover
    // both base addresses, as the two token calls go to the web base and the REST call to the API
    // base.
    void signedUrls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QString>("signature");
        // Signatures computed outside this code base with Python 3 for the consumer secret
        // "0f302ba7fce5c04c" and the fixed OAuth parameters below:
        //   enc = lambda s: urllib.parse.quote(s, safe="-._~")
        //   base = "GET&" + enc(endpoint) + "&" + enc("&".join(sorted(parameters)))
        //   base64.b64encode(hmac.new((secret + "&" + tokenSecret).encode(), base.encode(),
        //                             hashlib.sha1).digest())
        // with an empty token secret for the request token and "token-secret" otherwise.
        // Every row carries a "~", which stays as it is in the base string.
        QTest::newRow("request token")
            << int(Flickr::RequestToken) << "https://www.example.test/services/oauth/request_token"
            << QStringList{"oauth_callback=zarn%3A%2F%2Fflickr%2F~me%3Fdone%3D1"} << "+JcEzcU/5v7GiixnNaXsHeSZlBw=";
        QTest::newRow("access token")
            << int(Flickr::AccessToken) << "https://www.example.test/services/oauth/access_token"
            << QStringList{"oauth_token=72157~request", "oauth_verifier=5d1b~e8f"} << "YmVo+Tr4uNq+7Lz5tnQkSnm4ZFZ=";
        QTest::newRow("rest call")
            << int(Flickr::RestMethod) << "https://api.example.test/services/rest"
            << QStringList{"method=flickr.photosets.getList", "user_id=12345@N00", "extras=date_upload,url_o",
                           "text=sea~side"}
            << "9NJxrpUt6GBglDl7HCdkuBBJdlE=";
    }

    // Checks the generated parameters for their shape first, then signs a fixed set. Nonce and
    // timestamp differ from call to call, so a signature over the generated ones could not be
    // compared with a known value.
    void signedUrls()
    {
        QFETCH(int, type);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, own);
        QFETCH(QString, signature);
        const QStringList base = Flickr::baseArguments();
        QCOMPARE(base.size(), 5);
        static const QRegularExpression nonce(QStringLiteral("^oauth_nonce=[0-9a-f]{32}$"));
        // The nonce is expected as the second of the five entries, directly after the consumer
        // key: 32 hexadecimal digits in lower case.
        const bool nonceShaped = nonce.match(base.at(1)).hasMatch();
        QVERIFY(nonceShaped);

        QTemporaryDir folder;
        const QString ini = folder.filePath(QStringLiteral("deployment.ini"));
        QVERIFY(writeBytes(ini, "[photoServices]\nflickrAppId = 9a8b7c6d5e4f30211203f4e5d6c7b8a9\n"
                                "flickrAppSecret = 0f302ba7fce5c04c\n"));
        DeploymentSettings::setSourceFile(ini);
        // Runs on every way out of the test, including the early return of a failed check, so the
        // settings do not keep pointing at a file in a deleted folder.
        const auto restore = qScopeGuard([] { DeploymentSettings::setSourceFile(QString()); });
        Flickr::setWebBase(QStringLiteral("https://www.example.test"));
        Flickr::setApiBase(QStringLiteral("https://api.example.test"));

        const QStringList parameters = QStringList{QStringLiteral("oauth_consumer_key=9a8b7c6d5e4f30211203f4e5d6c7b8a9"),
                                                   QStringLiteral("oauth_nonce=4b1f0e9a7c3d2e8f6a5b4c3d2e1f0a9b"),
                                                   QStringLiteral("oauth_signature_method=HMAC-SHA1"),
                                                   QStringLiteral("oauth_timestamp=1500000000"),
                                                   QStringLiteral("oauth_version=1.0")}
                                       + own;
        const QString text = Flickr::createSignedUrl(parameters, Flickr::FlickrApiCallType(type)).toString(QUrl::FullyEncoded);
        QVERIFY(text.startsWith(endpoint + QLatin1Char('?')));
        const int signatureAt = int(text.indexOf(QStringLiteral("&oauth_signature=")));
        QVERIFY(signatureAt > 0);
        // The query carries the sorted parameters as given, not encoded again.
        QStringList sorted = parameters;
        // OAuth signs the parameters in sorted order. The request carries them in that order too,
        // so the part before the signature can be compared as one string.
        std::sort(sorted.begin(), sorted.end());
        // Takes what lies between the question mark and the signature. With an endpoint of 10
        // characters and the signature found at 30, that is 19 characters from position 11.
        QCOMPARE(text.mid(endpoint.size() + 1, signatureAt - endpoint.size() - 1), sorted.join(QLatin1Char('&')));
        // Section 1 and onward is everything after the first equals sign, so padding at the end of
        // the signature is kept even if it was sent as a plain "=".
        const QByteArray sent = text.mid(signatureAt).section(QLatin1Char('='), 1).toLatin1();
        // A bare plus sign in a query is commonly read as a space and would spoil the signature.
        // The request token row, whose signature starts with one, depends on this encoding.
        QVERIFY(!sent.contains('+') && !sent.contains('/'));
        QCOMPARE(QString::fromLatin1(QByteArray::fromPercentEncoding(sent)), signature);
    }

    // An empty page means page 1. The next page is the asked one plus one as long as it does not
    // exceed the page count: with three pages, 2 leads to 3, while 3 leaves the output untouched.
    void flickrPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("next");
        QTest::newRow("first page") << QString() << "page=1" << "2";
        QTest::newRow("middle page") << "2" << "page=2" << "3";
        QTest::newRow("last page") << "3" << "page=3" << "unchanged";
    }

    // The route gives the same answer for whichever page is asked, so the next page can only come
    // from the asked number and the page count of 3.
    void flickrPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, asked);
        QFETCH(QString, next);
        serve(QStringLiteral("/services/rest"), 200, json(QString::fromUtf8(
            "{\"stat\":\"ok\",\"photoset\":{\"pages\":3,\"photo\":[{\"id\":\"f1\",\"title\":\"Lake\",\"datetaken\":\"2018-05-06 07:08:09\", \"url_o\":\"https://live/f1_o.jpg\",\"url_s\":\"https://live/f1_s.jpg\",\"width_o\":\"4000\",\"height_o\":3000.9}]}}")));
        QList<LinkInformation> links;
        QString nextPage = QStringLiteral("unchanged");
        QCOMPARE(Flickr::instance()->links(QStringLiteral("set-1"), &nextPage, &links, page), Flickr::NoError);
        QCOMPARE(nextPage, next);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first().id, QStringLiteral("f1"));
        // Flickr's dimensions arrive here once as a string and once as a number with a fraction.
        // Both must be read, and 3000.9 is cut to 3000.
        QCOMPARE(links.first().size, QSize(4000, 3000));
        QCOMPARE(links.first().highRes, QUrl(QStringLiteral("https://live/f1_o.jpg")));
        QCOMPARE(links.first().creationDate.date(), QDate(2018, 5, 6));

        const QString query = mServer->requestLog().first().query;
        // The raw query is split without decoding, so each parameter has to appear in exactly this
        // form.
        const QStringList items = query.split(QLatin1Char('&'));
        QVERIFY(items.contains(asked));
        for (const QString& expected : {QStringLiteral("method=flickr.photosets.getPhotos"), QStringLiteral("photoset_id=set-1"),
                                        QStringLiteral("media=photos"), QStringLiteral("per_page=100"),
                                        QStringLiteral("format=json"), QStringLiteral("nojsoncallback=1"),
                                        QStringLiteral("oauth_token=") + kToken})
            QVERIFY2(items.contains(expected), qPrintable(expected));
    }

    // The second album reports its photo count as the string "0". It must be read as a number to
    // be recognised as empty and left out, just like the numeric 4 of the first.
    void flickrAlbums()
    {
        Flickr::setStaticPhotoDomain(QStringLiteral("static.test"));
        serve(QStringLiteral("/services/rest"), 200, json(QString::fromUtf8(
            "{\"stat\":\"ok\",\"photosets\":{\"photoset\":[ {\"id\":\"s1\",\"primary\":\"p9\",\"secret\":\"abc\",\"server\":\"65\",\"farm\":7,\"photos\":4,\"title\":{\"_content\":\"Trip\"}}, {\"id\":\"s2\",\"primary\":\"p8\",\"secret\":\"def\",\"server\":\"66\",\"farm\":7,\"photos\":\"0\",\"title\":{\"_content\":\"Empty\"}}]}}")));
        QList<AlbumKey> albums;
        QCOMPARE(Flickr::instance()->albums(&albums), Flickr::NoError);
        // The cover link is built during the call, so the domain can be reset before the link is
        // compared.
        Flickr::setStaticPhotoDomain(QString());
        QCOMPARE(albums.size(), 1);
        QCOMPARE(albums.first().key, QStringLiteral("s1"));
        QCOMPARE(albums.first().type, AlbumDataTypes::Flickr);
        QCOMPARE(albums.first().lastUsedName, QStringLiteral("Trip"));
        QCOMPARE(albums.first().serviceInfo, QStringLiteral("p9"));
        QCOMPARE(albums.first().lastKnownSize, 4);
        // The address is put together from the answer: farm 7 and the photo domain form the host,
        // followed by server 65, the primary photo p9 and its secret abc. The ending _t asks for
        // the thumbnail.
        QCOMPARE(albums.first().coverLink, QUrl(QStringLiteral("https://farm7.static.test/65/p9_abc_t.jpg")));
        QVERIFY(mServer->requestLog().first().query.contains(QStringLiteral("user_id=12345@N00")));
    }

    // A "fail" in an answer with status 200 costs the login. The same word under status 502 does
    // not, so the HTTP status has to be looked at before the body.
    void flickrFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("loginKept");
        QTest::newRow("stat fail") << 200 << QByteArray("{\"stat\":\"fail\",\"code\":98}") << 1 << false;
        QTest::newRow("no JSON") << 200 << QByteArray("oauth_token=SECRET-TOKEN-4711 garbage") << 2 << true;
        QTest::newRow("server error") << 502 << QByteArray("{\"stat\":\"fail\"}") << 2 << true;
    }

    void flickrFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(bool, loginKept);
        serve(QStringLiteral("/services/rest"), status, body);
        QSignalSpy changes(UserDefault::instance(), &UserDefault::flickrTokenChanged);
        QList<LinkInformation> links;
        // The caller may pass null when it has no use for the next page.
        QCOMPARE(int(Flickr::instance()->links(QStringLiteral("s1"), nullptr, &links, QString())), result);
        QVERIFY(links.isEmpty());
        const FlickrLogin login = UserDefault::instance()->_flickrToken();
        QCOMPARE(!login.token.isEmpty(), loginKept);
        // Secret and user data must go together with the token; a remnant would describe an
        // account that is no longer logged in.
        if (!loginKept)
            QVERIFY(login.tokenSecret.isEmpty() && login.userNsid.isEmpty() && login.userName.isEmpty()
                    && login.fullName.isEmpty());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(Flickr::errorString(Flickr::FlickrError(result)).isEmpty(), false);
    }

    // Runs the album lists as background jobs of a project and covers three endings: an answer, a
    // missing token and a cancellation in the queue. The receivers are filled through the event
    // loop, so the test has to wait with QTRY checks instead of comparing right after the call.
    void albumJobs()
    {
        auto project = std::make_unique<Project>();
        Receiver receiver;
        serve(QStringLiteral("/v4.0/me/albums"), 200, json(QString::fromUtf8("{\"data\":[{\"id\":\"a1\",\"count\":2}]}")));
        serve(QStringLiteral("/services/rest"), 200,
              json(QString::fromUtf8("{\"stat\":\"ok\",\"photosets\":{\"photoset\":[{\"id\":\"s1\",\"photos\":1}]}}")));

        Facebook::albumsAsync(project.get(), FacebookAlbumsPayload(&receiver, SLOT(onFacebookAlbumsLoaded(FacebookAlbumsPayload))));
        Flickr::albumsAsync(project.get(), FlickrAlbumsPayload(&receiver, SLOT(onFlickrAlbumsLoaded(FlickrAlbumsPayload))));
        // Nobody listens: it still runs.
        Facebook::albumsAsync(project.get(), FacebookAlbumsPayload());
        QTRY_VERIFY_WITH_TIMEOUT(receiver.facebook.size() == 1 && receiver.flickr.size() == 1, 20000);
        // An answer can arrive before its job has left the watcher, and the job without a receiver
        // gives no answer at all. Waiting for the empty list makes sure its request is in the log
        // before it is counted.
        QTRY_VERIFY_WITH_TIMEOUT(project->watcher()->runners().isEmpty(), 20000);
        QVERIFY(receiver.facebook.first().success());
        QCOMPARE(receiver.facebook.first().albums.size(), 1);
        QVERIFY(receiver.flickr.first().success());
        QCOMPARE(receiver.flickr.first().albums.size(), 1);
        QCOMPARE(mServer->requestCount(QStringLiteral("/v4.0/me/albums")) + 0, 0); // queries differ
        // The log keeps path and query apart, so requests are counted by path here. Two are
        // expected, one for the receiver's job and one for the job nobody listens to.
        int facebookRequests = 0;
        for (const LocalHttpServer::Request& request : mServer->requestLog())
            facebookRequests += request.path == QLatin1String("/v4.0/me/albums");
        QCOMPARE(facebookRequests, 2);

        // Without a token: one answer with the error and no albums.
        receiver.facebook.clear();
        UserDefault::instance()->_setFacebookToken(QString(), true);
        Facebook::albumsAsync(project.get(), FacebookAlbumsPayload(&receiver, SLOT(onFacebookAlbumsLoaded(FacebookAlbumsPayload))));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.facebook.size() == 1, 20000);
        // The value is the one for NotLoggedIn; the client's error number reaches the receiver
        // unchanged.
        QCOMPARE(receiver.facebook.first().error, 1);
        QVERIFY(receiver.facebook.first().albums.isEmpty());
        QVERIFY(!receiver.facebook.first().success());

        // Cancelled while queued: answered as handed in, without success. A receiver of its own, so
        // that only this job can be the one cancelled.
        QTRY_VERIFY_WITH_TIMEOUT(project->watcher()->runners().isEmpty(), 20000);
        // tryCancellingRunner finds the job by its receiver, and the job must still be queued for
        // the cancellation to take effect.
        Receiver waiting;
        {
            // Every page slot held, so the job waits in the queue.
            std::vector<std::unique_ptr<QueueBlock>> blocks;
            // One block per page thread is needed; a single free slot would let the job start
            // before it is cancelled. The blocks are released at the end of the scope, after the
            // cancellation, so later jobs can run again.
            for (int slot = 0; slot < AsyncQueueManager::instance()->pageThreadCount(); ++slot)
                blocks.push_back(std::make_unique<QueueBlock>(false));
            Flickr::albumsAsync(project.get(), FlickrAlbumsPayload(&waiting, SLOT(onFlickrAlbumsLoaded(FlickrAlbumsPayload))));
            QVERIFY(AsyncQueueManager::instance()->tryCancellingRunner(&waiting));
        }
        QTRY_VERIFY_WITH_TIMEOUT(waiting.flickr.size() == 1, 20000);
        QVERIFY(!waiting.flickr.first().success());
        QVERIFY(waiting.flickr.first().albums.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(project->watcher()->runners().isEmpty(), 20000);
    }

    // An Instagram account counts as one album, built from the profile, and its media are read
    // page by page. The final call checks a next link that leads to another host.
    void instagramProfileAndMedia()
    {
        serve(QStringLiteral("/me"), 200, "{\"id\":\"u1\",\"username\":\"someone\",\"media_count\":57}");
        QList<AlbumKey> albums;
        QCOMPARE(Instagram::instance()->albums(&albums), Instagram::NoError);
        QCOMPARE(albums.size(), 1);
        QCOMPARE(albums.first().key, QStringLiteral("u1"));
        QCOMPARE(albums.first().type, AlbumDataTypes::Instagram);
        // The service reported 57 media, but the size of a fresh album is set to 1 and not to that
        // count.
        QCOMPARE(albums.first().lastKnownSize, 1);
        QCOMPARE(albums.first().lastUsedName, QStringLiteral("someone"));
        QCOMPARE(albums.first().coverLink, QUrl(QStringLiteral("qrc:/images/instagram.png")));
        QVERIFY(mServer->requestLog().first().query.startsWith(QStringLiteral("access_token=") + kToken));

        const QString next = base() + QStringLiteral("/me/media2?access_token=") + kToken;
        serve(QStringLiteral("/me/media"), 200, json(QStringLiteral(
            "{\"data\":[{\"id\":\"1\",\"caption\":\"Dog\",\"media_type\":\"IMAGE\",\"media_url\":\"https://cdn/dog.jpg\"},"
            "{\"id\":\"2\",\"media_type\":\"VIDEO\",\"media_url\":\"https://cdn/clip.mp4\"},"
            "{\"id\":\"3\",\"media_type\":\"video\",\"media_url\":\"https://cdn/odd%20one.jpg\"},"
            "{\"id\":\"4\",\"media_url\":\"https://cdn/cat.jpg\",\"timestamp\":\"2020-02-03T04:05:06+0000\"}],"
            "\"paging\":{\"next\":\"%1\"}}").arg(next)));
        QList<LinkInformation> links;
        QString nextPage;
        QCOMPARE(Instagram::instance()->links(QStringLiteral("u1"), &nextPage, &links, QString()), Instagram::NoError);
        QCOMPARE(nextPage, next);
        QStringList names;
        for (const LinkInformation& link : std::as_const(links))
            names.append(link.name);
        // The item of type VIDEO is dropped. The comparison is case-sensitive, so the one marked
        // "video" stays, as does the one with no type. Items without a caption are named after the
        // decoded file name in their address.
        QCOMPARE(names, (QStringList{"Dog", "odd one.jpg", "cat.jpg"}));
        // The answer holds a single address per item, so it serves as thumbnail and as full
        // picture, and no size is known.
        QCOMPARE(links.first().thumb, links.first().highRes);
        QCOMPARE(links.first().size, QSize(-1, -1));
        QCOMPARE(links.last().albumId, QStringLiteral("u1"));
        QCOMPARE(links.last().creationDate, QDateTime(QDate(2020, 2, 3), QTime(4, 5, 6), Qt::UTC));
        const QUrlQuery query(mServer->requestLog().last().query);
        QCOMPARE(query.queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded), QStringLiteral("id,caption,media_type,media_url"));

        // A next page elsewhere is not asked for with the token.
        links.clear();
        // A foreign link handed in as the page is an error here. In Facebook::albums a foreign
        // link met while paging ends the list without one, because albums have been read by then.
        QCOMPARE(Instagram::instance()->links(QStringLiteral("u1"), nullptr, &links, QStringLiteral("http://127.0.0.2:1/x")),
                 Instagram::NetworkProblem);
        QVERIFY(links.isEmpty());
    }

    // Code 190 means a lost login under either status. An error with another code is reported as a
    // failure but keeps the token.
    void instagramFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("tokenKept");
        QTest::newRow("rejected in an error") << 400 << QByteArray("{\"error\":{\"code\":190}}") << 1 << false;
        QTest::newRow("rejected in a success") << 200 << QByteArray("{\"error_code\":190}") << 1 << false;
        QTest::newRow("other failure") << 400 << QByteArray("{\"error\":{\"code\":10}}") << 2 << true;
        QTest::newRow("no JSON") << 200 << QByteArray("<html>") << 2 << true;
    }

    void instagramFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, result);
        QFETCH(bool, tokenKept);
        serve(QStringLiteral("/me/media"), status, body);
        QSignalSpy changes(UserDefault::instance(), &UserDefault::instagramTokenChanged);
        QList<LinkInformation> links;
        QString next = QStringLiteral("unchanged");
        QCOMPARE(int(Instagram::instance()->links(QStringLiteral("u1"), &next, &links, QString())), result);
        // None of the rows succeeds, so the output for the next page must stay untouched in all of
        // them.
        QCOMPARE(next, QStringLiteral("unchanged"));
        QCOMPARE(UserDefault::instance()->_instagramToken().isEmpty(), !tokenKept);
        QCOMPARE(changes.count(), 0);
        QVERIFY(!Instagram::errorString(Instagram::InstagramError(result)).isEmpty());

        UserDefault::instance()->_setInstagramToken(QString(), true);
        // The photo call above has already sent a request, so the count is taken here and compared
        // after the album call to show that it adds none.
        const int asked = int(mServer->requests().size());
        QList<AlbumKey> albums;
        QCOMPARE(Instagram::instance()->albums(&albums), Instagram::NotLoggedIn);
        QCOMPARE(int(mServer->requests().size()), asked);

        AlbumKey album;
        album.key = QStringLiteral("u1");
        album.type = AlbumDataTypes::Instagram;
        // LinkCache has its own result numbers: in these tests 1 stands for a refreshed album, 4
        // for Instagram without a login, 5 for a failed Flickr answer and 6 for Google Photos
        // without tokens.
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString()), 4);
    }

    void instagramAlbumJob()
    {
        // The profile carries only an id. Name and media count may be missing, and the job must
        // still deliver the one album as a success.
        serve(QStringLiteral("/me"), 200, "{\"id\":\"u1\"}");
        auto project = std::make_unique<Project>();
        Receiver receiver;
        Instagram::albumsAsync(project.get(), InstagramAlbumsPayload(&receiver, SLOT(onInstagramAlbumsLoaded(InstagramAlbumsPayload))));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.instagram.size() == 1, 20000);
        QVERIFY(receiver.instagram.first().success());
        QCOMPARE(receiver.instagram.first().albums.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(project->watcher()->runners().isEmpty(), 20000);
    }

    // A token with 30 seconds left already counts as expired, so that it does not run out during a
    // request; one with an hour left does not. Without a token there is nothing that could expire,
    // and the answer is false.
    void pickerTokenExpiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("inSeconds");
        QTest::addColumn<bool>("expired");
        QTest::newRow("never stored expiry") << "t" << qint64(-1) << true;
        QTest::newRow("no token") << "" << qint64(-1) << false;
        QTest::newRow("an hour left") << "t" << qint64(3600) << false;
        QTest::newRow("half a minute left") << "t" << qint64(30) << true;
    }

    void pickerTokenExpiry()
    {
        QFETCH(QString, token);
        QFETCH(qint64, inSeconds);
        QFETCH(bool, expired);
        // Negative values are stored as they are, standing for an expiry that was never set.
        // Others are offsets from now: 30 becomes the current time plus 30 seconds.
        const qint64 expiresAt = inSeconds < 0 ? inSeconds : QDateTime::currentSecsSinceEpoch() + inSeconds;
        UserDefault::setGoogleAuthToken(token, QStringLiteral("refresh-me"), expiresAt, true);
        QCOMPARE(GooglePhotosPickerManager::instance()->isAccessTokenExpired(), expired);
    }

    // An answer without a token empties the access token but keeps the refresh token, so a later
    // attempt is possible. A refusal replaces the refresh token with the word "invalid" and is the
    // one case that emits authenticatedChanged.
    void pickerTokenRefresh_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<int>("changed");
        QTest::newRow("new token") << 200 << QByteArray("{\"access_token\":\"fresh\",\"expires_in\":3600}") << "fresh" << "refresh-me" << 0;
        QTest::newRow("answer without token") << 200 << QByteArray("{\"expires_in\":3600}") << "" << "refresh-me" << 0;
        QTest::newRow("refused") << 400 << QByteArray("{\"error\":\"invalid_grant\"}") << "" << "invalid" << 1;
    }

    void pickerTokenRefresh()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, token);
        QFETCH(QString, refresh);
        QFETCH(int, changed);
        serve(QStringLiteral("/oauth2/v4/token"), status, body);
        GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
        // The expiry of -1 makes the stored token count as expired, which forces
        // ensureAuthenticated to ask the token service.
        UserDefault::setGoogleAuthToken(kToken, QStringLiteral("refresh-me"), -1, true);
        QSignalSpy authenticated(picker, &GooglePhotosPickerManager::authenticatedChanged);
        QSignalSpy notAuthenticated(picker, &GooglePhotosPickerManager::notAuthenticated);
        QCOMPARE(picker->ensureAuthenticated(), !token.isEmpty());
        QCOMPARE(picker->accessToken(), token);
        QCOMPARE(picker->refreshToken(), refresh);
        QCOMPARE(authenticated.count(), changed);
        // Each failed refresh must announce itself exactly once, whether the service refused or
        // answered without a token.
        QCOMPARE(notAuthenticated.count(), token.isEmpty() ? 1 : 0);
        if (!token.isEmpty())
            QVERIFY(!picker->isAccessTokenExpired());

        const LocalHttpServer::Request request = mServer->requestLog().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QStringList names;
        // Only the names are collected, the part of each field before the equals sign. The values
        // of the client id and secret depend on the deployment settings and are not compared.
        for (const QByteArray& field : request.body.split('&'))
            names.append(QString::fromLatin1(field.left(field.indexOf('='))));
        QCOMPARE(names, (QStringList{"client_id", "client_secret", "grant_type", "redirect_uri", "refresh_token"}));
        QVERIFY(request.body.contains("grant_type=refresh_token"));
        QVERIFY(request.body.contains("redirect_uri=http%3A%2F%2F127.0.0.1%3A8080"));
    }

    // Takes a session from its creation through polling to the finished choice, then replaces it
    // with a new one. The manager works asynchronously, so each step waits for its signal before
    // the next route is set.
    void pickerSessionLifecycle()
    {
        GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
        // The remaining time comes as text with a fraction and a trailing "s". It has to be read
        // as a positive number, since a time of zero ends the session, as pickerSessionAnswers
        // shows.
        const QByteArray waiting = "{\"id\":\"s1\",\"pickerUri\":\"https://pick/s1\",\"pollingConfig\":{\"timeoutIn\":\"1799.5s\"}}";
        serve(QStringLiteral("/v1/sessions"), 200, waiting);
        serve(QStringLiteral("/v1/sessions/s1"), 200, waiting);
        QSignalSpy announced(picker, &GooglePhotosPickerManager::pickerUriAvailable);
        QSignalSpy ready(picker, &GooglePhotosPickerManager::mediaItemsReady);
        picker->ensureSession();
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.first().first().toUrl(), QUrl(QStringLiteral("https://pick/s1")));
        QCOMPARE(picker->sessionId(), QStringLiteral("s1"));
        QVERIFY(picker->pollTimer()->isActive());
        QCOMPARE(picker->pollTimer()->interval(), 5000);
        QVERIFY(!picker->pollTimer()->isSingleShot());

        // Fires the timer's signal through the meta-object system, so three polls take no time
        // instead of 15 seconds at the interval of 5000 milliseconds.
        for (int poll = 0; poll < 3; ++poll)
            QVERIFY(QMetaObject::invokeMethod(picker->pollTimer(), "timeout"));
        QTRY_COMPARE(mServer->requestCount(QStringLiteral("/v1/sessions/s1")), 3);
        // Gives a signal from the last poll time to arrive. The polls repeat the same picker
        // address, and it must be announced once per session only; otherwise the user would be
        // sent to the picker again and again.
        QTest::qWait(50);
        QCOMPARE(announced.count(), 1);
        const LocalHttpServer::Request poll = mServer->requestLog().last();
        QCOMPARE(poll.method, QByteArray("GET"));
        QCOMPARE(poll.headers.value("authorization"), "Bearer " + kToken.toUtf8());

        serve(QStringLiteral("/v1/sessions/s1"), 200, "{\"id\":\"s1\",\"mediaItemsSet\":true}");
        // Asks at once instead of waiting for the timer. The answer reports the chosen items,
        // which must stop the polling and announce them once.
        picker->refreshSession();
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(!picker->pollTimer()->isActive());
        QVERIFY(picker->mediaItemsSet());

        // Picking again: the session is deleted at the service and a new one announces itself.
        serve(QStringLiteral("/v1/sessions"), 200, "{\"id\":\"s2\",\"pickerUri\":\"https://pick/s2\",\"pollingConfig\":{\"timeoutIn\":\"60s\"}}");
        // The session id is gone as soon as the call returns, so ensureSession right after it has
        // to create a new session instead of resuming s1.
        picker->clearSession();
        QVERIFY(picker->sessionId().isEmpty());
        picker->ensureSession();
        QTRY_COMPARE(announced.count(), 2);
        // The DELETE runs in the background, and it must have reached the server by the time the
        // second session is announced.
        bool deleted = false;
        for (const LocalHttpServer::Request& request : mServer->requestLog())
            deleted = deleted || (request.method == "DELETE" && request.path == QLatin1String("/v1/sessions/s1"));
        QVERIFY(deleted);
        picker->stopPolling();
    }

    // The error column joins the three arguments of errorOccurred with colons: where it happened,
    // the HTTP status and the message. A session whose time is up or whose answer has no id is
    // dropped. A refusal with 401 keeps it, so the choice can go on after a new login.
    void pickerSessionAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<bool>("notAuthenticated");
        QTest::addColumn<bool>("sessionKept");
        QTest::newRow("time ran out") << 200 << QByteArray("{\"id\":\"s1\",\"pollingConfig\":{\"timeoutIn\":\"0s\"}}") << "" << true << false << false;
        QTest::newRow("no id") << 200 << QByteArray("{\"pickerUri\":\"https://pick\"}") << "handleSessionResponse:200:Bad response: missing id" << false << false << false;
        QTest::newRow("refused") << 401 << QByteArray("{\"error\":\"unauthenticated\"}") << "getSession:401:{\"error\":\"unauthenticated\"}" << false << true << true;
    }

    void pickerSessionAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(bool, timedOut);
        QFETCH(bool, notAuthenticated);
        QFETCH(bool, sessionKept);
        GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
        // A stored session lets refreshSession poll s1 directly, without creating one first.
        UserDefault::setGooglePhotosPickerSession(QJsonObject{{"id", "s1"}});
        serve(QStringLiteral("/v1/sessions/s1"), status, body);
        QSignalSpy errors(picker, &GooglePhotosPickerManager::errorOccurred);
        QSignalSpy timeouts(picker, &GooglePhotosPickerManager::waitPickerUrlTimedOut);
        QSignalSpy refusals(picker, &GooglePhotosPickerManager::notAuthenticated);
        picker->refreshSession();
        // Each row ends in either an error or a timeout, so waiting for the sum covers both. The
        // notAuthenticated signal of the 401 row must have been emitted by then, as it is compared
        // without a wait.
        QTRY_VERIFY(errors.count() + timeouts.count() > 0);
        QCOMPARE(timeouts.count(), timedOut ? 1 : 0);
        QCOMPARE(refusals.count(), notAuthenticated ? 1 : 0);
        if (!error.isEmpty()) {
            QCOMPARE(errors.count(), 1);
            const QList<QVariant> arguments = errors.first();
            QCOMPARE(QStringLiteral("%1:%2:%3").arg(arguments.at(0).toString()).arg(arguments.at(1).toInt()).arg(arguments.at(2).toString()),
                     error);
        }
        QCOMPARE(picker->sessionId().isEmpty(), !sessionKept);
        // A refused poll leaves the tokens alone.
        QCOMPARE(picker->accessToken(), kToken);
    }

    // Follows a picked photo from the list of items to its bytes, then through LinkCache. Two
    // servers take part: mServer plays the picker service, and a second one with TLS plays the
    // media host.
    void pickerLinksAndBytes()
    {
        GooglePhotosPickerManager* picker = GooglePhotosPickerManager::instance();
        UserDefault::setGooglePhotosPickerSession(QJsonObject{{"id", "s1"}, {"mediaItemsSet", true}});
        LocalHttpServer media;
        QVERIFY(media.setTls(mTrusted.filePath(QStringLiteral("srv.pem")), mTrusted.filePath(QStringLiteral("srv.key"))));
        QVERIFY(media.startServing());
        // The wanted size is part of the path, appended to the item's base address, so the route
        // must carry the suffix for 1200 by 800.
        media.setRoute(QStringLiteral("/photo1=w1200-h800"), LocalHttpServer::Route{200, "picture bytes"});
        // The media host must be listed before bytes are fetched, since the access token is sent
        // along with that request.
        GooglePhotosPickerManager::setMediaHosts({QStringLiteral("127.0.0.1")});
        const QString mediaBase = QStringLiteral("https://127.0.0.1:%1").arg(media.port());
        serve(QStringLiteral("/v1/mediaItems"), 200, json(QStringLiteral(
            "{\"mediaItems\":[{\"id\":\"v\",\"mediaFile\":{\"mimeType\":\"video/mp4\",\"baseUrl\":\"%1/video\"}},"
            "{\"id\":\"m1\",\"createTime\":\"2021-03-04T05:06:07Z\",\"mediaFile\":{\"mimeType\":\"image/jpeg\",\"filename\":\"one.jpg\","
            "\"baseUrl\":\"%1/photo1\",\"mediaFileMetadata\":{\"width\":1200,\"height\":800}}},"
            "{\"id\":\"m2\",\"mediaFile\":{\"mimeType\":\"image/png\",\"baseUrl\":\"%1/photo2\"}}],"
            "\"nextPageToken\":\"more\"}").arg(mediaBase)));
        QList<LinkInformation> links;
        QString next;
        QCOMPARE(picker->links(QStringLiteral("picked"), &next, &links, QString()), 0);
        QCOMPARE(next, QStringLiteral("more"));
        // Three items come in, but the video is left out.
        QCOMPARE(links.size(), 2);
        QCOMPARE(links.first().id, QStringLiteral("m1"));
        QCOMPARE(links.first().name, QStringLiteral("one.jpg"));
        QCOMPARE(links.first().size, QSize(1200, 800));
        // The prefix turns the scheme into "googlepickerhttps" and so marks an address that can be
        // loaded only with the token. fetchImageBytesSync removes it again before asking the host.
        QCOMPARE(links.first().highRes.toString(), QStringLiteral("googlepicker") + mediaBase + QStringLiteral("/photo1=w1200-h800"));
        QVERIFY(links.first().thumb.toString().endsWith(QStringLiteral("/photo1=w200-h200")));
        QCOMPARE(links.first().creationDate, QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC));
        // An item without metadata gets a size of (0, 0) here, not the (-1, -1) the Facebook and
        // Instagram clients leave.
        QCOMPARE(links.last().size, QSize(0, 0));
        const QUrlQuery query(mServer->requestLog().last().query);
        QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), QStringLiteral("s1"));
        QCOMPARE(query.queryItemValue(QStringLiteral("pageSize")), QStringLiteral("100"));

        // The page size is kept between 1 and 100: asking for 0 sends 1, asking for 500 sends 100.
        for (const auto& [asked, sent] : {std::pair{0, "1"}, std::pair{500, "100"}}) {
            picker->fetchImagesSync(asked, QStringLiteral("tok"));
            const QUrlQuery paged(mServer->requestLog().last().query);
            QCOMPARE(paged.queryItemValue(QStringLiteral("pageSize")), QString::fromLatin1(sent));
            QCOMPARE(paged.queryItemValue(QStringLiteral("pageToken")), QStringLiteral("tok"));
        }

        // The bytes come from the media host with the token; other hosts get nothing.
        QSignalSpy errors(picker, &GooglePhotosPickerManager::errorOccurred);
        QCOMPARE(picker->fetchImageBytesSync(links.first().highRes), QByteArray("picture bytes"));
        QCOMPARE(media.requestLog().first().headers.value("authorization"), "Bearer " + kToken.toUtf8());
        // An address without the prefix is not the picker's business: the result is empty and no
        // error is reported.
        QVERIFY(picker->fetchImageBytesSync(QUrl::fromLocalFile(QStringLiteral("/tmp/x.jpg"))).isEmpty());
        QCOMPARE(errors.count(), 0);
        LocalHttpServer stranger;
        QVERIFY(stranger.startServing());
        // Has the right prefix, but its host is not among the listed ones. This is reported as an
        // error, and the server behind that port must not see a request, let alone the token.
        QUrl elsewhere(QStringLiteral("googlepickerhttps://127.0.0.2:%1/photo1").arg(stranger.port()));
        QVERIFY(picker->fetchImageBytesSync(elsewhere).isEmpty());
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(2).toString(), QStringLiteral("Invalid baseUrl"));
        QVERIFY(stranger.requests().isEmpty());
        for (const LocalHttpServer::Request& request : mServer->requestLog())
            QVERIFY(request.headers.value("authorization") == "Bearer " + kToken.toUtf8() || request.headers.isEmpty());

        // The link cache lists the picked album through the client.
        AlbumKey album;
        album.key = QStringLiteral("picked");
        album.type = AlbumDataTypes::GooglePhotos;
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString()), 1);
        QVERIFY(LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupGoogle));
        // Losing the tokens drops the picked album.
        picker->clearToken();
        // Picked items can be read only with the tokens, so clearToken must also take the cached
        // album away. Refreshing it afterwards fails with 6 instead of 1.
        QVERIFY(!LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupGoogle));
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString()), 6);
    }

    // Refreshes one album of each service through LinkCache: the Facebook album succeeds and is
    // cached, the Flickr one fails and must leave nothing behind.
    void serviceAlbumsInTheLinkCache()
    {
        serve(QStringLiteral("/v4.0/fb-1/photos"), 200,
              json(QString::fromUtf8("{\"data\":[{\"name\":\"x\",\"picture\":\"https://i/x.jpg\",\"images\":[{\"source\":\"https://i/xo.jpg\"}]}]}")));
        AlbumKey album;
        album.key = QStringLiteral("fb-1");
        album.type = AlbumDataTypes::Facebook;
        AlbumKey out;
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString(), &out), 1);
        // The album key handed in has no cover. The returned one takes the small picture of the
        // first photo, x.jpg, and not the full-size xo.jpg.
        QCOMPARE(out.coverLink, QUrl(QStringLiteral("https://i/x.jpg")));
        QVERIFY(LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupFacebook));

        serve(QStringLiteral("/services/rest"), 200, "{\"stat\":\"fail\"}");
        album.key = QStringLiteral("s1");
        album.type = AlbumDataTypes::Flickr;
        // The failed answer also wipes the Flickr login, as in flickrFailures; init stores it
        // again for the next test.
        QCOMPARE(LinkCache::instance()->refreshAlbum(album, false, QString()), 5);
        QVERIFY(!LinkCache::instance()->cachedAlbumGroups(AlbumDataTypes::GroupFlickr));
    }
};

// Receiver and TestServices declare Q_OBJECT in a source file, so the generated moc code is
// included below, where both classes are complete.
QTEST_MAIN(TestServices)
#include "tst_services.moc"
