/*
 * Drives the loaders two ways: by passing a document straight to a reading method such as
 * readRules(), or by setting a route on the shared server, letting the loader request it and
 * counting its signals with a QSignalSpy. The helpers at the top build feeds, control files, blobs
 * and archives, and the _data slots combine them into rows. Loaders take their address and timeout
 * from static settings of ProductUpdater, which initTestCase(), init() and cleanup() keep in a
 * known state. The executable is also its own helper: main() answers two switches, so one test can
 * run a loader as another user.
 */
#include <QtTest>

#include <QApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "online/HolidayListLoader.h"
#include "online/ExternalLinkLoader.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "online/NewsPageLoader.h"
#include "online/ProductUpdater.h"
#include "online/PriceUpdate.h"
#include "online/ProductUpdate.h"
#include "online/VersionCheckLoader.h"

#include <JlCompress.h>

#include "LocalHttpServer.h"
#include "TestSupport.h"

// The start-up loaders of the update server against a local HTTP server on 127.0.0.1: the version
// rules of the update feed, the external-links list and the news pages' availability, with
// error replies, silent servers and malformed bodies.
namespace {

// Milliseconds. init() makes this the transfer timeout, so a request to a silent route gives up
// after 0.8 s, well inside the 5 s that exactlyOne() waits. The same constant sets how long
// exactlyOne() watches for a second signal.
constexpr int kShortTimeout = 800;

// Puts the items two levels below the root, in rss/channel. The rows that place an item one or
// three levels down expect it to be ignored, so this depth is part of the format under test.
QByteArray feed(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"2.0\"><channel>" + items + "</channel></rss>";
}

// Null and empty arguments differ: a null one leaves the element out, while "" writes it with an
// empty value. item("", none, "5.1") thus has an empty forbidden list and no allowed list. Values
// are inserted without XML escaping.
QByteArray item(const QByteArray& forbidden, const QByteArray& allowed, const QByteArray& minimum)
{
    QByteArray text = "<item><title>offer</title>";
    if (!forbidden.isNull())
        text += "<forbiddenversions versions=\"" + forbidden + "\"/>";
    if (!allowed.isNull())
        text += "<allowedversions versions=\"" + allowed + "\"/>";
    if (!minimum.isNull())
        text += "<minversion>" + minimum + "</minversion>";
    return text + "</item>";
}

// Fields not set here keep the defaults of Route. Tests that need a delayed answer set hold on the
// returned copy.
LocalHttpServer::Route routeWith(int status, const QByteArray& body)
{
    LocalHttpServer::Route route;
    route.status = status;
    route.body = body;
    return route;
}

// Tests using this route rely on the transfer timeout to end the request, so the timeout must stay
// short while it is in use.
LocalHttpServer::Route silentRoute()
{
    LocalHttpServer::Route route;
    route.silent = true;
    return route;
}

// The country code serves as element name and as display name, so it must be a valid XML name.
// Region BY always adds 6 January 2027: holidays("DE", "20261003") gives one day for DE and two
// for "DE;BY".
QByteArray holidays(const QByteArray& country, const QByteArray& date)
{
    return "<?xml version=\"1.0\"?><holidays><result><" + country + "><name><en>" + country + "</en></name><dates><d><value>"
        + date + "</value><en>Day</en></d></dates><regions><BY><dates><d><value>20270106</value></d></dates></BY></regions></"
        + country + "></result></holidays>";
}

// Returns the 16 raw bytes; control files need toHex() on top. Tests also compare digests in place
// of long file contents.
QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// A product data file: a count and that many (name, content) pairs, in the fixed stream version.
QByteArray productBlob(const QList<QPair<QString, QByteArray>>& entries, qint32 count = -1)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_4);
    // A negative count stands for the real number of entries; anything else is written as it is,
    // so a count of 3 over two entries promises one more than follows. The cast matters because
    // size() is wider than 32 bits on 64-bit Qt 6, and the stream writes as many bytes as the type
    // has.
    stream << (count < 0 ? qint32(entries.size()) : count);
    for (const auto& entry : entries)
        stream << entry.first << entry.second;
    return bytes;
}

// Without a hash the lower-case hex MD5 of the data is used, and the size always comes from the
// data, so name and hash are the parts a caller can falsify. Keep the attribute order:
// verifiedDataIsInstalled() picks the hash by its position between the quotes.
QByteArray controlFile(const QByteArray& version, const QByteArray& data, const QByteArray& name = "data.bin",
                       const QByteArray& hash = QByteArray())
{
    const QByteArray digest = hash.isNull() ? md5(data).toHex() : hash;
    return "<productupdate updateVersion=\"" + version + "\" minAppVersion=\"1.0\" maxAppVersion=\"9.0\" dataFileName=\""
        + name + "\" dataFileHash=\"" + digest + "\" dataFileSize=\"" + QByteArray::number(data.size()) + "\"/>";
}

// An archive of the given entries, names written as they stand.
bool writeArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& entry : entries) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(entry.first);
        // A name ending in "@link" is stored as a symbolic link to its content.
        if (entry.first.endsWith(QLatin1String("@link"))) {
            // Removes the five characters of "@link", so "evil.txt@link" is stored under the name
            // "evil.txt".
            info.name.chop(5);
            // The upper 16 bits of a zip entry's external attributes hold the Unix file mode.
            // Octal 0120000 marks a symbolic link and 0777 gives its permissions; without the
            // shift the mode would land in the wrong half.
            info.externalAttr = quint32(0120777) << 16;
        }
        // A short write counts as failure too, so a test never goes on with a truncated entry.
        if (!file.open(QIODevice::WriteOnly, info) || file.write(entry.second) != entry.second.size())
            return false;
        file.close();
    }
    // The zip directory is written on closing, so the error state is asked for afterwards; asking
    // earlier would miss a failure in that last step.
    zip.close();
    return zip.getZipError() == 0;
}

} // namespace

// Makes the route usable as a column of the data tables and in QFETCH. It stands outside the
// anonymous namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(LocalHttpServer::Route)

