/*
 * Checks how update feeds are fetched, parsed and filtered for the running machine. Small builders
 * assemble feed documents, PlatformAnswers stands in for what the system would report, and a
 * LocalHttpServer plays the feed's host. Parsing tests pass bytes straight to parseAppcast;
 * fetching tests start fetchAppcast and wait for the finished signal, whose second argument
 * carries the error text. Appcast::items is then compared with the offers expected to survive.
 */
#include "LocalHttpServer.h"

#include "app/Utilities.h"

#include "platform/Appcast.h"
#include "platform/AppcastItem.h"
#include "platform/PlatformAnswers.h"
#include "platform/PlatformFunctions.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Items count only inside rss and channel, so rows that test other things wrap their items here.
QByteArray feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel>" + items + "</channel></rss>";
}

// The extra markup goes before the enclosures, still inside the item. The fixed values are the
// ones offerFields reads back.
QByteArray item(const QByteArray &enclosures, const QByteArray &extra = QByteArray())
{
    return "<item><title>Release</title><version>2.1.0</version>"
           "<releaseNotesLink>https://127.0.0.1/notes.html</releaseNotesLink>"
           "<pubDate>2024-02-10T10:00:00</pubDate><supported_os mac=\"10.15\" win=\"10.0\"/>"
           + extra + enclosures + "</item>";
}

// The default attributes carry both url and md5, the pair an offer needs; rows drop one of them to
// have the enclosure refused.
QByteArray enclosure(const QByteArray &os, const QByteArray &attributes = "url=\"https://127.0.0.1/t.dmg\" md5=\"abc\"")
{
    return "<enclosure os=\"" + os + "\" " + attributes + "/>";
}

} // namespace

class tst_Appcast : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void diskImageVolume_data();
    void diskImageVolume();
    void appleSilicon_data();
    void appleSilicon();
    void offers_data();
    void offers();
    void unreadableFeeds_data();
    void unreadableFeeds();
    void offerFields();
    void fetchFollowsRedirects();
    void fetchFailures_data();
    void fetchFailures();
    void silentServerTimesOut();
};

// PlatformAnswers is shared by the whole process, and init runs before each data row, so answers
// set for one row cannot reach the next.
void tst_Appcast::init()
{
    PlatformAnswers::reset();
}

// The volume name must match exactly: a suffix, another case or an empty name all mean the program
// was not started from the image.
void tst_Appcast::diskImageVolume_data()
{
    QTest::addColumn<QString>("volume");
    QTest::addColumn<bool>("fromImage");
    QTest::newRow("the delivered image") << "Tessaravond" << true;
    QTest::newRow("another volume") << "Tessaravond 2" << false;
    QTest::newRow("lower case") << "tessaravond" << false;
    QTest::newRow("unreadable") << "" << false;
}

void tst_Appcast::diskImageVolume()
{
    QFETCH(QString, volume);
    QFETCH(bool, fromImage);
    PlatformAnswers::current().volumeName = volume;
    // An ignored message that never arrives fails the test, so these lines also require the log
    // output. With an empty volume no "Volume Name" line is announced.
    QTest::ignoreMessage(QtInfoMsg, "isStartingfromDMG");
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^file://"));
    if (!volume.isEmpty())
        QTest::ignoreMessage(QtInfoMsg, qPrintable("Volume Name " + volume));
    QCOMPARE(isStartingFromDMG(), fromImage);
}

void tst_Appcast::appleSilicon_data()
{
    // The query is -1 when there is no answer, 0 for a native process and 1 for a translated one.
    // An x86_64 process counts as running on Apple silicon only with 1, while arm64 needs no
    // query.
    QTest::addColumn<QString>("architecture");
    QTest::addColumn<int>("query");
    QTest::addColumn<bool>("silicon");
    QTest::newRow("arm64, no query") << "arm64" << -1 << true;
    QTest::newRow("x86_64, query failed") << "x86_64" << -1 << false;
    QTest::newRow("x86_64, native") << "x86_64" << 0 << false;
    QTest::newRow("x86_64, translated") << "x86_64" << 1 << true;
}

