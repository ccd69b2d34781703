/*
 * Runs the updater against a local HTTP server: a test builds an appcast in memory, serves it,
 * lets a BasicUpdateDriver work on it, and compares the resulting step, error text, files on disk
 * and relaunch codes. initTestCase() sets what holds for the whole process, namely TMPDIR, the
 * application version, the request base and the relaunch function. init() and cleanup() renew the
 * simulated platform, the scratch folder and the shared Updater around each data row. check()
 * publishes a feed and returns a driver that is still working, so the tests wait in the event loop
 * before they compare. Tests that need a real disk image build one with xorriso and skip when that
 * fails.
 */
#include "LocalHttpServer.h"
#include "UpdateTestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "online/ProductUpdater.h"
#include "platform/AppcastItem.h"
#include "platform/BasicUpdateDriver.h"
#include "platform/DeploymentSettings.h"
#include "platform/PlatformAnswers.h"
#include "platform/Updater.h"
#include "sources/Network.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <openssl/evp.h>

#include <memory>

#include <unistd.h>

namespace {

constexpr const char *kVersion = "6.0.3";

// The items go in as raw XML without escaping, so they must be well-formed already.
QByteArray feed(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss><channel>" + items + "</channel></rss>";
}

// One appcast entry. The defaults describe a newer Intel offer that the simulated 11.0 system may
// install, so a test sets only the fields it is about.
struct Offer {
    QByteArray version = "7.0.0";
    QByteArray os = "Q_OS_MAC";
    QByteArray url;
    // Well-formed but not computed from an image; a test that gets as far as the checksum must set
    // its own.
    QByteArray md5 = "0123456789abcdef0123456789abcdef";
    QByteArray minimum = "10.14";
    // Base64 text. When empty, item() leaves the attribute out altogether instead of writing an
    // empty one.
    QByteArray signature;
};

// Writes one item element per offer in list order. Title and date are the same for each, so only
// the fields of Offer tell two entries apart.
QByteArray item(const QList<Offer> &offers)
{
    QByteArray items;
    for (const Offer &offer : offers) {
        items += "<item><title>Release</title><version>" + offer.version + "</version><pubDate>2024-02-10T10:00:00</pubDate>"
                 "<supported_os mac=\"" + offer.minimum + "\"/><enclosure os=\"" + offer.os + "\" url=\"" + offer.url
                 + "\" md5=\"" + offer.md5 + "\""
                 + (offer.signature.isEmpty() ? QByteArray() : " signature=\"" + offer.signature + "\"") + "/></item>";
    }
    return feed(items);
}

// An Ed25519 key pair made for the run: the raw public key and a signing function.
class SigningKey
{
public:
    // A failing step leaves mKey null instead of reporting it. publicKey() then returns an empty
    // array, which installsWholeChain() tests before it relies on the key.
    SigningKey()
    {
        EVP_PKEY_CTX *context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        if (context && EVP_PKEY_keygen_init(context) == 1)
            EVP_PKEY_keygen(context, &mKey);
        // Reached on the failure path too; OpenSSL ignores a null context here.
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(mKey); }

    QByteArray publicKey() const
    {
        // Goes in as the capacity of the buffer and comes back as the number of bytes written. A
        // raw Ed25519 public key has 32 bytes.
        size_t size = 32;
        QByteArray key(32, '\0');
        if (!mKey || EVP_PKEY_get_raw_public_key(mKey, reinterpret_cast<unsigned char *>(key.data()), &size) != 1)
            return QByteArray();
        return key;
    }

    // Ed25519 does its own hashing, so the digest argument stays null, and the whole message goes
    // into one EVP_DigestSign call because OpenSSL offers no piecewise update for it. The
    // signature has 64 bytes; a failure gives an empty array.
    QByteArray sign(const QByteArray &message) const
    {
        EVP_MD_CTX *context = EVP_MD_CTX_new();
        QByteArray signature(64, '\0');
        size_t size = 64;
        const bool ok = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, mKey) == 1
                        && EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &size,
                                          reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()))
                               == 1;
        EVP_MD_CTX_free(context);
        return ok ? signature : QByteArray();
    }

private:
    // Owned by this object and freed in the destructor; null until generation succeeds.
    EVP_PKEY *mKey = nullptr;
};

// Exposes the offer rules and plays the document manager's relaunch.
class TestDriver : public BasicUpdateDriver
{
public:
    using BasicUpdateDriver::hostSupportsItem;
    using BasicUpdateDriver::setCurrentStep;
    // Sets only the flag. Together with setCurrentStep() it puts a driver into an end state
    // without a download or an installation having run.
    void finish() { setFinished(true); }
};

} // namespace