class TestOnline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each data row, so a state
    // change made in one row does not leak into the next as long as init() sets it again.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row. The two names must stay in step.
    void orderingFollowsTheFeedRules_data();
    void orderingFollowsTheFeedRules();
    void invalidEntriesAreSkippedWithADebugLine();
    void versionRulesFromTheServer_data();
    void versionRulesFromTheServer();
    void overrideAnswersInsteadOfTheRules();

    void linkListIsRead();
    void linkListLanguagesAndAvailability_data();
    void linkListLanguagesAndAvailability();
    void linkListFailuresLeaveNoLinks_data();
    void linkListFailuresLeaveNoLinks();
    void secondLinkDownloadSendsNothing();

    void newsPageAvailability_data();
    void newsPageAvailability();
    void latestUploadProbeCounts();
    void failedUploadProbeKeepsTheFlag();

    void holidayDownloadReplacesTheLocalCopy();
    void failedHolidayDownloadReadsTheLocalCopy_data();
    void failedHolidayDownloadReadsTheLocalCopy();
    void unwritableLocalCopyIsKept();

    void controlFileConsistency_data();
    void controlFileConsistency();
    void newerUpdatesAreDownloaded_data();
    void newerUpdatesAreDownloaded();
    void verifiedDataIsInstalled_data();
    void verifiedDataIsInstalled();
    void damagedBlobGivesNoData_data();
    void damagedBlobGivesNoData();
    void archiveFormIsUnpacked_data();
    void archiveFormIsUnpacked();
    void priceDocumentEntries_data();
    void priceDocumentEntries();
    // Slots run in the order of declaration. This one works on the process-wide ProductManager and
    // needs a catalogue that has not been built yet, so a test that builds it must not come
    // earlier.
    void priceUpdateReachesTheCatalogue();

private:
    // The prefix must match the request base set in initTestCase(); otherwise the loaders ask for
    // paths that have no route.
    QString updates(const QString& file) const { return QStringLiteral("/updates/") + file; }
    // Waits for one signal, and a little longer to see that no second one follows.
    static bool exactlyOne(QSignalSpy& spy, int timeout = 5000);

    // Lives for the whole run, and init() does not reset it: routes and request counts carry over
    // between tests. Tests therefore set the routes they depend on and compare counts with a value
    // taken beforehand.
    LocalHttpServer mServer;
};

void TestOnline::initTestCase()
{
    // Installed here and not in main(), because Qt Test puts in its own message handler when
    // qExec() starts and would displace an earlier one. The tests that search sLog depend on it.
    qInstallMessageHandler(captureMessage);
    // Link addresses are read for the UI language of the process, decided once.
    UserDefault::setUserLanguage(QStringLiteral("de"));
    // Comes before url() is used for the request base, since the loaders are to be pointed at a
    // server that is already listening.
    QVERIFY(mServer.startServing());
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
}

// Version 5.0 is the starting point of each row; tests that switch to another version need not
// restore it.
void TestOnline::init()
{
    ProductUpdater::setTransferTimeout(kShortTimeout);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0"));
    // Qt may call a message handler from any thread, so the log is cleared under its mutex.
    QMutexLocker locker(&sLogMutex);
    sLog.clear();
}

// Runs after a failed row as well, so neither the short timeout nor one set inside a test stays in
// force beyond it.
void TestOnline::cleanup()
{
    ProductUpdater::setTransferTimeout(15000);
}

bool TestOnline::exactlyOne(QSignalSpy& spy, int timeout)
{
    // The emptiness test comes first because wait() reports only emissions that arrive during the
    // call. A signal already recorded would otherwise cost the full timeout and end in a false
    // failure.
    if (spy.isEmpty() && !spy.wait(timeout))
        return false;
    // Lasts 1600 ms, twice the short timeout, so a request that times out late still has time to
    // send its unwanted second signal. qWait() keeps the event loop running, without which nothing
    // could arrive. Each successful call takes at least this long.
    QTest::qWait(2 * kShortTimeout);
    return spy.count() == 1;
}

// The rows follow one precedence. A match in the forbidden list blocks, even if the version is
// allowed too; a match in the allowed list lifts the minimum; otherwise a version below the
// minimum is blocked. Whatever gives no rules leaves ordering allowed.
void TestOnline::orderingFollowsTheFeedRules_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("allowed");

    // A default-constructed QByteArray is null, so item() omits the element. Replacing it with ""
    // would test an empty list instead.
    const QByteArray none;
    QTest::newRow("below the minimum") << "5.0" << feed(item(none, none, "5.1")) << false;
    QTest::newRow("below the minimum, allowed") << "5.0" << feed(item(none, "5.0", "5.1")) << true;
    // All three rules meet here: 5.0 is below 5.1, the allowed list would lift that, and the
    // forbidden list still decides.
    QTest::newRow("allowed and forbidden") << "5.0" << feed(item("4.9|5.0", "5.0", "5.1")) << false;
    QTest::newRow("above the minimum") << "5.2" << feed(item("", none, "5.1")) << true;
    // Versions are compared by their numbers, so 5.2.0 equals 5.2; a comparison of the strings
    // would let it through.
    QTest::newRow("forbidden, equal with a trailing zero") << "5.2.0" << feed(item("5.2", none, none)) << false;
    QTest::newRow("allowed, equal with a trailing zero") << "5.0.0" << feed(item(none, "5.0", "5.1")) << true;
    // The first item sets the minimum 5.1 and the second, having none, clears it, so 5.0 passes.
    QTest::newRow("second item without minimum")
        << "5.0" << feed(item(none, none, "5.1") + item(none, none, none)) << true;
    // Clearing the minimum does not clear the lists: 5.0 is still blocked, now by the second
    // item's forbidden list.
    QTest::newRow("second item without minimum, forbidden")
        << "5.0" << feed(item(none, none, "5.1") + item("5.0", none, none)) << false;
    // Forbidden 4.8 comes from the first item and allowed 5.0 from the second. Both are in force
    // together, and the allowed entry lifts the minimum 5.1.
    QTest::newRow("lists gather all items")
        << "5.0" << feed(item("4.8", none, "5.1") + item(none, "5.0", "5.1")) << true;
    // The minimum is replaced, not gathered: 4.0 alone would let 5.0 pass, but the 5.1 that
    // follows blocks it.
    QTest::newRow("last item's minimum") << "5.0" << feed(item(none, none, "4.0") + item(none, none, "5.1")) << false;
    QTest::newRow("unreadable minimum") << "5.0" << feed(item(none, none, "abc")) << true;
    // The item would block 5.0 twice over, by its list and by its minimum. The expected true
    // therefore shows that it was not read at all; the next row does the same from the other side.
    QTest::newRow("items one level below the root")
        << "5.0" << QByteArray("<rss>" + item("5.0", none, "5.1") + "</rss>") << true;
    QTest::newRow("items three levels below the root")
        << "5.0" << QByteArray("<rss><channel><group>" + item("5.0", none, "5.1") + "</group></channel></rss>") << true;
    // Within one item the second forbidden list is ignored. If it were read, its 5.0 would block
    // the application.
    QTest::newRow("only the first list of a kind counts")
        << "5.0" << feed("<item><forbiddenversions versions=\"4.0\"/><forbiddenversions versions=\"5.0\"/></item>")
        << true;
    QTest::newRow("not XML") << "5.0" << QByteArray("garbage") << true;
    // The item sits beneath 400 nested elements. The row expects such a document to be survived
    // and to yield no rules.
    QByteArray deep = QByteArray("<a>").repeated(400) + item("5.0", none, "5.1") + QByteArray("</a>").repeated(400);
    QTest::newRow("nested too deep") << "5.0" << deep << true;
}