void tst_Appcast::appleSilicon()
{
    QFETCH(QString, architecture);
    QFETCH(int, query);
    QFETCH(bool, silicon);
    PlatformAnswers::current().cpuArchitecture = architecture;
    PlatformAnswers::current().translatedQuery = query;
    QCOMPARE(isRunningOnAppleSilicon(), silicon);
}

void tst_Appcast::offers_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("platforms");

    const QByteArray mac = enclosure("Q_OS_MAC");
    const QByteArray arm = enclosure("Q_OS_MAC_ARM");
    // An item placed directly under rss is passed over without an error, since only the channel's
    // items are read.
    QTest::newRow("items under the root") << "intel"
        << QByteArray("<rss>" + item(mac) + "</rss>") << QStringList();
    // Equal enclosures are not merged; each one becomes an offer of its own.
    QTest::newRow("two Intel enclosures") << "intel" << feed(item(mac + mac)) << QStringList({"Q_OS_MAC", "Q_OS_MAC"});
    QTest::newRow("ARM only on Intel") << "intel" << feed(item(arm)) << QStringList();
    QTest::newRow("Intel and ARM on silicon") << "silicon" << feed(item(mac + arm)) << QStringList({"Q_OS_MAC", "Q_OS_MAC_ARM"});
    // Matching ignores case and surrounding spaces, but the offer keeps the text as the feed had
    // it, spaces included.
    QTest::newRow("written loosely, kept as written") << "silicon" << feed(item(enclosure(" q_os_mac_arm ")))
                                                     << QStringList({" q_os_mac_arm "});
    QTest::newRow("enclosure nested in the item") << "intel" << feed(item("<files>" + mac + "</files>"))
                                                  << QStringList({"Q_OS_MAC"});
    QTest::newRow("missing md5") << "intel" << feed(item(enclosure("Q_OS_MAC", "url=\"https://127.0.0.1/t.dmg\"")))
                                 << QStringList();
    QTest::newRow("missing url") << "intel" << feed(item(enclosure("Q_OS_MAC", "md5=\"abc\""))) << QStringList();
    // A refused enclosure does not take its item along: the first lacks a url and is dropped, the
    // second is still offered.
    QTest::newRow("one bad, one good") << "intel"
        << feed(item(enclosure("Q_OS_MAC", "md5=\"abc\"") + mac)) << QStringList({"Q_OS_MAC"});
    QTest::newRow("mac offer on linux x86_64") << "linux" << feed(item(mac)) << QStringList();
    QTest::newRow("linux x86_64 offer") << "linux" << feed(item(enclosure("Q_OS_LINUX_X86_64")))
                                        << QStringList({"Q_OS_LINUX_X86_64"});
    QTest::newRow("linux arm64 offer on x86_64") << "linux" << feed(item(enclosure("Q_OS_LINUX_ARM64"))) << QStringList();
    // The name without an architecture matches nothing here, because the machine answers only to
    // Q_OS_LINUX_X86_64.
    QTest::newRow("bare linux") << "linux" << feed(item(enclosure("Q_OS_LINUX"))) << QStringList();
}

void tst_Appcast::offers()
{
    QFETCH(QString, machine);
    QFETCH(QByteArray, document);
    QFETCH(QStringList, platforms);

    PlatformAnswers &answers = PlatformAnswers::current();
    // Linux is described by the platform words alone, a Mac by the macOS flag and the processor.
    // "silicon" becomes arm64 and accepts both Mac names; "intel" becomes x86_64 and accepts only
    // the plain one.
    if (machine == "linux") {
        answers.platformWords = QStringList{"Q_OS_LINUX_X86_64"};
    } else {
        answers.macOS = true;
        answers.cpuArchitecture = machine == "silicon" ? "arm64" : "x86_64";
    }
    Appcast appcast;
    // An empty string means the feed was readable. A feed with nothing for this machine is no
    // error, so rows expecting an empty list pass here as well.
    QVERIFY(appcast.parseAppcast(document).isEmpty());
    QStringList found;
    for (const AppcastItem *offer : std::as_const(appcast.items))
        found.append(offer->platform);
    QCOMPARE(found, platforms);
}