class tst_Updater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void minimumSystemVersion_data();
    void minimumSystemVersion();
    void choosesOffer_data();
    void choosesOffer();
    void silentCheckWithoutUpdate();
    void checksJoinTheOneUnderWay();
    void installedUpdateOffersRestart();
    void failures_data();
    void failures();
    void downloadFolderNotOurs_data();
    void downloadFolderNotOurs();
    void installsWholeChain_data();
    void installsWholeChain();
    void relaunchRefused();
    void shutdown_data();
    void shutdown();

private:
    // A driver checking the served feed; null after time-out.
    std::unique_ptr<BasicUpdateDriver> check(const QByteArray &feedBytes, bool silent = false);
    bool waitForStep(BasicUpdateDriver *driver, BasicUpdateDriver::UpdateStep step, int timeoutMs = 30000);
    bool makeImage(QByteArray *bytes);
    // Must name the same path as the route that check() sets.
    QString feedUrl() const { return mServer.url(QStringLiteral("/updates/appcast_mac.xml")); }
    // Only builds the address. The test has to publish a route under the same name before the
    // driver asks for it.
    QByteArray imageUrl(const QString &name = QStringLiteral("Tessaravond-7.0.0.dmg")) const
    {
        return mServer.url(QStringLiteral("/files/") + name).toUtf8();
    }

    // Lives for the whole run because TMPDIR points into it, whereas mDir is replaced for each
    // row.
    QTemporaryDir mTemp;
    // Scratch space of one row: the image and its content, the mount root and the installed
    // bundle.
    std::unique_ptr<QTemporaryDir> mDir;
    // Shared by all rows, which is why failures() compares request counts with values taken
    // beforehand.
    LocalHttpServer mServer;
    // The codes handed to the relaunch function, in order. They are recorded and not acted on, so
    // the test process keeps running.
    QList<int> mRelaunches;
    // What the relaunch function returns; false plays an application that refuses to restart.
    bool mRelaunchAnswer = true;
    QByteArray mImage;
};

void tst_Updater::initTestCase()
{
    QVERIFY(mTemp.isValid());
    // The private download folder lands in this run's own temporary folder.
    qputenv("TMPDIR", QFile::encodeName(mTemp.path()));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QVERIFY(mServer.startServing());
    ProductUpdater::setRequestBase(mServer.url(QStringLiteral("/updates/")));
    // The function is registered once, but reads mRelaunchAnswer at the time of the call, so a
    // test can still change the answer later.
    BasicUpdateDriver::setRelaunchFunction([this](int code) {
        mRelaunches.append(code);
        return mRelaunchAnswer;
    });
}

void tst_Updater::init()
{
    // Made first, because the mount root and the bundle path below lie inside it.
    mDir = std::make_unique<QTemporaryDir>();
    PlatformAnswers::reset();
    // Plays a native Intel Mac on whatever machine runs the tests. choosesOffer() changes
    // translatedQuery for its silicon rows and minimumSystemVersion() changes the system version.
    PlatformAnswers::current().macOS = true;
    PlatformAnswers::current().cpuArchitecture = QStringLiteral("x86_64");
    PlatformAnswers::current().translatedQuery = 0;
    PlatformAnswers::current().systemVersion = QStringLiteral("11.0");
    PlatformAnswers::current().mountRoot = mDir->filePath(QStringLiteral("volumes"));
    PlatformAnswers::current().bundlePath = mDir->filePath(QStringLiteral("opt/Tessaravond"));
    mRelaunches.clear();
    mRelaunchAnswer = true;
}

void tst_Updater::cleanup()
{
    // Replaces the settings path that installsWholeChain() may have set, which points into the
    // folder removed below.
    DeploymentSettings::setSourceFile(QString());
    // The Updater is one object for the whole process, while drivers such as the one in
    // installedUpdateOffersRestart() belong to a single test. It must not carry one into the next
    // row.
    Updater::instance()->setCurrentUpdate(nullptr);
    PlatformAnswers::reset();
    // This folder lies under mTemp and not under mDir, so files of a failed update would otherwise
    // still be there for the next row.
    removeDirRecursive(BasicUpdateDriver::downloadFolder());
    mDir.reset();
}

