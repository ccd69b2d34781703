/*
 * Runs the analytics client and its manager against a local HTTP server and judges them by the
 * POST requests that server logs. init gives each test and each data row a fresh server and a
 * deployment file naming it, so request counts start at zero. Most tests make their own
 * GAnalytics, which queues hits and sends them on a tick of about a second; the others use the
 * shared GoogleAnalyticsManager and switch consent through UserDefault. Those depend on the order
 * of the slots: the first needs a manager that does not exist yet, and the later ones start with
 * consent off.
 */
#include "LocalHttpServer.h"

#include "app/UserDefault.h"
#include "online/GAnalytics.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/DeploymentSettings.h"

#include <QDataStream>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString kCollect = QStringLiteral("/collect");
// The form of the queuing times in the saved data; oldHitDroppedUnsent writes its times this way
// and expects the same text back.
const QString kTimeFormat = QStringLiteral("yyyy,MM,dd-hh:mm::ss:zzz");

QStringList sLog;

void recordingHandler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    sLog.append(message);
}

QList<QPair<QString, QString>> pairs(const QByteArray &body)
{
    // Keeps the order of the body and decodes after splitting, so a value with an encoded & stays
    // one value.
    return QUrlQuery(QString::fromUtf8(body)).queryItems(QUrl::FullyDecoded);
}

QStringList keys(const QByteArray &body)
{
    QStringList names;
    for (const auto &pair : pairs(body))
        names << pair.first;
    return names;
}

QString valueOf(const QByteArray &body, const QString &key)
{
    return QUrlQuery(QString::fromUtf8(body)).queryItemValue(key, QUrl::FullyDecoded);
}

} // namespace

class tst_Analytics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void consentOffAtStart();
    void hitParameters_data();
    void hitParameters();
    void sessionStartAtFirstTick();
    void connectionHeaders();
    void failedHitKeptAndRetried();
    void oldHitDroppedUnsent();
    void endSessionWhilePosting();
    void consentChangesTakeEffectAtOnce();
    void cleanupEndsSessionSynchronously();

private:
    QList<LocalHttpServer::Request> posts() const;
    bool waitForPosts(int count, int timeoutMs = 8000) const;
    void serve(int status, bool hold = false);

    QTemporaryDir mDir;
    std::unique_ptr<LocalHttpServer> mServer;
};

void tst_Analytics::initTestCase()
{
    QVERIFY(mDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
    // Consent has to be off before the manager is first made, which consentOffAtStart does.
    UserDefault::setGoogleAnalyticsAllowed(false);
    QSettings().remove(QStringLiteral("GAnalytics-cid"));
}

void tst_Analytics::init()
{
    mServer = std::make_unique<LocalHttpServer>();
    serve(200);
    QVERIFY(mServer->startServing());
    const QString ini = mDir.filePath(QStringLiteral("deployment.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[analytics]\ncollectUrl = " + mServer->url(kCollect).toUtf8() + "\ntrackingId = UA-1234567-12\n");
    file.close();
    DeploymentSettings::setSourceFile(ini);
    // A user id left in the settings would add uid to the hits of rows that expect none.
    QSettings().remove(QStringLiteral("GAnalytics-uid"));
    sLog.clear();
}

void tst_Analytics::cleanup()
{
    // Also covers a test that failed between installing its handler and removing it.
    qInstallMessageHandler(nullptr);
    mServer.reset();
}

void tst_Analytics::serve(int status, bool hold)
{
    LocalHttpServer::Route route;
    route.status = status;
    // A held route leaves the request unanswered until release(), which keeps the client in the
    // middle of sending.
    route.hold = hold;
    mServer->setRoute(kCollect, route);
}

QList<LocalHttpServer::Request> tst_Analytics::posts() const
{
    QList<LocalHttpServer::Request> found;
    for (const LocalHttpServer::Request &request : mServer->requestLog()) {
        if (request.method == "POST" && request.path == kCollect)
            found << request;
    }
    return found;
}

bool tst_Analytics::waitForPosts(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return posts().size() >= count; }, timeoutMs);
}