void tst_Appcast::unreadableFeeds_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray whole = feed(item(enclosure("Q_OS_MAC")));
    QTest::newRow("not XML") << QByteArray("{\"item\": 1}");
    // The bytes are fixed rather than drawn at run time, so a failure can be repeated.
    QTest::newRow("random bytes") << QByteArray::fromHex("8f00d3a1ff7c0e5b3c2f9a") + QByteArray(300, '\xe9');
    // The tags are balanced and follow a good item, so only the depth, one level past the limit,
    // can cause the refusal.
    QTest::newRow("nested too deep")
        << feed(item(enclosure("Q_OS_MAC")) + QByteArray("<a>").repeated(kMaxXmlNestingDepth + 1)
                + QByteArray("</a>").repeated(kMaxXmlNestingDepth + 1));
    QTest::newRow("200000 levels") << QByteArray("<a>").repeated(200000);
    // The closing channel and rss tags take 16 characters, so cutting 20 also removes the last 4
    // of the item's closing tag. The enclosure itself is still whole, yet it must not be offered.
    QTest::newRow("cut body") << whole.left(whole.size() - 20);
    QTest::newRow("empty") << QByteArray();
}

void tst_Appcast::unreadableFeeds()
{
    QFETCH(QByteArray, document);
    PlatformAnswers::current().platformWords = QStringList{"Q_OS_MAC"};
    Appcast appcast;
    QCOMPARE(appcast.parseAppcast(document),
             QStringLiteral("An error occurred in retrieving update information. Please try again later."));
    // Several of these documents hold a matching enclosure before the damage; an unreadable feed
    // must leave none of them behind.
    QVERIFY(appcast.items.isEmpty());
}

void tst_Appcast::offerFields()
{
    PlatformAnswers::current().platformWords = QStringList{"Q_OS_MAC"};
    Appcast appcast;
    // The second item has no title, system versions or signature, and its date, 30 February, does
    // not exist. It is still offered, with those fields empty or invalid.
    appcast.parseAppcast(feed(item(enclosure("Q_OS_MAC", "url=\"https://127.0.0.1/a b.dmg\" md5=\"d41d\" signature=\"QUJD\""))
                              + "<item><version>3</version><pubDate>2024-02-30T10:00:00</pubDate>"
                                "<enclosure os=\"Q_OS_MAC\" url=\"https://127.0.0.1/b.dmg\" md5=\"ff\"/></item>"));
    QCOMPARE(appcast.items.size(), 2);
    const AppcastItem *first = appcast.items.at(0);
    QCOMPARE(first->title, QStringLiteral("Release"));
    QCOMPARE(first->version, QStringLiteral("2.1.0"));
    QCOMPARE(first->publicationDate, QDateTime(QDate(2024, 2, 10), QTime(10, 0)));
    QCOMPARE(first->releaseNotesLink, QUrl("https://127.0.0.1/notes.html"));
    // QUrl::path gives the decoded form, so the space written in the feed comes back as a space.
    QCOMPARE(first->fileUrl.path(), QStringLiteral("/a b.dmg"));
    QCOMPARE(first->md5, QStringLiteral("d41d"));
    QCOMPARE(first->minimumMacOSVersion, QStringLiteral("10.15"));
    QCOMPARE(first->minimumWindowsVersion, QStringLiteral("10.0"));
    QCOMPARE(first->signature, QStringLiteral("QUJD"));

    const AppcastItem *second = appcast.items.at(1);
    QVERIFY(!second->publicationDate.isValid());
    QVERIFY(second->signature.isEmpty());
    QVERIFY(second->title.isEmpty());
    QVERIFY(second->minimumMacOSVersion.isEmpty());
}