// Sets the route and the silent flag before it starts the check, and returns without waiting for
// the answer. Spies that a test attaches right afterwards still catch the signals sent later from
// the event loop. The caller owns the driver and must keep it alive while it works.
std::unique_ptr<BasicUpdateDriver> tst_Updater::check(const QByteArray &feedBytes, bool silent)
{
    LocalHttpServer::Route route;
    route.body = feedBytes;
    mServer.setRoute(QStringLiteral("/updates/appcast_mac.xml"), route);
    auto driver = std::make_unique<BasicUpdateDriver>();
    driver->setSilent(silent);
    driver->checkForUpdates(QUrl(feedUrl()), nullptr);
    return driver;
}

// Looks at the step every 20 ms with the event loop running, and stops early when the driver has
// finished in another step, so a failed update is reported at once and not after 30 seconds. A
// step that comes and goes between two looks is missed: wait only for steps at which the driver
// rests, such as ExtractingFinished.
bool tst_Updater::waitForStep(BasicUpdateDriver *driver, BasicUpdateDriver::UpdateStep step, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (driver->currentStep() != step && timer.elapsed() < timeoutMs) {
        if (driver->isFinished() && driver->currentStep() != step)
            break;
        QTest::qWait(20);
    }
    // QVERIFY on the result would only say false, so the step actually reached and the error text
    // go to the log.
    if (driver->currentStep() != step)
        qWarning() << "step" << BasicUpdateDriver::stepName(driver->currentStep()) << driver->updateError();
    return driver->currentStep() == step;
}

// Packs a small bundle into image.dmg and hands back its bytes. False stands for a missing xorriso
// as well as for a failed step, and the callers answer it with a skip. The content folder and the
// image stay in mDir, where failures() renames the bundle and installsWholeChain() runs md5sum.
bool tst_Updater::makeImage(QByteArray *bytes)
{
    if (!hasXorriso())
        return false;
    const QString content = mDir->filePath(QStringLiteral("content"));
    if (!writeFileMakingFolders(content + QStringLiteral("/Tessaravond.app/bin/tessaravond"), "new program\n")
        || !writeFileMakingFolders(content + QStringLiteral("/Tessaravond.app/Resources/data.txt"), "new data\n"))
        return false;
    const QString image = mDir->filePath(QStringLiteral("image.dmg"));
    if (!makeDiskImage(content, image))
        return false;
    *bytes = fileBytes(image);
    return !bytes->isEmpty();
}

void tst_Updater::minimumSystemVersion_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("system");
    QTest::addColumn<bool>("supported");
    QTest::newRow("10.15 on 10.14") << "10.15" << "10.14" << false;
    QTest::newRow("10.15 on 10.15") << "10.15" << "10.15" << true;
    QTest::newRow("10.15 on 11.0") << "10.15" << "11.0" << true;
    // Only a minimum of exactly two parts holds an offer back: 10.15.7 and 11 are both above
    // 10.14, yet both are expected to count as supported, as is an empty text.
    QTest::newRow("three parts") << "10.15.7" << "10.14" << true;
    QTest::newRow("one part") << "11" << "10.14" << true;
    QTest::newRow("empty") << "" << "10.14" << true;
    QTest::newRow("not a number counts as 0") << "x.0" << "10.14" << true;
    // The null string is a marker: the test then clears the simulated version, and the driver's
    // own fallback has to reach 12.3.
    QTest::newRow("the default of this platform") << "12.3" << QString() << true;
}

// Asks the rule directly through TestDriver, with no feed or network involved.
void tst_Updater::minimumSystemVersion()
{
    QFETCH(QString, minimum);
    QFETCH(QString, system);
    QFETCH(bool, supported);
    if (system.isNull())
        PlatformAnswers::current().systemVersion.reset();
    else
        PlatformAnswers::current().systemVersion = system;
    AppcastItem item;
    item.minimumMacOSVersion = minimum;
    TestDriver driver;
    QCOMPARE(driver.hostSupportsItem(&item), supported);
}