void tst_Analytics::consentOffAtStart()
{
    // The facade is made here for the first time, with no consent stored.
    qInstallMessageHandler(recordingHandler);
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    manager->sendScreenView(QStringLiteral("Newsscreen"));
    manager->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("Start"), QString(), -1);
    // Longer than one tick, so a hit that had been queued would have reached the server by now.
    QTest::qWait(1500);
    qInstallMessageHandler(nullptr);
    QVERIFY(!manager->tracker());
    QVERIFY(posts().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("GAnalytics-cid")));
    // The call is still logged, so the silence comes from the missing consent and not from a call
    // that got lost.
    QVERIFY(sLog.contains(QStringLiteral("screenname: Newsscreen")));
}

// The lists are compared with the keys of the body as they stand, so order counts: cd comes before
// an, custom values come before the closing qt, and uid is there just for the row with a user id.
void tst_Analytics::hitParameters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("screen view with a custom value and a user id")
        << "screen" << "user-1"
        << QStringList{"v", "tid", "cid", "uid", "t", "ul", "vp", "sr", "cd", "an", "av", "x", "qt"};
    QTest::newRow("event without label and value, no user id")
        << "event" << "" << QStringList{"v", "tid", "cid", "t", "ul", "vp", "sr", "an", "av", "ec", "ea", "qt"};
    QTest::newRow("event with label, value and custom values in key order")
        << "full event" << ""
        << QStringList{"v", "tid", "cid", "t", "ul", "vp", "sr", "an", "av", "ec", "ea", "el", "ev", "a", "b", "qt"};
    QTest::newRow("exception") << "exception" << ""
                               << QStringList{"v", "tid", "cid", "t", "ul", "vp", "sr", "an", "av", "exd", "exf", "qt"};
}