void TestOnline::orderingFollowsTheFeedRules()
{
    QFETCH(QString, application);
    QFETCH(QByteArray, document);
    QFETCH(bool, allowed);

    // The body does not return to the event loop after this, so no server reply can be handled
    // between readRules() and the checks.
    QCoreApplication::setApplicationVersion(application);
    VersionCheckLoader loader;
    loader.readRules(document);
    QCOMPARE(loader.isOrderingAllowed(), allowed);
    // A second feed replaces the rules rather than adding to them.
    loader.readRules(feed(QByteArray()));
    QVERIFY(loader.isOrderingAllowed());
}

void TestOnline::invalidEntriesAreSkippedWithADebugLine()
{
    const QByteArray none;
    VersionCheckLoader loader;
    // Split at the bars, the forbidden list gives "5", " 5.0", "5.0", "" and "5.1". The first has
    // a single number and the second a leading space, so these two are reported; "5.0" and "5.1"
    // are taken. Of the allowed list, "5.0 " and "4" are both rejected. The minimum 9.9 blocks
    // whatever is not explicitly allowed.
    loader.readRules(feed(item("5| 5.0|5.0||5.1", "5.0 |4", "9.9")));
    QCOMPARE(sLog.filter(QStringLiteral("(VersionCheckLoader) invalid forbiddenVersion detected:")).size(), 2);
    QCOMPARE(sLog.filter(QStringLiteral("(VersionCheckLoader) invalid allowedVersion detected:")).size(), 2);
    // The empty part between two bars is passed over without a message, unlike the malformed ones.
    QVERIFY(!sLog.filter(QStringLiteral("invalid forbiddenVersion detected: \"\"")).size());
    // "5.0 " was not taken as an allowed version; "5.0" was taken as a forbidden one.
    QVERIFY(!loader.isOrderingAllowed());
    QCoreApplication::setApplicationVersion(QStringLiteral("5.1"));
    QVERIFY(!loader.isOrderingAllowed());
    // This feed has no minimum, so 5.1 is now blocked by the list alone; the check before it could
    // also have failed on 9.9.
    loader.readRules(feed(item("5.1", none, none)));
    QVERIFY(!loader.isOrderingAllowed());
    // The rules are not read again, yet the answer changes: the application version is looked up
    // on each question, not stored when the feed is read.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.3"));
    QVERIFY(loader.isOrderingAllowed());
}

void TestOnline::versionRulesFromTheServer_data()
{
    QTest::addColumn<LocalHttpServer::Route>("route");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("rules") << routeWith(200, feed(item(QByteArray(), QByteArray(), "5.1"))) << false;
    // Carries the same blocking feed as the row above, so the expected true shows that the body of
    // an error reply is not used.
    QTest::newRow("error reply") << routeWith(500, feed(item(QByteArray(), QByteArray(), "5.1"))) << true;
    QTest::newRow("garbage") << routeWith(200, "garbage") << true;
    QTest::newRow("silent server") << silentRoute() << true;
    QTest::newRow("empty body") << routeWith(200, QByteArray()) << true;
}

void TestOnline::versionRulesFromTheServer()
{
    QFETCH(LocalHttpServer::Route, route);
    QFETCH(bool, allowed);

    // Set before the loader exists, because this loader starts its download without being told to.
    mServer.setRoute(updates(QStringLiteral("appcast_mac.xml")), route);
    VersionCheckLoader loader;
    QSignalSpy ready(&loader, &VersionCheckLoader::ready);
    QVERIFY(!loader.isReady());
    // Until the reply has been handled, ordering counts as allowed, as it does after a failed
    // download.
    QVERIFY(loader.isOrderingAllowed());
    QVERIFY(exactlyOne(ready));
    QVERIFY(loader.isReady());
    QCOMPARE(loader.isOrderingAllowed(), allowed);
}

void TestOnline::overrideAnswersInsteadOfTheRules()
{
    VersionCheckLoader loader;
    loader.readRules(feed(item(QByteArray(), QByteArray(), "5.1")));
    QVERIFY(!loader.isOrderingAllowed());
    // The override is tried in both directions: true wins over a minimum that blocks 5.0, and
    // false still holds for 6.0, which that minimum would let pass.
    loader.setOrderingAllowed(true);
    QVERIFY(loader.isOrderingAllowed());
    loader.setOrderingAllowed(false);
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0"));
    QVERIFY(!loader.isOrderingAllowed());
}

void TestOnline::linkListIsRead()
{
    mServer.setRoute(updates(QStringLiteral("externallinks.xml")), routeWith(200,
        "<?xml version=\"1.0\"?><links>"
        "<link key=\"faq\" available=\"1\"><de>https://example.invalid/de/faq</de><en>https://example.invalid/faq</en></link>"
        "<link key=\"faq\" available=\"1\"><de>https://example.invalid/de/faq2</de></link>"
        "<link key=\"contact\" available=\"1\"><DE>https://example.invalid/old</DE><de>https://example.invalid/kontakt</de></link>"
        "</links>"));
    ExternalLinkLoader loader;
    QSignalSpy ready(&loader, &ExternalLinkLoader::ready);
    // Unlike VersionCheckLoader, this loader is started by an explicit call, so the spy can be
    // connected first.
    loader.downloadLinkList();
    QVERIFY(exactlyOne(ready));
    QVERIFY(loader.isReady());
    // The later entry of a key wins whole, and so does the later child of one language.
    const ExternalLink faq = loader.externalLinkForKey(QStringLiteral("faq"));
    QCOMPARE(faq.key, QStringLiteral("faq"));
    // Merging the two "faq" entries would leave "en" here as well. Only "de" remains, so the
    // second entry has replaced the first.
    QCOMPARE(faq.urls.keys(), QStringList{QStringLiteral("de")});
    QCOMPARE(loader.localizedUrlForKey(QStringLiteral("faq")), QUrl(QStringLiteral("https://example.invalid/de/faq2")));
    QCOMPARE(loader.localizedUrlForKey(QStringLiteral("contact")), QUrl(QStringLiteral("https://example.invalid/kontakt")));
    // Keys are case-sensitive.
    QVERIFY(loader.externalLinkForKey(QStringLiteral("FAQ")).key.isEmpty());
}