void tst_Updater::choosesOffer_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QByteArray>("feedBytes");
    QTest::addColumn<QString>("chosen"); // the image name, empty for no update

    // The address names a loopback port that this test does not serve, so a chosen offer soon
    // fails to download and a row needs no image.
    auto offer = [](const QByteArray &version, const QByteArray &os, const QByteArray &name) {
        Offer o;
        o.version = version;
        o.os = os;
        o.url = "http://127.0.0.1:9/" + name;
        return o;
    };
    // Two offers on an Intel machine give no update, although 7.0.0 is newer than 6.0.3. The next
    // row has the same 7.0.0 offer alone, and there it is taken.
    QTest::newRow("Intel, two offers, one newer") << "intel"
        << item({offer("7.0.0", "Q_OS_MAC", "a.dmg"), offer("6.0.0", "Q_OS_MAC", "b.dmg")}) << QString();
    QTest::newRow("Intel, one newer offer") << "intel" << item({offer("7.0.0", "Q_OS_MAC", "a.dmg")}) << "a.dmg";
    QTest::newRow("Intel, same version") << "intel" << item({offer(kVersion, "Q_OS_MAC", "a.dmg")}) << QString();
    // Both offers have the same version, so the ARM mark alone decides.
    QTest::newRow("silicon, Intel and ARM offers") << "silicon"
        << item({offer("7.0.0", "Q_OS_MAC", "a.dmg"), offer("7.0.0", "Q_OS_MAC_ARM", "arm.dmg")}) << "arm.dmg";
    // Without an ARM offer the choice falls on b.dmg, which is both the last in the feed and the
    // higher version.
    QTest::newRow("silicon, two non-ARM offers: the later") << "silicon"
        << item({offer("7.0.0", "Q_OS_MAC", "a.dmg"), offer("7.1.0", "Q_OS_MAC", "b.dmg")}) << "b.dmg";
    // For an Intel build running translated, an ARM offer counts as an update even at the running
    // version 6.0.3. The row after it shows that an Intel offer of that version does not.
    QTest::newRow("translated Intel build, ARM offer of the same version") << "silicon"
        << item({offer(kVersion, "Q_OS_MAC_ARM", "arm.dmg")}) << "arm.dmg";
    QTest::newRow("translated Intel build, Intel offer of the same version") << "silicon"
        << item({offer(kVersion, "Q_OS_MAC", "a.dmg")}) << QString();
    // 12.0 lies above the simulated 11.0, so the offer is dropped although its version is newer.
    Offer tooNew = offer("7.0.0", "Q_OS_MAC", "a.dmg");
    tooNew.minimum = "12.0";
    QTest::newRow("needs a newer system") << "intel" << item({tooNew}) << QString();
}

void tst_Updater::choosesOffer()
{
    QFETCH(QString, machine);
    QFETCH(QByteArray, feedBytes);
    QFETCH(QString, chosen);
    // cpuArchitecture stays x86_64, so a silicon row plays an Intel build under translation, not a
    // native ARM build.
    if (machine == QLatin1String("silicon"))
        PlatformAnswers::current().translatedQuery = 1;
    // This value is fixed when Qt is built, unlike the answers that init() simulates.
    if (QSysInfo::buildCpuArchitecture() == QLatin1String("arm64"))
        QSKIP("the rows play an Intel build");
    auto driver = check(feedBytes);
    QSignalSpy shown(driver.get(), &UpdateDriver::showUpdateGUI);
    QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), 15000);
    if (chosen.isEmpty()) {
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::NoUpdateAvailable);
        QVERIFY(!driver->chosenItem());
        // A check that is not silent tells the user once that there is nothing new;
        // silentCheckWithoutUpdate() expects no such signal.
        QCOMPARE(shown.size(), 1);
    } else {
        // The closed port ends the download; the offer was chosen before.
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::UpdateFailed);
        QVERIFY(driver->chosenItem());
        QCOMPARE(driver->chosenItem()->fileUrl.fileName(), chosen);
    }
}

// Without an update a silent check ends differently from a visible one: the step is UpdateFailed
// with a message and an abort signal, where choosesOffer() sees NoUpdateAvailable and one request
// to show the window.
void tst_Updater::silentCheckWithoutUpdate()
{
    Offer same;
    same.version = kVersion;
    same.url = "http://127.0.0.1:9/a.dmg";
    auto driver = check(item({same}), true);
    QSignalSpy shown(driver.get(), &UpdateDriver::showUpdateGUI);
    QSignalSpy aborted(driver.get(), &UpdateDriver::updateAborted);
    QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), 15000);
    // Allows for the signal arriving after the driver already counts as finished.
    QTRY_COMPARE(aborted.size(), 1);
    QCOMPARE(driver->currentStep(), BasicUpdateDriver::UpdateFailed);
    QCOMPARE(driver->updateError(), QStringLiteral("You already have the newest version of Tessaravond."));
    QCOMPARE(shown.size(), 0);
}