void tst_Appcast::fetchFollowsRedirects()
{
    PlatformAnswers::current().platformWords = QStringList{"Q_OS_MAC"};
    LocalHttpServer server;
    QVERIFY(server.startServing());
    LocalHttpServer::Route moved;
    moved.status = 302;
    // A Location without scheme and host is resolved against the address just asked, which leads
    // back to the same local server.
    moved.extraHeaders = "Location: /feeds/second.xml\r\n";
    server.setRoute("/appcast_mac.xml", moved);
    LocalHttpServer::Route document;
    document.body = feed(item(enclosure("Q_OS_MAC")));
    server.setRoute("/feeds/second.xml", document);

    Appcast appcast;
    QSignalSpy finished(&appcast, &Appcast::finished);
    appcast.fetchAppcast(QUrl(server.url("/appcast_mac.xml")));
    QVERIFY(finished.wait(5000));
    // Leaves time for a surplus finished signal to arrive; without the pause the count of 1 would
    // be checked too early to notice it.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished.first().at(1).toString().isEmpty());
    QCOMPARE(appcast.items.size(), 1);
    QCOMPARE(server.requestCount("/appcast_mac.xml"), 1);
    QCOMPARE(server.requestCount("/feeds/second.xml"), 1);
}

void tst_Appcast::fetchFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("server error") << "error";
    QTest::newRow("eleven redirects") << "loop";
    QTest::newRow("redirect to ftp") << "ftp";
    QTest::newRow("redirect off the machine over http") << "http";
    QTest::newRow("feed over plain http elsewhere") << "plain";
}

void tst_Appcast::fetchFailures()
{
    QFETCH(QString, kind);
    PlatformAnswers::current().platformWords = QStringList{"Q_OS_MAC"};
    LocalHttpServer server;
    QVERIFY(server.startServing());
    LocalHttpServer::Route route;
    if (kind == "error") {
        route.status = 500;
        // The body is a feed with a matching offer, so the failure can only come from the status
        // 500.
        route.body = feed(item(enclosure("Q_OS_MAC")));
    } else {
        // "plain" also lands here, but its fetch starts at another host and does not use this
        // route.
        route.status = 302;
        route.extraHeaders = kind == "loop"  ? "Location: /appcast_mac.xml\r\n"
                             : kind == "ftp" ? "Location: ftp://127.0.0.1/appcast_mac.xml\r\n"
                                             : "Location: http://example.invalid/appcast_mac.xml\r\n";
    }
    server.setRoute("/appcast_mac.xml", route);

    Appcast appcast;
    QSignalSpy finished(&appcast, &Appcast::finished);
    const QUrl url = kind == "plain" ? QUrl("http://example.invalid/appcast_mac.xml") : QUrl(server.url("/appcast_mac.xml"));
    appcast.fetchAppcast(url);
    QVERIFY(finished.wait(5000));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(1).toString(),
             QStringLiteral("An error occurred in retrieving update information. Please try again later."));
    QVERIFY(appcast.items.isEmpty());
    // The first request is not a redirect, hence the extra one: a limit of 10 would give 11
    // requests.
    if (kind == "loop")
        QCOMPARE(server.requestCount("/appcast_mac.xml"), Appcast::kMaxRedirects + 1);
    if (kind == "plain")
        QCOMPARE(server.requestCount("/appcast_mac.xml"), 0);
}

void tst_Appcast::silentServerTimesOut()
{
    LocalHttpServer server;
    QVERIFY(server.startServing());
    LocalHttpServer::Route silent;
    silent.silent = true;
    server.setRoute("/appcast_mac.xml", silent);

    Appcast appcast;
    QSignalSpy finished(&appcast, &Appcast::finished);
    QElapsedTimer clock;
    clock.start();
    appcast.fetchAppcast(QUrl(server.url("/appcast_mac.xml")));
    // The wait has to outlast Appcast::kTimeoutMs, or the test would give up before the fetch
    // does.
    QVERIFY(finished.wait(15000));
    // The 200 ms allow for a timer that fires slightly early. The lower bound shows that the fetch
    // ended by its timeout and not by an immediate failure.
    QVERIFY(clock.elapsed() >= Appcast::kTimeoutMs - 200);
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!finished.first().at(1).toString().isEmpty());
}

QTEST_MAIN(tst_Appcast)
#include "tst_appcast.moc"