void TestOnline::linkListLanguagesAndAvailability_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("localized");

    // The availability must be a number other than 0. The first three rows, with 0, no attribute
    // and "yes", all leave the key unknown.
    QTest::newRow("switched off") << QByteArray("<l key=\"k\" available=\"0\"><de>https://a.invalid/</de></l>") << false << QString();
    QTest::newRow("no availability") << QByteArray("<l key=\"k\"><de>https://a.invalid/</de></l>") << false << QString();
    QTest::newRow("not a number") << QByteArray("<l key=\"k\" available=\"yes\"><de>https://a.invalid/</de></l>") << false << QString();
    QTest::newRow("available") << QByteArray("<l key=\"k\" available=\"1\"><de>https://a.invalid/</de></l>") << true << "https://a.invalid/";
    // Element names match the language without regard to case, so DE serves the UI language "de"
    // and wins over the English address.
    QTest::newRow("upper-case language") << QByteArray("<l key=\"k\" available=\"1\"><DE>https://a.invalid/de</DE><en>https://a.invalid/en</en></l>") << true << "https://a.invalid/de";
    // The entry itself is found, but with no German address the URL stays empty; neither English
    // nor French steps in.
    QTest::newRow("no fallback language") << QByteArray("<l key=\"k\" available=\"1\"><EN>https://a.invalid/en</EN><fr>https://a.invalid/fr</fr></l>") << true << QString();
}

void TestOnline::linkListLanguagesAndAvailability()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, found);
    QFETCH(QString, localized);

    ExternalLinkLoader loader;
    // The rows call their entries "l", while linkListIsRead() calls them "link": the element name
    // does not matter, the attributes do.
    loader.loadLinkList("<list>" + entry + "</list>");
    QCOMPARE(loader.externalLinkForKey(QStringLiteral("k")).key.isEmpty(), !found);
    QCOMPARE(loader.localizedUrlForKey(QStringLiteral("k")), QUrl(localized));
}

void TestOnline::linkListFailuresLeaveNoLinks_data()
{
    QTest::addColumn<LocalHttpServer::Route>("route");

    // A valid list, sent along with the 404. If the loader read the body of an error reply, the
    // key would be found.
    const QByteArray list("<links><link key=\"faq\" available=\"1\"><de>https://a.invalid/</de></link></links>");
    QTest::newRow("error reply") << routeWith(404, list);
    QTest::newRow("empty body") << routeWith(200, QByteArray());
    QTest::newRow("garbage") << routeWith(200, "garbage");
    // A comment as the first node is enough for the whole list to give no links, although the list
    // itself is well formed.
    QTest::newRow("comment before the list") << routeWith(200, "<!-- links -->" + list);
    QTest::newRow("silent server") << silentRoute();
}

void TestOnline::linkListFailuresLeaveNoLinks()
{
    QFETCH(LocalHttpServer::Route, route);

    mServer.setRoute(updates(QStringLiteral("externallinks.xml")), route);
    ExternalLinkLoader loader;
    QSignalSpy ready(&loader, &ExternalLinkLoader::ready);
    loader.downloadLinkList();
    // Failure is reported by the same single ready signal as success, so whoever waits for it is
    // not left hanging. The only difference is the empty result.
    QVERIFY(exactlyOne(ready));
    QVERIFY(loader.externalLinkForKey(QStringLiteral("faq")).key.isEmpty());
    QVERIFY(loader.localizedUrlForKey(QStringLiteral("faq")).isEmpty());
}

void TestOnline::secondLinkDownloadSendsNothing()
{
    LocalHttpServer::Route held = routeWith(200, "<links><l key=\"faq\" available=\"1\"><de>https://a.invalid/</de></l></links>");
    // The server keeps the answer back until release(), which leaves the first download open while
    // the second is asked for.
    held.hold = true;
    mServer.setRoute(updates(QStringLiteral("externallinks.xml")), held);
    // With the 800 ms set by init(), the held request could time out before it is released.
    ProductUpdater::setTransferTimeout(15000);
    const int before = mServer.requestCount(updates(QStringLiteral("externallinks.xml")));
    ExternalLinkLoader loader;
    QSignalSpy ready(&loader, &ExternalLinkLoader::ready);
    loader.downloadLinkList();
    // Waits until the first request has reached the server, so that the next call really meets a
    // running download.
    QTRY_COMPARE(mServer.requestCount(updates(QStringLiteral("externallinks.xml"))), before + 1);
    loader.downloadLinkList();
    mServer.release();
    QVERIFY(exactlyOne(ready));
    // Checked after exactlyOne(), whose extra wait gives a second request time to arrive and be
    // counted.
    QCOMPARE(mServer.requestCount(updates(QStringLiteral("externallinks.xml"))), before + 1);
    QVERIFY(!loader.externalLinkForKey(QStringLiteral("faq")).key.isEmpty());
}

void TestOnline::newsPageAvailability_data()
{
    QTest::addColumn<LocalHttpServer::Route>("route");
    QTest::addColumn<bool>("available");

    // A successful reply with nothing in it means that there is no news page, just like an error
    // or a timeout.
    QTest::newRow("empty body") << routeWith(200, QByteArray()) << false;
    QTest::newRow("error reply") << routeWith(404, "<html>missing</html>") << false;
    QTest::newRow("silent server") << silentRoute() << false;
    QTest::newRow("page") << routeWith(200, "<html>news</html>") << true;
}

void TestOnline::newsPageAvailability()
{
    QFETCH(LocalHttpServer::Route, route);
    QFETCH(bool, available);

    // The "_de" in the file name follows the user language set in initTestCase().
    mServer.setRoute(updates(QStringLiteral("newspage_full/newspage_de.html")), route);
    NewsPageLoader loader;
    // The network manager exists as soon as the loader is built and can be found by name.
    // HolidayListLoader, by contrast, has none at that point.
    QCOMPARE(loader.findChild<QNetworkAccessManager*>()->objectName(), QStringLiteral("NewsPageLoader"));
    QSignalSpy ready(&loader, &NewsPageLoader::ready);
    QSignalSpy uploadReady(&loader, &NewsPageLoader::uploadReady);
    QVERIFY(exactlyOne(ready));
    QCOMPARE(loader.newsPageAvailable(), available);
    QVERIFY(!loader.newsPageUploadAvailable());
    // Loading the page does not start the upload probe; that needs checkNewsPageUploadAvailable().
    QVERIFY(uploadReady.isEmpty());
}