// The feed route is set up so that the first check stays in Checking, which leaves it under way
// while two more calls arrive.
void tst_Updater::checksJoinTheOneUnderWay()
{
    LocalHttpServer::Route silent;
    silent.silent = true;
    mServer.setRoute(QStringLiteral("/updates/appcast_mac.xml"), silent);
    Updater *updater = Updater::instance();
    QSignalSpy shown(updater, &Updater::showUpdateGUI);
    updater->checkForUpdates(true);
    BasicUpdateDriver *driver = updater->currentUpdate();
    QVERIFY(driver);
    QCOMPARE(driver->currentStep(), BasicUpdateDriver::Checking);
    QCOMPARE(shown.size(), 0);

    // A second silent call must keep the same driver and stay unseen.
    updater->checkForUpdates(true);
    QCOMPARE(updater->currentUpdate(), driver);
    QCOMPARE(shown.size(), 0);
    QVERIFY(driver->isSilent());

    // A visible call also keeps the driver, but turns the silent check into a visible one and
    // shows it.
    updater->checkForUpdates(false);
    QCOMPARE(updater->currentUpdate(), driver);
    QCOMPARE(shown.size(), 1);
    QVERIFY(!driver->isSilent());
    // The order matters: the work is stopped, then the Updater lets go of the driver, and only
    // then is it deleted, so the Updater is not left holding a deleted object.
    driver->abortUpdate();
    updater->setCurrentUpdate(nullptr);
    delete driver;
}

// Step and finished flag are set by hand, since no installation has run. A new check must then
// keep this driver and show it, not replace it with a fresh one.
void tst_Updater::installedUpdateOffersRestart()
{
    TestDriver installed;
    installed.setCurrentStep(BasicUpdateDriver::InstallerFinished);
    installed.finish();
    Updater *updater = Updater::instance();
    updater->setCurrentUpdate(&installed);
    QSignalSpy shown(&installed, &UpdateDriver::showUpdateGUI);
    updater->checkForUpdates(false);
    QCOMPARE(updater->currentUpdate(), &installed);
    QCOMPARE(shown.size(), 1);

    // The install command of the overlay now asks for the restart.
    updater->installUpdate();
    QCOMPARE(mRelaunches, QList<int>{ApplicationDefault::applicationRestartCode()});
}

// fileLeft tells whether the downloaded file remains after the failure. It does when the checksum,
// the unpacking or the installation fails; a failed download leaves neither the file nor its
// folder.
void tst_Updater::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("fileLeft");
    const QString md5 = QStringLiteral("MD5 Check Error: MD5 Check not succeeded.");
    // The digest is the right one and only its case differs, so this row pins a case-sensitive
    // comparison.
    QTest::newRow("upper-case md5 in the feed") << "upper md5" << md5 << true;
    QTest::newRow("wrong md5") << "wrong md5" << md5 << true;
    QTest::newRow("download error") << "404" << "An error occurred while downloading the update. Please try again later." << false;
    QTest::newRow("download that stalls")
        << "stall" << "An error occurred while downloading the update. Please try again later." << false;
    // The checksum is correct for the served bytes, so the driver gets past that test and fails at
    // unpacking.
    QTest::newRow("zip offered") << "zip" << "An error occurred while extracting the archive. Please try again later." << true;
    QTest::newRow("download off the machine over http")
        << "remote" << "An error occurred while downloading the update. Please try again later." << false;
    QTest::newRow("no bundle in the image")
        << "no bundle" << "An error occurred while installing the update. Please try again later." << true;
}