void tst_Analytics::hitParameters()
{
    QFETCH(QString, kind);
    QFETCH(QString, userId);
    QFETCH(QStringList, expected);
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    if (!userId.isEmpty())
        client.setUserID(userId);
    if (kind == QLatin1String("screen"))
        client.sendScreenView(QStringLiteral("Main"), {{QStringLiteral("x"), 1}});
    else if (kind == QLatin1String("event"))
        client.sendEvent(QStringLiteral("App"), QStringLiteral("Open"), QString(), QVariant());
    else if (kind == QLatin1String("full event"))
        client.sendEvent(QStringLiteral("App"), QStringLiteral("Open"), QStringLiteral("a label & more"), 5,
                         {{QStringLiteral("b"), 2}, {QStringLiteral("a"), 1}});
    else
        client.sendException(QStringLiteral("broken"));
    QVERIFY(waitForPosts(1));
    const LocalHttpServer::Request post = posts().first();
    QCOMPARE(keys(post.body), expected);
    QCOMPARE(valueOf(post.body, QStringLiteral("tid")), QStringLiteral("UA-1234567-12"));
    // No viewport is given to the client here, so both sides stay at -1.
    QCOMPARE(valueOf(post.body, QStringLiteral("vp")), QStringLiteral("-1x-1"));
    QVERIFY(QUuid::fromString(valueOf(post.body, QStringLiteral("cid"))).isNull() == false);
    QCOMPARE(QSettings().value(QStringLiteral("GAnalytics-cid")).toString(), valueOf(post.body, QStringLiteral("cid")));
    QCOMPARE(post.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
    // Tied to one Qt version: the text has to follow when the user agent names another one.
    QVERIFY(post.headers.value("user-agent").contains(" GAnalytics/1.0 (Qt/6.11.1)"));
    if (kind == QLatin1String("screen"))
        QCOMPARE(valueOf(post.body, QStringLiteral("cd")), QStringLiteral("Main"));
    if (kind == QLatin1String("full event"))
        QCOMPARE(valueOf(post.body, QStringLiteral("el")), QStringLiteral("a label & more"));
    if (kind == QLatin1String("exception"))
        QCOMPARE(valueOf(post.body, QStringLiteral("exf")), QStringLiteral("1"));
    // The server logs a request before the client has seen the answer, so the queue empties a
    // little later.
    QTRY_COMPARE(client.queuedHitCount(), 0);
}

void tst_Analytics::sessionStartAtFirstTick()
{
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    client.startSession();
    QVERIFY(waitForPosts(1));
    const QByteArray body = posts().first().body;
    QCOMPARE(valueOf(body, QStringLiteral("ec")), QStringLiteral("Session"));
    QCOMPARE(valueOf(body, QStringLiteral("ea")), QStringLiteral("Start"));
    QCOMPARE(valueOf(body, QStringLiteral("sc")), QStringLiteral("start"));
    // The hit is queued at once but sent at the first tick, so its age is about 1000 ms. The
    // limits leave 100 ms for an early timer and two seconds for a slow machine.
    const int age = valueOf(body, QStringLiteral("qt")).toInt();
    QVERIFY2(age >= 900 && age < 3000, qPrintable(QString::number(age)));
}

void tst_Analytics::connectionHeaders()
{
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    // Both are queued before the event loop runs, so the first goes out with another one waiting
    // and keeps the connection; the second is the last of the queue and closes it.
    client.sendEvent(QStringLiteral("A"), QStringLiteral("first"));
    client.sendEvent(QStringLiteral("A"), QStringLiteral("second"));
    QVERIFY(waitForPosts(2));
    const QList<LocalHttpServer::Request> sent = posts();
    QCOMPARE(valueOf(sent[0].body, QStringLiteral("ea")), QStringLiteral("first"));
    QCOMPARE(sent[0].headers.value("connection").toLower(), QByteArray("keep-alive"));
    QCOMPARE(valueOf(sent[1].body, QStringLiteral("ea")), QStringLiteral("second"));
    QCOMPARE(sent[1].headers.value("connection").toLower(), QByteArray("close"));
}

void tst_Analytics::failedHitKeptAndRetried()
{
    serve(500);
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    QSignalSpy sending(&client, &GAnalytics::isSendingChanged);
    client.sendEvent(QStringLiteral("A"), QStringLiteral("kept"));
    QVERIFY(waitForPosts(1));
    // The failure has to be handled first; then the hit is seen to be still in the queue, and the
    // route can change before the next tick.
    QTRY_VERIFY(!client.isSending());
    QCOMPARE(client.queuedHitCount(), 1);
    serve(200);
    QVERIFY(waitForPosts(2));
    QTRY_COMPARE(client.queuedHitCount(), 0);
    const QList<LocalHttpServer::Request> sent = posts();
    QCOMPARE(valueOf(sent[1].body, QStringLiteral("ea")), QStringLiteral("kept"));
    // The age counts from the first queuing, one interval later.
    const int first = valueOf(sent[0].body, QStringLiteral("qt")).toInt();
    // A first age of 1000 ms asks for at least 1900 ms here. A time reset by the failure would
    // give about 1000 again.
    const int second = valueOf(sent[1].body, QStringLiteral("qt")).toInt();
    QVERIFY2(second >= first + 900, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
    QTest::qWait(1300);
    QCOMPARE(posts().size(), 2);
    QVERIFY(sending.size() >= 2);
}

void tst_Analytics::oldHitDroppedUnsent()
{
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    const QDateTime now = QDateTime::currentDateTime();
    // Hit text and queuing time alternate, so four strings are two hits. The first is two seconds
    // past the age limit, the second is new.
    QStringList stored{QStringLiteral("v=1&t=event&ea=old"), now.addMSecs(-GAnalytics::kMaxHitAgeMs - 2000).toString(kTimeFormat),
                       QStringLiteral("v=1&t=event&ea=fresh"), now.toString(kTimeFormat)};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << stored;
    }
    QDataStream in(bytes);
    in >> client;
    // Loading keeps both hits; the old one falls out when the queue is worked off, so one post
    // arrives although the count goes from 2 to 0.
    QCOMPARE(client.queuedHitCount(), 2);
    QVERIFY(waitForPosts(1));
    QTRY_COMPARE(client.queuedHitCount(), 0);
    QTest::qWait(300);
    QCOMPARE(posts().size(), 1);
    QCOMPARE(valueOf(posts().first().body, QStringLiteral("ea")), QStringLiteral("fresh"));

    // Written back, the queue has the same form.
    GAnalytics other(QStringLiteral("UA-1234567-12"));
    // A second client is read from the same bytes, since the first has emptied its queue. It is
    // written out before the event loop runs again, so neither sending nor the age limit has
    // touched it and the old hit is still there.
    QDataStream again(bytes);
    again >> other;
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out << other;
    }
    QDataStream read(written);
    QStringList texts;
    read >> texts;
    QCOMPARE(texts, stored);
}