void TestOnline::latestUploadProbeCounts()
{
    const QString upload = updates(QStringLiteral("newspage_upload/newspage_upload_de.html"));
    mServer.setRoute(updates(QStringLiteral("newspage_full/newspage_de.html")), routeWith(200, QByteArray()));
    // The first probe is held for longer than the short timeout might allow. Timed out, it would
    // no longer be the late answer this test needs.
    ProductUpdater::setTransferTimeout(15000);
    NewsPageLoader loader;
    QSignalSpy ready(&loader, &NewsPageLoader::ready);
    QVERIFY(ready.wait(5000));
    QSignalSpy uploadReady(&loader, &NewsPageLoader::uploadReady);

    // The first probe is held and answers last, with content; the second answers empty at once.
    LocalHttpServer::Route held = routeWith(200, "<html>upload news</html>");
    held.hold = true;
    mServer.setRoute(upload, held);
    const int before = mServer.requestCount(upload);
    loader.checkNewsPageUploadAvailable();
    // The route may be swapped only after the first probe has reached the server; otherwise that
    // probe would get the empty answer as well.
    QTRY_COMPARE(mServer.requestCount(upload), before + 1);
    mServer.setRoute(upload, routeWith(200, QByteArray()));
    loader.checkNewsPageUploadAvailable();
    QVERIFY(uploadReady.wait(5000));
    QVERIFY(!loader.newsPageUploadAvailable());
    mServer.release();
    // Gives the released answer time to arrive. If it were taken, the flag would turn true and a
    // second uploadReady would be counted.
    QTest::qWait(500);
    QCOMPARE(uploadReady.count(), 1);
    QVERIFY(!loader.newsPageUploadAvailable());
    QCOMPARE(ready.count(), 1);
}

void TestOnline::failedUploadProbeKeepsTheFlag()
{
    const QString upload = updates(QStringLiteral("newspage_upload/newspage_upload_de.html"));
    mServer.setRoute(updates(QStringLiteral("newspage_full/newspage_de.html")), routeWith(200, "<html>news</html>"));
    NewsPageLoader loader;
    QSignalSpy ready(&loader, &NewsPageLoader::ready);
    QVERIFY(ready.wait(5000));
    QSignalSpy uploadReady(&loader, &NewsPageLoader::uploadReady);

    // The flag has to become true first. It starts as false, and a failure that keeps false could
    // not be told from one that resets it.
    mServer.setRoute(upload, routeWith(200, "<html>upload news</html>"));
    loader.checkNewsPageUploadAvailable();
    QVERIFY(uploadReady.wait(5000));
    QVERIFY(loader.newsPageUploadAvailable());

    // An error and a timeout say nothing about the page, so the last known answer stays. An empty
    // 200 reply does, and clears the flag in latestUploadProbeCounts().
    for (const LocalHttpServer::Route& failing : {routeWith(500, "<html>down</html>"), silentRoute()}) {
        mServer.setRoute(upload, failing);
        // exactlyOne() expects a total count of 1, so each round needs a new spy.
        QSignalSpy failedReady(&loader, &NewsPageLoader::uploadReady);
        loader.checkNewsPageUploadAvailable();
        QVERIFY(exactlyOne(failedReady));
        QVERIFY(loader.newsPageUploadAvailable());
    }
    QVERIFY(loader.newsPageAvailable());
}