void tst_Updater::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QFETCH(bool, fileLeft);
    // Enough for the rows that fail at or before unpacking; only "no bundle" needs a real image.
    QByteArray bytes = "not an image, but served whole";
    if (kind == QLatin1String("no bundle") && !makeImage(&bytes))
        QSKIP("xorriso is not installed");
    if (kind == QLatin1String("no bundle")) {
        // An image without a bundle: its content renamed.
        const QString content = mDir->filePath(QStringLiteral("content"));
        QVERIFY(QDir().rename(content + QStringLiteral("/Tessaravond.app"), content + QStringLiteral("/Other")));
        const QString image = mDir->filePath(QStringLiteral("plain.dmg"));
        QVERIFY(makeDiskImage(content, image));
        bytes = fileBytes(image);
    }
    const QString name = kind == QLatin1String("zip") ? QStringLiteral("x.zip") : QStringLiteral("update.dmg");
    LocalHttpServer::Route image;
    image.body = bytes;
    if (kind == QLatin1String("404"))
        image.status = 404;
    if (kind == QLatin1String("stall")) {
        // Announces 10 MB, sends 1,000 bytes and then nothing.
        bytes = QByteArray(10 * 1024 * 1024, 'x');
        image.body = bytes;
        image.stallAfter = 1000;
        Network::setDefaultTransferTimeout(1000);
    }
    // Stands outside the branch and runs on every way out. A failed QVERIFY or QCOMPARE returns
    // from the function at once, and later rows must not inherit the one-second limit.
    const auto restoreTimeout = qScopeGuard([] { Network::setDefaultTransferTimeout(15000); });
    mServer.setRoute(QStringLiteral("/files/") + name, image);
    // Several rows ask for update.dmg on the same server, so only the increase since this point
    // counts.
    const int requestsBefore = mServer.requestCount(QStringLiteral("/files/") + name);
    const int allBefore = mServer.requests().size();

    Offer offer;
    offer.url = kind == QLatin1String("remote") ? QByteArray("http://example.com/x.dmg") : imageUrl(name);
    // Taken after the stall branch has replaced the bytes. Outside the two md5 rows the checksum
    // is therefore right and cannot be the cause of the failure.
    offer.md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    if (kind == QLatin1String("upper md5"))
        offer.md5 = offer.md5.toUpper();
    if (kind == QLatin1String("wrong md5"))
        offer.md5 = QByteArray(32, 'a');
    auto driver = check(item({offer}));
    // This image unpacks without an error, and the missing bundle shows only during installation,
    // so the test has to ask for it.
    if (kind == QLatin1String("no bundle")) {
        QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::ExtractingFinished));
        driver->installUpdate();
    }
    // A stalled download ends on the transfer time-out, long before the peer drops the connection.
    QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), kind == QLatin1String("stall") ? 12000 : 30000);
    QCOMPARE(driver->currentStep(), BasicUpdateDriver::UpdateFailed);
    QCOMPARE(driver->updateError(), error);
    const QString folder = BasicUpdateDriver::downloadFolder();
    QCOMPARE(QFileInfo::exists(folder + QLatin1Char('/') + name), fileLeft);
    if (!fileLeft)
        QVERIFY(!QFileInfo::exists(folder));
    // For the foreign host, one new request in total means that only the feed was fetched here.
    // For the other rows, one request for the file also shows that the driver did not retry.
    if (kind == QLatin1String("remote"))
        QCOMPARE(mServer.requests().size(), allBefore + 1); // the feed only
    else
        QCOMPARE(mServer.requestCount(QStringLiteral("/files/") + name), requestsBefore + 1);
    QVERIFY(mRelaunches.isEmpty());
}

void tst_Updater::downloadFolderNotOurs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link") << "link";
    QTest::newRow("another owner") << "owner";
}

void tst_Updater::downloadFolderNotOurs()
{
    QFETCH(QString, kind);
    // Asked for before the check starts, so that a foreign entry already occupies the path when
    // the driver wants to use it.
    const QString folder = BasicUpdateDriver::downloadFolder();
    QVERIFY(!folder.isEmpty());
    const QString elsewhere = mDir->filePath(QStringLiteral("elsewhere"));
    // Lies behind the link. If the driver cleared or filled the folder through the link, this file
    // could change, so it is compared at the end.
    QVERIFY(writeFileMakingFolders(elsewhere + QStringLiteral("/precious.txt"), "keep"));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, folder));
    } else {
        // Only root may give a folder to another user, so the row skips for ordinary accounts.
        if (::geteuid() != 0)
            QSKIP("needs root to give the folder to another user");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    }
    // No image route is set: the driver is expected to stop at the folder, before it downloads.
    Offer offer;
    offer.url = imageUrl(QStringLiteral("update.dmg"));
    auto driver = check(item({offer}));
    QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), 15000);
    QCOMPARE(driver->updateError(), QStringLiteral("Can't make a temporary directory for the update download at %1.").arg(folder));
    QCOMPARE(fileBytes(elsewhere + QStringLiteral("/precious.txt")), QByteArray("keep"));
    // Removes the link itself and not the folder it points to, so the path is free again for the
    // next row.
    if (kind == QLatin1String("link"))
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

// A configured key makes a signature compulsory: a missing one and a wrong one end in the same
// error. Without a key the unsigned image installs on its md5 alone.
void tst_Updater::installsWholeChain_data()
{
    QTest::addColumn<QString>("signing");
    QTest::addColumn<bool>("installs");
    QTest::newRow("signed with the configured key") << "signed" << true;
    QTest::newRow("signature of other bytes") << "other bytes" << false;
    QTest::newRow("no signature while a key is set") << "unsigned" << false;
    QTest::newRow("no key configured") << "no key" << true;
}