void tst_Analytics::endSessionWhilePosting()
{
    // The held answer keeps the first hit under way, so endSession() comes while the client is
    // sending.
    serve(200, true);
    GAnalytics client(QStringLiteral("UA-1234567-12"));
    client.sendEvent(QStringLiteral("A"), QStringLiteral("head"));
    QVERIFY(waitForPosts(1));
    QVERIFY(client.isSending());
    client.endSession(false);
    QTest::qWait(200);
    // The end hit waits its turn behind the one under way; it is not sent beside it.
    QCOMPARE(posts().size(), 1);
    mServer->release();
    QVERIFY(waitForPosts(2));
    QTRY_COMPARE(client.queuedHitCount(), 0);
    QTRY_VERIFY(!client.isSending());
    QTest::qWait(1300);
    const QList<LocalHttpServer::Request> sent = posts();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(valueOf(sent[0].body, QStringLiteral("ea")), QStringLiteral("head"));
    QCOMPARE(valueOf(sent[1].body, QStringLiteral("sc")), QStringLiteral("end"));
}

void tst_Analytics::consentChangesTakeEffectAtOnce()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    QVERIFY(!manager->tracker());
    UserDefault::setGoogleAnalyticsAllowed(true);
    // A QPointer turns null when the object is deleted, which the last part of the test waits for.
    QPointer<GAnalytics> tracker = manager->tracker();
    QVERIFY(tracker);
    QVERIFY(waitForPosts(2));
    QList<LocalHttpServer::Request> sent = posts();
    QCOMPARE(valueOf(sent[0].body, QStringLiteral("sc")), QStringLiteral("start"));
    QCOMPARE(valueOf(sent[1].body, QStringLiteral("cd")), QStringLiteral("MainApplication"));

    // The same consent again changes nothing.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QCOMPARE(manager->tracker(), tracker.data());

    // The cast value 12 is expected to arrive as Uncategorized, and a value of -1 stands for none,
    // so ev is missing.
    manager->sendEvent(static_cast<GoogleAnalyticsManager::EventCategory>(12), QStringLiteral("Open"), QStringLiteral("x"), -1);
    QVERIFY(waitForPosts(3));
    sent = posts();
    QCOMPARE(valueOf(sent[2].body, QStringLiteral("ec")), QStringLiteral("Uncategorized"));
    QVERIFY(!keys(sent[2].body).contains(QStringLiteral("ev")));

    UserDefault::setGoogleAnalyticsAllowed(false);
    // The manager lets go of the tracker at once, while the object lives on for its end hit. The
    // event below therefore has no tracker to go to, and the total stays at 4.
    QVERIFY(!manager->tracker());
    manager->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("after"), QString(), -1);
    QVERIFY(waitForPosts(4));
    QTRY_VERIFY(!tracker);
    QTest::qWait(1300);
    sent = posts();
    QCOMPARE(sent.size(), 4);
    QCOMPARE(valueOf(sent[3].body, QStringLiteral("sc")), QStringLiteral("end"));
}

void tst_Analytics::cleanupEndsSessionSynchronously()
{
    GoogleAnalyticsManager *manager = GoogleAnalyticsManager::instance();
    // The previous test left consent off, so this is a change and makes a new tracker.
    UserDefault::setGoogleAnalyticsAllowed(true);
    QVERIFY(manager->tracker());
    QVERIFY(waitForPosts(2));
    // With nothing under way, the one hit that cleanup() adds is the session end: 2 posts before,
    // 3 after.
    QTRY_VERIFY(!manager->tracker()->isSending());
    manager->cleanup();
    // Before cleanup returns, without the event loop.
    const QList<LocalHttpServer::Request> sent = posts();
    QCOMPARE(sent.size(), 3);
    QCOMPARE(valueOf(sent[2].body, QStringLiteral("sc")), QStringLiteral("end"));
    manager->sendEvent(GoogleAnalyticsManager::App, QStringLiteral("late"), QString(), -1);
    QTest::qWait(1300);
    QCOMPARE(posts().size(), 3);
}

QTEST_MAIN(tst_Analytics)

#include "tst_analytics.moc"