void TestOnline::holidayDownloadReplacesTheLocalCopy()
{
    const QString path = ApplicationDefault::localHolidayList();
    // The local copy names AT and the server sends DE, so the country found later tells which of
    // the two was read.
    QVERIFY(writeBytes(path, holidays("AT", "20261026")));
    const QByteArray served = holidays("DE", "20261003");
    mServer.setRoute(updates(QStringLiteral("holidays.xml")), routeWith(200, served));

    HolidayListLoader loader;
    // The manager is created only once loading starts, which happens after the constructor has
    // returned to the event loop.
    QCOMPARE(loader.findChild<QNetworkAccessManager*>(), nullptr);
    QSignalSpy finished(&loader, &HolidayListLoader::loadingFinished);
    // Nothing is known before the download has been handled.
    QVERIFY(!loader.hasValidData());
    QVERIFY(exactlyOne(finished));
    QVERIFY(loader.isFinished());
    QCOMPARE(loader.findChild<QNetworkAccessManager*>()->objectName(), QStringLiteral("HolidayListLoader"));
    // The reply is stored byte for byte, not written anew from the parsed data.
    QCOMPARE(fileBytes(path), served);
    QCOMPARE(loader.holidayDefinitions().size(), 1);
    QCOMPARE(loader.holidayDefinitions().first().key(), QStringLiteral("DE"));
    // The country's own day comes first, then the one that region BY adds.
    const QList<HolidayDayDefinition> days{HolidayDayDefinition(QDate(2026, 10, 3)), HolidayDayDefinition(QDate(2027, 1, 6))};
    QCOMPARE(loader.dateListForKey(QStringLiteral("DE;BY")), days);
    // A closing semicolon in the key makes no difference.
    QCOMPARE(loader.dateListForKey(QStringLiteral("DE;BY;")), days);
    // No temporary file is left beside the copy.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void TestOnline::failedHolidayDownloadReadsTheLocalCopy_data()
{
    QTest::addColumn<LocalHttpServer::Route>("route");
    // Part of the expected message. It separates a failed transfer, an empty reply and a document
    // without holidays, which lead to the same fallback.
    QTest::addColumn<QString>("log");

    const QByteArray good = holidays("DE", "20261003");
    QTest::newRow("error reply") << routeWith(500, good) << "no Holiday List Update found";
    QTest::newRow("silent server") << silentRoute() << "no Holiday List Update found";
    QTest::newRow("empty body") << routeWith(200, QByteArray())
                                << "error on receiving remote holiday list \"data is null\": networkError(";
    QTest::newRow("garbage") << routeWith(200, "garbage") << "gives no holidays";
    // The only day belongs to region BY and the country has no dates of its own. That counts as no
    // holidays, so such a document does not replace the local copy.
    QTest::newRow("no list with days")
        << routeWith(200, "<holidays><result><DE><regions><BY><dates><d><value>20270106</value></d></dates></BY></regions></DE></result></holidays>")
        << "gives no holidays";
    QTest::newRow("cut off") << routeWith(200, good.left(good.size() / 2)) << "gives no holidays";
}

void TestOnline::failedHolidayDownloadReadsTheLocalCopy()
{
    QFETCH(LocalHttpServer::Route, route);
    QFETCH(QString, log);

    const QString path = ApplicationDefault::localHolidayList();
    const QByteArray local = holidays("AT", "20261026");
    QVERIFY(writeBytes(path, local));
    mServer.setRoute(updates(QStringLiteral("holidays.xml")), route);

    HolidayListLoader loader;
    QSignalSpy finished(&loader, &HolidayListLoader::loadingFinished);
    QVERIFY(exactlyOne(finished));
    QVERIFY(!sLog.filter(log).isEmpty());
    // A reply that cannot be used must not overwrite the last good list on disk.
    QCOMPARE(md5(fileBytes(path)), md5(local));
    QCOMPARE(loader.holidayDefinitions().size(), 1);
    QCOMPARE(loader.holidayDefinitions().first().key(), QStringLiteral("AT"));
    // Asked for without a region, AT gives its own day only; the day of BY is left out.
    QCOMPARE(loader.dateListForKey(QStringLiteral("AT")).size(), 1);
}

void TestOnline::unwritableLocalCopyIsKept()
{
    // Root writes anywhere: the loader runs as the unprivileged user in a home of its own, whose
    // holiday folder belongs to root.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Qt writes these permissions as four hex digits for owner, user, group and others, so 0x7777
    // lets everybody write, including the user the child runs as.
    QVERIFY(QFile::setPermissions(home.path(), QFile::Permissions(0x7777)));
    makeReachable(home.path());
    // The child derives its data folder from these variables. With all of them pointing into the
    // temporary home, it cannot touch the files of the user running the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(QLatin1String(variable), home.path());
    // The inherited folder belongs to the calling user, not to the one the child runs as.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // Returns the child's output as lines. A crash, a timeout or a non-zero exit code gives the
    // single line "failed", which no caller accepts: it neither starts with the home path nor
    // equals "keys=DE".
    const auto runChild = [&environment](const QStringList& arguments) {
        QProcess child;
        child.setProcessEnvironment(environment);
        startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            qWarning().noquote() << child.readAllStandardError();
            return QStringList{QStringLiteral("failed")};
        }
        return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };

    // Asks the child for the path, because the parent's own localHolidayList() belongs to a
    // different environment.
    const QStringList where = runChild({QStringLiteral("--holiday-path")});
    QCOMPARE(where.size(), 1);
    const QString path = where.first();
    const QString folder = QFileInfo(path).path();
    QVERIFY(path.startsWith(home.path()));
    // Whatever the first run created there may belong to the child's user. The folder is made
    // afresh by the parent so that the child has no right to write in it.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QDir().mkpath(folder));
    // Group and others may read and enter but not write; the file set below is likewise readable
    // only. Both are needed, since a writable folder would allow the file to be replaced.
    QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
    const QByteArray local = holidays("AT", "20261026");
    QVERIFY(writeBytes(path, local));
    QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6644)));

    mServer.setRoute(updates(QStringLiteral("holidays.xml")), routeWith(200, holidays("DE", "20261003")));
    // The parent blocks in waitForFinished() while the child downloads, so the server has to
    // answer without the help of this thread's event loop.
    const QStringList lines = runChild({QStringLiteral("--holiday-download"), mServer.url(QStringLiteral("/updates/"))});
    // The lists come from the download; the fallback of the last good one is untouched.
    QCOMPARE(lines, QStringList{QStringLiteral("keys=DE")});
    QCOMPARE(md5(fileBytes(path)), md5(local));
    // A temporary file left behind by the failed attempt to save would show up here.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void TestOnline::controlFileConsistency_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("consistent");

    const QByteArray head = "<u updateVersion=\"3.0\" minAppVersion=\"1.0\" maxAppVersion=\"9.0\" ";
    // The accepted baseline. Each later row changes one thing about it, so a rejection points to
    // that attribute.
    QTest::newRow("six attributes") << head + "dataFileName=\"d.bin\" dataFileHash=\"ab\" dataFileSize=\"3\"/>" << true;
    QTest::newRow("size 0") << head + "dataFileName=\"d.bin\" dataFileHash=\"ab\" dataFileSize=\"0\"/>" << false;
    QTest::newRow("size -1") << head + "dataFileName=\"d.bin\" dataFileHash=\"ab\" dataFileSize=\"-1\"/>" << false;
    QTest::newRow("size x") << head + "dataFileName=\"d.bin\" dataFileHash=\"ab\" dataFileSize=\"x\"/>" << false;
    QTest::newRow("no hash") << head + "dataFileName=\"d.bin\" dataFileSize=\"3\"/>" << false;
    // The data file must be a plain name within the update folder. Separators of either kind and
    // the two dot names are refused, as they would lead to another place.
    for (const char* name : {"../x", "a/b", "..", ".", "a\\b"})
        QTest::newRow(name) << head + "dataFileName=\"" + name + "\" dataFileHash=\"ab\" dataFileSize=\"3\"/>" << false;
}

void TestOnline::controlFileConsistency()
{
    QFETCH(QByteArray, control);
    QFETCH(bool, consistent);
    // Given a QByteArray, ProductUpdate parses it as the document itself;
    // verifiedDataIsInstalled() passes a QString, which names a control file on disk.
    QCOMPARE(ProductUpdate(control).isConsistent(), consistent);
}

void TestOnline::newerUpdatesAreDownloaded_data()
{
    QTest::addColumn<QByteArray>("installed");
    QTest::addColumn<QByteArray>("remote");
    QTest::addColumn<bool>("download");

    QTest::newRow("nothing installed") << QByteArray() << QByteArray("3.0") << true;
    QTest::newRow("same version") << QByteArray("3.0") << QByteArray("3.0") << false;
    QTest::newRow("older remote") << QByteArray("3.0") << QByteArray("2.9") << false;
    // 3.0.1 has a third number and so ranks above 3.0, while 2.9 ranks below it.
    QTest::newRow("newer remote") << QByteArray("3.0") << QByteArray("3.0.1") << true;
}

void TestOnline::newerUpdatesAreDownloaded()
{
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, remote);
    QFETCH(bool, download);

    // The update folder is shared by the whole run, so leftovers of another row would count as an
    // installed version.
    ProductUpdater::deleteLocal();
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    // The control file alone is written, without its data: its version is what the decision
    // depends on.
    if (!installed.isEmpty())
        QVERIFY(writeBytes(folder + ApplicationDefault::productUpdateControlFileName(), controlFile(installed, "abc")));
    ProductUpdater updater(ProductManager::instance());
    // false: the product part waits for the data download.
    QCOMPARE(updater.handleControlFile(controlFile(remote, "abc")), !download);
    // The message appears for an older remote version too, not just for an equal one.
    QCOMPARE(!sLog.filter(QStringLiteral("local and remote product update is same")).isEmpty(), !download);
    ProductUpdater::deleteLocal();
}

void TestOnline::verifiedDataIsInstalled_data()
{
    QTest::addColumn<bool>("damage");
    QTest::addColumn<bool>("upperCaseHash");
    QTest::addColumn<bool>("installed");

    QTest::newRow("verified") << false << false << true;
    QTest::newRow("one byte changed") << true << false << false;
    // The data is intact, but the hash is compared with its case, so an upper-case digest is
    // refused like a wrong one.
    QTest::newRow("upper-case hash") << false << true << false;
}