void tst_Updater::installsWholeChain()
{
    QFETCH(QString, signing);
    QFETCH(bool, installs);
    QByteArray bytes;
    if (!makeImage(&bytes))
        QSKIP("xorriso is not installed");
    // The same path that init() gives as the bundle path. The old program in it makes the
    // replacement visible, or proves that nothing was touched.
    const QString installed = mDir->filePath(QStringLiteral("opt/Tessaravond"));
    QVERIFY(writeFileMakingFolders(installed + QStringLiteral("/bin/tessaravond"), "old program\n"));

    Offer offer;
    offer.url = imageUrl();
    QByteArray md5;
    // The digest comes from the md5sum tool, so the driver is compared with a second
    // implementation and not with Qt's own hash. The first argument after the script becomes $0,
    // which spares quoting the path inside it; cut keeps the 32 hex digits and trimmed() drops the
    // newline.
    QCOMPARE(runTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("md5sum \"$0\" | cut -c1-32"),
                                        mDir->filePath(QStringLiteral("image.dmg"))},
                 &md5),
             0);
    offer.md5 = md5.trimmed();
    SigningKey key;
    // The key must be in place before check() starts the driver. In the "unsigned" row it is set
    // while the offer gets no signature attribute.
    if (signing != QLatin1String("no key")) {
        QVERIFY(!key.publicKey().isEmpty());
        const QString ini = mDir->filePath(QStringLiteral("deployment.ini"));
        QVERIFY(writeFileMakingFolders(ini, "[update]\npublicKey = " + key.publicKey().toBase64() + "\n"));
        DeploymentSettings::setSourceFile(ini);
    }
    // The signature covers the raw bytes of the image, not its md5 or the feed.
    if (signing == QLatin1String("signed"))
        offer.signature = key.sign(bytes).toBase64();
    // A genuine signature by the right key, but over one byte more than is served, so only the
    // content fails to match.
    if (signing == QLatin1String("other bytes"))
        offer.signature = key.sign(bytes + "x").toBase64();
    LocalHttpServer::Route image;
    image.body = bytes;
    mServer.setRoute(QStringLiteral("/files/Tessaravond-7.0.0.dmg"), image);

    auto driver = check(item({offer}));
    QSignalSpy progress(driver.get(), &UpdateDriver::downloadProgress);
    // The md5 is right in these rows, so the signature alone stops the update. The bundle must not
    // have been unpacked by then, and the old program must be unchanged.
    if (!installs) {
        QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), 30000);
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::UpdateFailed);
        QCOMPARE(driver->updateError(), QStringLiteral("Signature Check Error: Signature Check not succeeded."));
        QVERIFY(!QFileInfo::exists(BasicUpdateDriver::downloadFolder() + QStringLiteral("/Tessaravond.app")));
        QCOMPARE(fileBytes(installed + QStringLiteral("/bin/tessaravond")), QByteArray("old program\n"));
        return;
    }
    QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::ExtractingFinished));
    // The driver rests here: the update is unpacked but not finished until someone asks for the
    // installation.
    QVERIFY(!driver->isFinished());
    QVERIFY(!progress.isEmpty());
    // The first argument of the signal is the number of bytes received, which must end at the full
    // image size.
    QCOMPARE(progress.last().at(0).toLongLong(), qlonglong(bytes.size()));

    // Sends the command through the Updater, which passes it to the driver set on it;
    // relaunchRefused() calls the driver directly.
    Updater::instance()->setCurrentUpdate(driver.get());
    Updater::instance()->installUpdate();
    QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::InstallerFinished));
    QVERIFY(driver->isFinished());
    QCOMPARE(fileBytes(installed + QStringLiteral("/bin/tessaravond")), QByteArray("new program\n"));
    QCOMPARE(fileBytes(installed + QStringLiteral("/Resources/data.txt")), QByteArray("new data\n"));
    // The bundle must be the only entry left in its parent folder, so the installation may leave
    // no backup or staging folder beside it.
    QCOMPARE(QDir(mDir->filePath(QStringLiteral("opt"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Tessaravond")});
    QCOMPARE(mRelaunches, QList<int>{ApplicationDefault::applicationRestartCode()});
    // The download folder goes before the restart.
    QVERIFY(!QFileInfo::exists(BasicUpdateDriver::downloadFolder()));
}

// A refused restart does not undo the installation: the step stays at InstallerFinished and the
// driver asks once to be shown.
void tst_Updater::relaunchRefused()
{
    QByteArray bytes;
    if (!makeImage(&bytes))
        QSKIP("xorriso is not installed");
    QVERIFY(writeFileMakingFolders(mDir->filePath(QStringLiteral("opt/Tessaravond/bin/tessaravond")), "old program\n"));
    LocalHttpServer::Route image;
    image.body = bytes;
    mServer.setRoute(QStringLiteral("/files/Tessaravond-7.0.0.dmg"), image);
    Offer offer;
    offer.url = imageUrl();
    offer.md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    mRelaunchAnswer = false;
    auto driver = check(item({offer}));
    QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::ExtractingFinished));
    // Attached only after unpacking, so that requests to show the window during the check are not
    // counted.
    QSignalSpy shown(driver.get(), &UpdateDriver::showUpdateGUI);
    driver->installUpdate();
    QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::InstallerFinished));
    QTRY_COMPARE(mRelaunches.size(), 1);
    QCOMPARE(driver->currentStep(), BasicUpdateDriver::InstallerFinished);
    QCOMPARE(shown.size(), 1);
}