void TestOnline::verifiedDataIsInstalled()
{
    QFETCH(bool, damage);
    QFETCH(bool, upperCaseHash);
    QFETCH(bool, installed);

    // An earlier installation that must survive a failed one.
    ProductUpdater::deleteLocal();
    const QString folder = ApplicationDefault::productUpdateDirectory(false);
    const QByteArray oldData = productBlob({{QStringLiteral("acryl_40x30.xml"), "<product old=\"1\"/>"}});
    const QByteArray oldControl = controlFile("2.0", oldData);
    QVERIFY(writeBytes(folder + ApplicationDefault::productUpdateControlFileName(), oldControl));
    QVERIFY(writeBytes(folder + QStringLiteral("data.bin"), oldData));

    QByteArray data = productBlob({{QStringLiteral("acryl_40x30.xml"), "<product new=\"1\"/>"},
                                   {QStringLiteral("other.xml"), "<product/>"}});
    const QByteArray control = controlFile("3.0", data, "data.bin", upperCaseHash ? md5(data).toHex().toUpper() : QByteArray());
    ProductUpdater updater(ProductManager::instance());
    // Comes first because it tells the updater which version, size and hash to expect;
    // handleDataFile() receives nothing but the bytes.
    QVERIFY(!updater.handleControlFile(control));
    // Flips one bit of the last byte, turning the closing '>' (0x3E) into 0x1E. The size stays the
    // same, so the hash alone can reveal the change.
    if (damage)
        data[data.size() - 1] = char(data.at(data.size() - 1) ^ 0x20);
    updater.handleDataFile(data);

    // Control file and data must change together or not at all; a new control file beside old data
    // would describe the wrong bytes.
    QCOMPARE(fileBytes(folder + ApplicationDefault::productUpdateControlFileName()), installed ? control : oldControl);
    QCOMPARE(md5(fileBytes(folder + QStringLiteral("data.bin"))), md5(installed ? data : oldData));
    // Split at the quotes, the values stand at odd places: version 1, the two application limits 3
    // and 5, file name 7, hash 9.
    if (installed)
        QCOMPARE(md5(fileBytes(folder + QStringLiteral("data.bin"))).toHex(), QByteArray(controlFile("3.0", data).split('"').at(9)));
    // No temporary folder is left in the data folder.
    const QDir dataFolder(QFileInfo(QDir::cleanPath(folder)).absolutePath());
    // Looks for folders named with 32 lower-case hex digits beside the update folder; one left
    // over would mean that the work was not cleaned up.
    QCOMPARE(dataFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))),
             QStringList());
    // What is installed is read back.
    const QHash<QString, QByteArray> read = ProductUpdate(folder + ApplicationDefault::productUpdateControlFileName()).productData(folder);
    QCOMPARE(read.value(QStringLiteral("acryl_40x30.xml")), installed ? QByteArray("<product new=\"1\"/>") : QByteArray("<product old=\"1\"/>"));
    ProductUpdater::deleteLocal();
}

void TestOnline::damagedBlobGivesNoData_data()
{
    QTest::addColumn<QByteArray>("blob");

    // Announces three entries and holds two, so the reader runs out of bytes at the third.
    QTest::newRow("count above the entries") << productBlob({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}}, 3);
    QTest::newRow("duplicate names") << productBlob({{"a.xml", "<a/>"}, {"a.xml", "<b/>"}});
    // One bad entry spoils the blob: "a.xml" is sound, yet it is not returned either.
    QTest::newRow("empty content") << productBlob({{"a.xml", "<a/>"}, {"b.xml", QByteArray()}});
    QTest::newRow("count 0") << productBlob({}, 0);
}

void TestOnline::damagedBlobGivesNoData()
{
    QFETCH(QByteArray, blob);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QVERIFY(writeBytes(folder + QStringLiteral("data.bin"), blob));
    // The control file is built from the damaged blob, so size and hash agree with it. The
    // rejection can then come only from the structure inside.
    QVERIFY(ProductUpdate(controlFile("3.0", blob)).productData(folder).isEmpty());
    // The reader itself works: the same entries without the damage are read.
    const QByteArray good = productBlob({{"a.xml", "<a/>"}, {"b.xml", "<b/>"}});
    QVERIFY(writeBytes(folder + QStringLiteral("data.bin"), good));
    QCOMPARE(ProductUpdate(controlFile("3.0", good)).productData(folder).size(), 2);
}

void TestOnline::archiveFormIsUnpacked_data()
{
    QTest::addColumn<QString>("extraName");
    QTest::addColumn<bool>("innerBlob");
    QTest::addColumn<bool>("read");

    QTest::newRow("with translations") << "translations/app_de.qm" << true << true;
    QTest::newRow("without translations") << QString() << true << true;
    // The inner control file still names data.bin, but the archive does not contain it.
    QTest::newRow("naming a missing blob") << QString() << false << false;
    QTest::newRow("entry leaving the folder") << "../../evil.txt" << true << false;
    QTest::newRow("absolute entry") << "/tmp/evil.txt" << true << false;
    QTest::newRow("symbolic link entry") << "evil.txt@link" << true << false;
}

void TestOnline::archiveFormIsUnpacked()
{
    QFETCH(QString, extraName);
    QFETCH(bool, innerBlob);
    QFETCH(bool, read);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QStringLiteral("/productupdate_2_0/");
    QVERIFY(QDir().mkpath(folder));
    const QByteArray blob = productBlob({{QStringLiteral("acryl_40x30.xml"), "<product/>"}});
    // Two control files are in play. This inner one describes the blob, and the one given to
    // ProductUpdate below describes the archive around it, each with the hash and size of its own
    // data.
    QList<QPair<QString, QByteArray>> entries{{ApplicationDefault::productUpdateControlFileName(), controlFile("3.0", blob)}};
    if (innerBlob)
        entries.append({QStringLiteral("data.bin"), blob});
    // For a link entry the content is the target of the link.
    if (extraName.endsWith(QLatin1String("@link")))
        entries.append({extraName, "/etc/passwd"});
    else if (!extraName.isEmpty())
        entries.append({extraName, "not a translation"});
    const QString archive = folder + QStringLiteral("data.lpu");
    QVERIFY(writeArchive(archive, entries));
    const QByteArray archiveBytes = fileBytes(archive);

    const QHash<QString, QByteArray> data = ProductUpdate(controlFile("3.0", archiveBytes, "data.lpu")).productData(folder);
    QCOMPARE(data.value(QStringLiteral("acryl_40x30.xml")), read ? QByteArray("<product/>") : QByteArray());
    // After a successful unpacking the archive is gone and the files from within take its place.
    if (read)
        QVERIFY(!QFileInfo::exists(archive));
    // The content is no real translation, so the message shows that the unpacked file was at least
    // tried.
    if (extraName.startsWith(QLatin1String("translations")))
        QVERIFY(!sLog.filter(QStringLiteral("can not load translator")).isEmpty());
    // Nothing of a hostile archive is unpacked, inside the folder or out of it.
    if (extraName.contains(QLatin1String("evil"))) {
        QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/evil.txt")));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/evil.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("data.bin")));
    }
}

void TestOnline::priceDocumentEntries_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("basePrice");
    QTest::addColumn<QString>("stepPrice");
    QTest::addColumn<int>("scalePrices");

    // The name of the price container is matched without regard to case, whereas the next row
    // shows that the names inside it must be in lower case.
    QTest::newRow("container in upper case")
        << QByteArray("<products><product id=\"p\"><PRICE><baseprice>1@EUR</baseprice><stepprice>2@EUR</stepprice>"
                      "</PRICE></product></products>") << "1@EUR" << "2@EUR" << 0;
    QTest::newRow("base price not in lower case")
        << QByteArray("<products><product id=\"p\"><price><BasePrice>1@EUR</BasePrice></price></product></products>")
        << QString() << QString() << 0;
    // The step price is a sibling of the container and not inside it, so it is ignored while the
    // base price still counts.
    QTest::newRow("step price outside the container")
        << QByteArray("<products><product id=\"p\"><price><baseprice>1@EUR</baseprice></price><stepprice>2@EUR</stepprice>"
                      "</product></products>") << "1@EUR" << QString() << 0;
    // Products are found at any depth, and so is a base price within its container, here below x.
    // The second entry for "p" replaces 1@EUR with 3@EUR and brings two scale prices.
    QTest::newRow("products anywhere, the later one wins")
        << QByteArray("<a><product id=\"p\"><price><baseprice>1@EUR</baseprice></price></product>"
                      "<b><c><product id=\"p\"><price><x><baseprice>3@EUR</baseprice></x>"
                      "<scaleprice from=\"1\" to=\"9\">4@EUR</scaleprice><scaleprice from=\"10\" to=\"99\"><i>5@EUR</i></scaleprice>"
                      "</price></product></c></b></a>") << "3@EUR" << QString() << 2;
    QTest::newRow("empty id")
        << QByteArray("<products><product id=\"\"><price><baseprice>1@EUR</baseprice></price></product></products>")
        << QString() << QString() << 0;
    QTest::newRow("not XML") << QByteArray("garbage") << QString() << QString() << 0;
}

void TestOnline::priceDocumentEntries()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, basePrice);
    QFETCH(QString, stepPrice);
    QFETCH(int, scalePrices);

    ProductUpdater updater(ProductManager::instance());
    updater.handlePriceFile(document);
    const PriceUpdate update = updater.priceUpdateForProduct(QStringLiteral("p"));
    // A base price is what makes an update valid. In the rows without one the product has no
    // usable entry.
    QCOMPARE(update.isValid(), !basePrice.isEmpty());
    QCOMPARE(update.basePrice(), basePrice);
    QCOMPARE(update.stepPrice(), stepPrice);
    QCOMPARE(update.scalePrices().size(), scalePrices);
    // A scale price keeps its whole element, children too.
    if (scalePrices)
        QVERIFY(update.scalePrices().last().contains(QLatin1String("<i>5@EUR</i>")));
}

void TestOnline::priceUpdateReachesTheCatalogue()
{
    // The price file answers after the control file: the result waits for both parts.
    LocalHttpServer::Route prices = routeWith(200,
        "<products><product id=\"acryl_40x30\"><price><baseprice>99.5@EUR;120.5@CHF</baseprice></price></product>"
        "<product id=\"acryl_40x30\"><Price><BasePrice>1@EUR</BasePrice></Price></product></products>");
    // Holding the price reply fixes the order: the control file's reply can be handled while the
    // price part is still open.
    prices.hold = true;
    mServer.setRoute(updates(QStringLiteral("priceupdate.xml")), prices);
    // The held reply must outlast the wait below without running into the short timeout.
    ProductUpdater::setTransferTimeout(15000);
    ProductManager* manager = ProductManager::instance();
    // Guards the assumption that no earlier test has built the catalogue, since the prices are
    // checked on the product it holds after the update.
    QVERIFY(!manager->isCatalogueBuilt());
    QSignalSpy finished(manager, &ProductManager::productUpdateFinished);
    const QString control = updates(QStringLiteral("productupdate_2_0/") + ApplicationDefault::productUpdateControlFileName());
    const int before = mServer.requestCount(control);
    manager->triggerProductUpdate();
    // Shows that the control request has arrived; the pause after it leaves time for its reply to
    // be handled. A finished signal by then would mean that the price part was not waited for.
    QTRY_COMPARE(mServer.requestCount(control), before + 1);
    QTest::qWait(300);
    QVERIFY(finished.isEmpty());
    mServer.release();
    QVERIFY(finished.wait(10000));
    const Product* product = manager->productForId(QStringLiteral("acryl_40x30"));
    QVERIFY(product);
    // "99.5@EUR;120.5@CHF" gives one amount for each currency. The second entry of the document
    // writes BasePrice with capitals, so it offers no base price and does not displace 99.5 with
    // 1.
    QCOMPARE(product->basePrice().values().value(QStringLiteral("EUR")), 99.5);
    QCOMPARE(product->basePrice().values().value(QStringLiteral("CHF")), 120.5);
}

int main(int argc, char** argv)
{
    // Created before the switches are looked at, because the standard paths and the loader's event
    // loop need an application object.
    QApplication application(argc, argv);
    // Steps run as another user by the tests above.
    if (argc == 2 && qstrcmp(argv[1], "--holiday-path") == 0) {
        QTextStream(stdout) << ApplicationDefault::localHolidayList() << '\n';
        return 0;
    }
    // The switches are handled before qExec(), which would reject them as unknown options.
    if (argc == 3 && qstrcmp(argv[1], "--holiday-download") == 0) {
        // Must come before the loader is built, or it would not ask the server of the parent
        // process.
        ProductUpdater::setRequestBase(QString::fromLocal8Bit(argv[2]));
        HolidayListLoader loader;
        QSignalSpy finished(&loader, &HolidayListLoader::loadingFinished);
        // Without the signal the exit code is 1, which runChild() in the parent turns into
        // "failed".
        if (!finished.wait(10000))
            return 1;
        QStringList keys;
        for (const HolidayDefinition& definition : loader.holidayDefinitions())
            keys << definition.key();
        QTextStream(stdout) << "keys=" << keys.join(QLatin1Char(',')) << '\n';
        return 0;
    }
    TestOnline test;
    // The exit code is the number of failed tests, so 0 means success.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_online.moc"