void tst_Updater::shutdown_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("while downloading") << "downloading";
    QTest::newRow("with an unpacked update waiting") << "unpacked";
    QTest::newRow("with nothing under way") << "idle";
}

// installPendingUpdate() is judged straight after the call, with no event loop in between, so it
// has to do its work before it returns. A running download is given up, an unpacked update is
// installed, and an idle driver returns quickly.
void tst_Updater::shutdown()
{
    QFETCH(QString, when);
    QByteArray bytes;
    if (!makeImage(&bytes))
        QSKIP("xorriso is not installed");
    const QString installed = mDir->filePath(QStringLiteral("opt/Tessaravond"));
    QVERIFY(writeFileMakingFolders(installed + QStringLiteral("/bin/tessaravond"), "old program\n"));
    LocalHttpServer::Route image;
    image.body = bytes;
    // Holds the image back until release(), so the download cannot finish before the shutdown
    // call.
    image.hold = when == QLatin1String("downloading");
    // Each row has a file name of its own, so the count of requests for it starts at zero and
    // needs no earlier value to compare with.
    const QString name = QStringLiteral("Tessaravond-%1.dmg").arg(when);
    mServer.setRoute(QStringLiteral("/files/") + name, image);
    Offer offer;
    offer.url = imageUrl(name);
    offer.md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    // An offer of the running version ends the check in NoUpdateAvailable, which leaves nothing to
    // install.
    if (when == QLatin1String("idle"))
        offer.version = kVersion;
    auto driver = check(item({offer}));
    // The request reaching the server proves that the download has begun.
    if (when == QLatin1String("downloading"))
        QTRY_COMPARE_WITH_TIMEOUT(mServer.requestCount(QStringLiteral("/files/") + name) > 0, true, 15000);
    else if (when == QLatin1String("unpacked"))
        QVERIFY(waitForStep(driver.get(), BasicUpdateDriver::ExtractingFinished));
    else
        QTRY_VERIFY_WITH_TIMEOUT(driver->isFinished(), 15000);

    // Attached after the waiting, so it records only what installPendingUpdate() itself sends out.
    QSignalSpy steps(driver.get(), &UpdateDriver::updateStepChanged);
    QElapsedTimer timer;
    timer.start();
    driver->installPendingUpdate();
    if (when == QLatin1String("downloading")) {
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::UpdateFailed);
        QCOMPARE(fileBytes(installed + QStringLiteral("/bin/tessaravond")), QByteArray("old program\n"));
        // Lets the held answer go only after the comparisons, so it does not linger on the shared
        // server.
        mServer.release();
    } else if (when == QLatin1String("unpacked")) {
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::InstallerFinished);
        QCOMPARE(fileBytes(installed + QStringLiteral("/bin/tessaravond")), QByteArray("new program\n"));
        // The installation runs as part of a shutdown here, so no restart may be asked for.
        QVERIFY(mRelaunches.isEmpty());
    } else {
        QCOMPARE(driver->currentStep(), BasicUpdateDriver::NoUpdateAvailable);
        QVERIFY(timer.elapsed() < 500);
    }
    QVERIFY(driver->isFinished());
    // Although the step has changed in two of the rows, no step signal may be sent during the
    // shutdown call.
    QCOMPARE(steps.size(), 0);
}

QTEST_MAIN(tst_Updater)

#include "tst_updater.moc"
