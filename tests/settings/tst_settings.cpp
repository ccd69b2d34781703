/*
 * Exercises UserDefault through its public getters and setters and checks the outcome in three
 * places: the value read back, the settings file on disk, and an in-memory credential store that
 * stands in for the keyring. Two tables of cases, one for absent keys and one for setters, drive
 * the data-driven tests; the remaining tests cover rules that a table cannot express, such as
 * caching, migration of plain credentials, locking and file permissions. init() empties the
 * settings and installs a fresh credential store before every test row, so rows do not build on
 * one another. Values that UserDefault caches outside the settings survive that reset and have to
 * be put back by init() or by the test that changed them.
 */
#include "app/ApplicationDirectories.h"
#include "app/MessageLog.h"
#include "app/Utilities.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/SharpenEnhance.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/KeychainCredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/Facebook.h"
#include "sources/FlickrLogin.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

#include <QThread>

#include <atomic>
#include <sys/stat.h>
#include <functional>

namespace {

// One getter and the value it must give while its key is missing from the settings. The getter is
// wrapped to return a QVariant, so that getters of different types fit in one table and one
// comparison.
struct AbsentCase
{
    const char* name;
    std::function<QVariant()> read;
    QVariant expected;
};

// Builds the table afresh on each call. The expected folders are computed at that moment, so they
// match the state of the home folder when the row runs. The lambdas hold the UserDefault pointer
// by value and stay usable after this function has returned. Enum results are cast to int to
// compare as plain numbers, and colour lists go through fromValue() because QVariant has no
// constructor for them.
QList<AbsentCase> absentCases()
{
    UserDefault* u = UserDefault::instance();
    return {
        {"geometry", [] { return QVariant(UserDefault::geometry()); }, QByteArray()},
        {"state", [] { return QVariant(UserDefault::state()); }, QByteArray()},
        {"facebookDialogGeometry", [] { return QVariant(UserDefault::facebookDialogGeometry()); }, QByteArray()},
        {"lastSaveLocation", [] { return QVariant(UserDefault::lastSaveOpenFolder()); },
         ApplicationDirectories::defaultSaveDirectory()},
        {"lastLocalImageFolder", [] { return QVariant(UserDefault::lastLocalImageFolder()); },
         ApplicationDirectories::imageDirectory()},
        {"recentOpenedProjects", [] { return QVariant(UserDefault::recentOpenedProjects(-1, 0)); }, QStringList()},
        {"lastUsedTempFiles", [] { return QVariant(UserDefault::lastUsedTempFiles()); }, QStringList()},
        {"externalApplications", [] { return QVariant(UserDefault::externalApplications()); }, QStringList()},
        {"dropboxPath", [] { return QVariant(UserDefault::dropboxPath()); }, QString()},
        {"displayUnit", [] { return QVariant(int(UserDefault::displayUnit())); }, 0},
        {"magnetMode", [] { return QVariant(int(UserDefault::magnetMode())); }, 1},
        {"magnetGridAlwaysOn", [] { return QVariant(UserDefault::magnetGridAlwaysOn()); }, false},
        {"useMagnetism", [] { return QVariant(UserDefault::useMagnetism()); }, true},
        {"rulerActive", [u] { return QVariant(u->_rulerActive()); }, true},
        {"referenceLineFixed", [u] { return QVariant(u->_referenceLineFixed()); }, false},
        {"autoSaveActive", [u] { return QVariant(u->_autoSaveActive()); }, false},
        {"useEmptyImageIndicators", [u] { return QVariant(u->_useEmptyImageIndicators()); }, true},
        {"itemClipboard", [] { return QVariant(UserDefault::itemClipboardActive()); }, false},
        {"textEditZoom", [] { return QVariant(UserDefault::textEditZoom()); }, false},
        {"showTooltips", [] { return QVariant(UserDefault::showToolTips()); }, true},
        {"spellCheckLanguage", [u] { return QVariant(int(u->_spellCheckLanguage())); },
         int(SpellChecker::defaultLanguage())},
        {"userLanguage", [] { return QVariant(UserDefault::userLanguage()); }, QString()},
        {"useOpenGL", [u] { return QVariant(u->_useOpenGL()); }, true},
        {"performanceOption", [] { return QVariant(UserDefault::performanceOption()); }, 1},
        // Absent: the style that the shipped style list marks as default (dark).
        {"applicationStyle", [] { return QVariant(UserDefault::applicationStyle()); }, 2},
        {"selectionColor", [] { return QVariant(UserDefault::selectionColor()); }, QColor(0xFF, 0x60, 0x14)},
        {"gridForeGroundColor", [] { return QVariant(UserDefault::gridForeGroundColor()); }, QColor(0xd2, 0xd2, 0xd2)},
        {"userColors", [] { return QVariant::fromValue(UserDefault::userColors()); }, QVariant::fromValue(QList<QColor>())},
        {"colorPickerCustomColors", [] { return QVariant::fromValue(UserDefault::colorPickerCustomColors()); },
         QVariant::fromValue(QList<QColor>())},
        {"lastSidebarSorting", [] { return QVariant(UserDefault::lastSidebarSorting()); }, 1},
        {"lastSidebarFilter", [] { return QVariant(UserDefault::lastSidebarFilter()); }, 2},
        {"lastSidebarGridSize", [] { return QVariant(UserDefault::lastSidebarGridSize()); }, 1},
        {"showSidebarTitles", [] { return QVariant(UserDefault::showSidebarTitles()); }, false},
        {"showSidebarFolderName", [] { return QVariant(UserDefault::showSidebarFolderName()); }, false},
        {"automaticSidebarSwitch", [] { return QVariant(UserDefault::automaticSidebarSwitch()); }, true},
        {"useFaceDetection", [] { return QVariant(UserDefault::useFaceDetection()); }, true},
        {"useFaceDetectionAutoFill", [] { return QVariant(UserDefault::useFaceDetectionWithAutoFill()); }, true},
        {"showManualHint", [] { return QVariant(UserDefault::showManualModeHint()); }, true},
        {"addToFavoriteshint", [] { return QVariant(UserDefault::showAddToFavoritesHint()); }, true},
        {"noLayoutFoundhint", [] { return QVariant(UserDefault::showNoLayoutFoundHint()); }, true},
        {"autoLayouthint", [] { return QVariant(UserDefault::showAutoLayoutHint()); }, true},
        {"showNewsscreenAfterStart", [] { return QVariant(UserDefault::showNewsScreenAfterStart()); }, true},
        {"orderMailAddress", [] { return QVariant(UserDefault::orderMailAdress()); }, QString()},
        {"facebookToken", [u] { return QVariant(u->_facebookToken()); }, QString()},
        {"instagramToken", [u] { return QVariant(u->_instagramToken()); }, QString()},
        {"flickrToken", [u] { const FlickrLogin l = u->_flickrToken();
             // The five fields are flattened into a list in a fixed order, so one comparison
             // covers the whole login.
             return QVariant(QStringList{l.token, l.tokenSecret, l.userNsid, l.userName, l.fullName}); },
         QStringList{QString(), QString(), QString(), QString(), QString()}},
        {"prestaToken", [u] { return QVariant(u->_prestaAPIToken()); }, QString()},
        {"googleAuthToken", [] { return QVariant(UserDefault::googleAuthToken()); }, QString()},
        {"googleAuthRefreshToken", [] { return QVariant(UserDefault::googleAuthRefreshToken()); }, QString()},
        {"googleAuthTokenExpiresAt", [] { return QVariant(UserDefault::googleAuthTokenExpiresAt()); }, qint64(-1)},
        {"googlePhotosPickerSession", [] { return QVariant(UserDefault::googlePhotosPickerSession()); }, QJsonObject()},
        {"instagramOldStyleLogoutDone", [] { return QVariant(UserDefault::instagramOldStyleLogoutDone()); }, false},
        {"googleAnalyticsAllowedNew", [] { return QVariant(UserDefault::googleAnalyticsAllowed()); }, false},
        {"UploadErrorList", [] { return QVariant(QStringList(UserDefault::uploadErrorList())); }, QStringList()},
        {"userDefaultVersion", [] { return QVariant(UserDefault::userDefaultVersion().toString()); }, QStringLiteral("1.0.0")},
        {"previewDrawingMode", [u] { return QVariant(u->_previewDrawingMode()); }, false},
    };
}

// A setter with a value other than the absent one, the key it must land under and the signal
// it must send.
struct WriteCase
{
    // Serves both as the name of the test row and as the exact key looked for in the settings, so
    // a typing error here fails the row.
    const char* key;
    std::function<void()> write;
    std::function<QVariant()> read;
    QVariant expected;
    // Signal text made by SIGNAL(), or null when the setter must send no signal of UserDefault at
    // all. The macro puts one code character in front of the signature, which the test strips
    // before comparing.
    const char* signal;
};

// The folder is what the two folder setters write; the other cases ignore it. Colours are set for
// whichever style is current when the row runs, because the matching getters read the colour of
// that same style.
QList<WriteCase> writeCases(const QString& folder)
{
    UserDefault* u = UserDefault::instance();
    const QList<QColor> colors{QColor(10, 20, 30)};
    const QJsonObject session{{QStringLiteral("id"), QStringLiteral("s1")}};
    return {
        {"geometry", [] { UserDefault::saveGeometry("geo"); }, [] { return QVariant(UserDefault::geometry()); },
         QByteArray("geo"), nullptr},
        {"state", [] { UserDefault::saveState("st"); }, [] { return QVariant(UserDefault::state()); }, QByteArray("st"),
         nullptr},
        {"facebookDialogGeometry", [] { UserDefault::setFacebookDialogGeometry("fb"); },
         [] { return QVariant(UserDefault::facebookDialogGeometry()); }, QByteArray("fb"), nullptr},
        {"lastSaveLocation", [folder] { UserDefault::setLastSaveOpenFolder(folder); },
         [] { return QVariant(UserDefault::lastSaveOpenFolder()); }, folder, nullptr},
        {"lastLocalImageFolder", [folder] { UserDefault::setLastLocalImageFolder(folder); },
         [] { return QVariant(UserDefault::lastLocalImageFolder()); }, folder, nullptr},
        {"dropboxPath", [] { UserDefault::setDropboxPath("/box"); }, [] { return QVariant(UserDefault::dropboxPath()); },
         QStringLiteral("/box"), nullptr},
        {"displayUnit", [] { UserDefault::setDisplayUnit(DataTypes::UnitInch); },
         [] { return QVariant(int(UserDefault::displayUnit())); }, int(DataTypes::UnitInch), nullptr},
        {"magnetMode", [] { UserDefault::setMagnetMode(DataTypes::MagnetGrid); },
         [] { return QVariant(int(UserDefault::magnetMode())); }, int(DataTypes::MagnetGrid), SIGNAL(magnetSettingsChanged())},
        {"magnetGridAlwaysOn", [] { UserDefault::setMagnetGridAlwaysOn(true); },
         [] { return QVariant(UserDefault::magnetGridAlwaysOn()); }, true, SIGNAL(magnetSettingsChanged())},
        {"useMagnetism", [] { UserDefault::setUseMagnetism(false); }, [] { return QVariant(UserDefault::useMagnetism()); },
         false, nullptr},
        {"rulerActive", [u] { u->_setRulerActive(false); }, [u] { return QVariant(u->_rulerActive()); }, false,
         SIGNAL(rulerActiveChanged(bool))},
        {"referenceLineFixed", [u] { u->_setReferenceLineFixed(true); }, [u] { return QVariant(u->_referenceLineFixed()); },
         true, SIGNAL(referenceLineFixedChanged(bool))},
        {"autoSaveActive", [u] { u->_setAutoSaveActive(true); }, [u] { return QVariant(u->_autoSaveActive()); }, true,
         SIGNAL(autoSaveActiveChanged(bool))},
        {"useEmptyImageIndicators", [u] { u->_setUseEmptyImageIndicators(false); },
         [u] { return QVariant(u->_useEmptyImageIndicators()); }, false, SIGNAL(useEmptyImageIndicatorsChanged(bool))},
        {"itemClipboard", [] { UserDefault::setItemClipboardActive(true); },
         [u] { return QVariant(u->_itemClipboardActive()); }, true, SIGNAL(itemClipboardActiveChanged(bool))},
        {"textEditZoom", [] { UserDefault::setTextEditZoom(true); }, [] { return QVariant(UserDefault::textEditZoom()); },
         true, nullptr},
        {"showTooltips", [] { UserDefault::setShowToolTips(false); }, [] { return QVariant(UserDefault::showToolTips()); },
         false, nullptr},
        {"spellCheckLanguage", [u] { u->_setSpellCheckLanguage(SpellChecker::Italian); },
         [u] { return QVariant(int(u->_spellCheckLanguage())); }, int(SpellChecker::Italian),
         SIGNAL(spellCheckLanguageChanged())},
        {"useOpenGL", [u] { u->_setUseOpenGL(false); }, [u] { return QVariant(u->_useOpenGL()); }, false,
         SIGNAL(useOpenGLChanged(bool))},
        {"performanceOption", [] { UserDefault::setPerformanceOption(2); },
         [] { return QVariant(UserDefault::performanceOption()); }, 2, nullptr},
        {"applicationStyle", [] { UserDefault::setApplicationStyle(7); },
         [] { return QVariant(UserDefault::applicationStyle()); }, 7, nullptr},
        {"selectionColor", [] { UserDefault::setSelectionColor(UserDefault::applicationStyle(), Qt::red); },
         [] { return QVariant(UserDefault::selectionColor()); }, QColor(Qt::red), nullptr},
        {"gridForeGroundColor", [] { UserDefault::setGridForeGroundColor(UserDefault::applicationStyle(), Qt::blue); },
         [] { return QVariant(UserDefault::gridForeGroundColor()); }, QColor(Qt::blue), nullptr},
        {"userColors", [colors] { UserDefault::setUserColors(colors); },
         [] { return QVariant::fromValue(UserDefault::userColors()); }, QVariant::fromValue(colors), nullptr},
        {"colorPickerCustomColors", [colors] { UserDefault::setColorPickerCustomColors(colors); },
         [] { return QVariant::fromValue(UserDefault::colorPickerCustomColors()); }, QVariant::fromValue(colors), nullptr},
        {"lastSidebarSorting", [] { UserDefault::setLastSidebarSorting(3); },
         [] { return QVariant(UserDefault::lastSidebarSorting()); }, 3, nullptr},
        {"lastSidebarFilter", [] { UserDefault::setLastSidebarFilter(0); },
         [] { return QVariant(UserDefault::lastSidebarFilter()); }, 0, nullptr},
        {"lastSidebarGridSize", [] { UserDefault::setLastSidebarGridSize(2); },
         [] { return QVariant(UserDefault::lastSidebarGridSize()); }, 2, nullptr},
        {"showSidebarTitles", [] { UserDefault::setShowSidebarTitles(true); },
         [] { return QVariant(UserDefault::showSidebarTitles()); }, true, nullptr},
        {"showSidebarFolderName", [] { UserDefault::setShowSidebarFolderName(true); },
         [] { return QVariant(UserDefault::showSidebarFolderName()); }, true, nullptr},
        {"automaticSidebarSwitch", [] { UserDefault::setAutomaticSidebarSwitch(false); },
         [] { return QVariant(UserDefault::automaticSidebarSwitch()); }, false, nullptr},
        {"useFaceDetection", [] { UserDefault::setUseFaceDetection(false); },
         [] { return QVariant(UserDefault::useFaceDetection()); }, false, nullptr},
        {"useFaceDetectionAutoFill", [] { UserDefault::setUseFaceDetectionWithAutoFill(false); },
         [] { return QVariant(UserDefault::useFaceDetectionWithAutoFill()); }, false, nullptr},
        {"showManualHint", [] { UserDefault::setShowManualModeHint(false); },
         [] { return QVariant(UserDefault::showManualModeHint()); }, false, nullptr},
        {"addToFavoriteshint", [] { UserDefault::setShowAddToFavoritesHint(false); },
         [] { return QVariant(UserDefault::showAddToFavoritesHint()); }, false, nullptr},
        {"noLayoutFoundhint", [] { UserDefault::setNoLayoutFoundHint(false); },
         [] { return QVariant(UserDefault::showNoLayoutFoundHint()); }, false, nullptr},
        {"autoLayouthint", [] { UserDefault::setShowAutoLayoutHint(false); },
         [] { return QVariant(UserDefault::showAutoLayoutHint()); }, false, nullptr},
        {"showNewsscreenAfterStart", [] { UserDefault::setShowNewsScreenAfterStart(false); },
         [] { return QVariant(UserDefault::showNewsScreenAfterStart()); }, false, nullptr},
        {"orderMailAddress", [] { UserDefault::setOrderMailAdress("a@b.example"); },
         [] { return QVariant(UserDefault::orderMailAdress()); }, QStringLiteral("a@b.example"), nullptr},
        {"googleAuthTokenExpiresAt", [] { UserDefault::setGoogleAuthToken("t", "r", 42, false); },
         [] { return QVariant(UserDefault::googleAuthTokenExpiresAt()); }, qint64(42), nullptr},
        {"googlePhotosPickerSession", [session] { UserDefault::setGooglePhotosPickerSession(session); },
         [] { return QVariant(UserDefault::googlePhotosPickerSession()); }, session, nullptr},
        {"instagramOldStyleLogoutDone", [] { UserDefault::setInstagramOldStyleLogoutDone(true); },
         [] { return QVariant(UserDefault::instagramOldStyleLogoutDone()); }, true, nullptr},
        {"googleAnalyticsAllowedNew", [] { UserDefault::setGoogleAnalyticsAllowed(true); },
         [] { return QVariant(UserDefault::googleAnalyticsAllowed()); }, true, nullptr},
        {"userDefaultVersion", [] { UserDefault::setUserDefaultVersion(Version("6.0.3")); },
         [] { return QVariant(UserDefault::userDefaultVersion().toString()); }, QStringLiteral("6.0.3"), nullptr},
        {"enhancementRadius", [] { UserDefault::setEnhancementValues(BrightnessEnhance{}, SharpenEnhance{0.0, 2.5}); },
         [] { BrightnessEnhance b; SharpenEnhance s{9.0, 9.0}; UserDefault::enhancementValues(b, s);
              // The radius starts at 9.0 and has to come back as 2.5, which shows that it was
              // really read from the settings and not left as passed in.
              return QVariant(s.radius); }, 2.5, nullptr},
    };
}

// Read straight from disk. Taken once: destroying a settings object would flush pending writes.
QString sSettingsFile;

// Goes around QSettings on purpose: a settings object would also show values that are still
// waiting in memory, while this shows just what has reached the disk. A file that cannot be opened
// gives an empty text.
QByteArray settingsFileText()
{
    QFile file(sSettingsFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates an empty file, or empties an existing one; the destructor closes it. The project and
// application lists drop paths that do not exist, so their tests need real files.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// The keys whose values belong in the credential store. The expiry time of the Google token is not
// among them and stays in the plain settings.
const QStringList kCredentialKeys{"facebookToken", "instagramToken", "flickrToken",
                                  "prestaToken", "googleAuthToken", "googleAuthRefreshToken"};

// Filled by recordMessage(). Qt takes a plain function as message handler, which cannot capture
// anything, so the collected text and the earlier handler are kept in globals.
QStringList sLoggedMessages;
QtMessageHandler sPreviousHandler = nullptr;
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    sLoggedMessages.append(message);
    // Passing the message on keeps the test framework's own output and message checks working
    // while the recorder is installed.
    if (sPreviousHandler)
        sPreviousHandler(type, context, message);
}

} // namespace

// Qt Test calls initTestCase() once and init() before every test function and every data row. A
// slot ending in _data supplies the rows for the slot of the same name. The settings file and the
// UserDefault instance are shared by all tests.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void absentValues_data();
    void absentValues();
    void writesAreFlushedAtOnce();
    void everySetterWritesItsKey_data();
    void everySetterWritesItsKey();
    void userLanguageWaitsForNextFlush();
    void faceDetectionAutoFillSwitchesBackOn();
    void signalsAndWriteRules();
    void generatedIdsAreStable();
    void recentProjectsAreCleaned();
    void recentProjectsWindows_data();
    void recentProjectsWindows();
    void addingMovesToFrontAndRemembersFolder();
    void externalApplications();
    void folderFallbacks();
    void defaultSaveFolderExists_data();
    void defaultSaveFolderExists();
    void plainFileNames_data();
    void plainFileNames();
    void colorsPerStyle();
    void colorLists();
    void flickrLogin_data();
    void flickrLogin();
    void flickrSignalAfterLockRelease();
    void credentialsNeverInPlainStore();
    void plainCredentialMovesToSecureStore();
    void unusableSecureStoreKeepsCredentialsForTheRun();
    void secureStoreThatComesBackGetsWhatWasSetMeanwhile();
    void workerCredentialReadsIgnoreGroupsOfTheGuiThread();
    void platformStoreWithoutSessionBusAnswersAtOnce();
    void googleTokens();
    void uploadErrorListComesBackReversed();
    void enhancementValues();
    void unknownStoredNumbersFallBack();
    void analyticsConsent();
    void pickerSession();
    void filesAndFoldersAreTheUsersAlone();

private:
    // Not owned: the object belongs to UserDefault once it has been handed over. Whoever installs
    // another store has to update this pointer too, as it would otherwise refer to the replaced
    // one.
    MemoryCredentialStore* mStore = nullptr;
    // Removed together with the test object. Tests work in subfolders with names of their own, so
    // leftovers of one do not disturb another.
    QTemporaryDir mFiles;
};

void TestSettings::initTestCase()
{
    // The names decide which file a default QSettings opens, so they come before the first use of
    // it. The version is the one analyticsConsent() expects to find stored.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3"));
    QVERIFY(mFiles.isValid());
    sSettingsFile = QSettings().fileName();
    // init() wipes the settings file before every row, so the run stops here unless that file lies
    // below the configured directory, or below the home folder when the variable is unset.
    QVERIFY(sSettingsFile.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath())));
}

void TestSettings::init()
{
    QSettings settings;
    settings.clear();
    // Pushes the emptied state to disk at once, because many tests read the file directly and
    // expect no old text in it.
    settings.sync();
    auto store = std::make_unique<MemoryCredentialStore>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr null.
    mStore = store.get();
    UserDefault::instance()->setCredentialStore(std::move(store));
    // The language is cached and the preview flag is not stored at all, so clearing the settings
    // resets neither of them. The OpenGL flag is cached as well; the tests that change it set it
    // back themselves.
    UserDefault::instance()->_loadUserLanguage();
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestSettings::absentValues_data()
{
    // A row carries an index instead of the case itself, since a struct with function members is
    // not a type Qt Test can hold in a column without registration. The test builds the table
    // again and picks the entry.
    QTest::addColumn<int>("index");
    const QList<AbsentCase> cases = absentCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TestSettings::absentValues()
{
    QFETCH(int, index);
    // Copied by value: at() refers into a temporary list that is gone at the end of this
    // statement.
    const AbsentCase c = absentCases().at(index);
    QCOMPARE(c.read(), c.expected);
    // A second read gives the same (the folder fallbacks store what they returned).
    QCOMPARE(c.read(), c.expected);
}

void TestSettings::writesAreFlushedAtOnce()
{
    UserDefault* u = UserDefault::instance();
    UserDefault::setDropboxPath(QStringLiteral("/dropbox/here"));
    // Nothing asks for a sync between the setter and this check, so the text can be in the file
    // only if the setter flushed it itself.
    QVERIFY(settingsFileText().contains("dropboxPath=/dropbox/here"));
    u->_setRulerActive(false);
    QVERIFY(settingsFileText().contains("rulerActive=false"));
    UserDefault::setMagnetMode(DataTypes::MagnetGrid);
    // The mode is stored as its number, so changing the numeric values of the enum would change
    // the meaning of existing settings files.
    QVERIFY(settingsFileText().contains("magnetMode=2"));
    UserDefault::setShowNewsScreenAfterStart(false);
    QVERIFY(settingsFileText().contains("showNewsscreenAfterStart=false"));

    // The getters are checked after all four writes, which also shows that a later setter leaves
    // the earlier values alone.
    QCOMPARE(UserDefault::dropboxPath(), QStringLiteral("/dropbox/here"));
    QCOMPARE(u->_rulerActive(), false);
    QCOMPARE(UserDefault::magnetMode(), DataTypes::MagnetGrid);
    QCOMPARE(UserDefault::showNewsScreenAfterStart(), false);
}

void TestSettings::everySetterWritesItsKey_data()
{
    QTest::addColumn<int>("index");
    // Only the keys are needed to name the rows, so an empty folder will do here; the test itself
    // passes a real one.
    const QList<WriteCase> cases = writeCases(QString());
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).key) << i;
}

// Getter and setter agree on the exact key, the value is on disk when the setter returns, and
// the setter sends its signal (or none).
void TestSettings::everySetterWritesItsKey()
{
    QFETCH(int, index);
    const QString folder = mFiles.filePath(QStringLiteral("written"));
    // The folder has to exist, because the folder getters replace a stored path that is missing
    // from disk by their fallback and the comparison would then fail.
    QVERIFY(QDir().mkpath(folder));
    const WriteCase c = writeCases(folder).at(index);
    UserDefault* u = UserDefault::instance();
    std::unique_ptr<QSignalSpy> spy;
    if (c.signal)
        spy = std::make_unique<QSignalSpy>(u, c.signal);
    QList<QSignalSpy*> otherSignals;
    const QMetaObject* meta = u->metaObject();
    // Starting at methodOffset() leaves out what is inherited from QObject. Every signal of
    // UserDefault other than the expected one gets a spy, so a setter that sends a wrong or an
    // additional signal is caught even when its own signal is right.
    for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        // Adding 1 skips the code character of SIGNAL(): what is left of the text for the ruler
        // case is "rulerActiveChanged(bool)", the same form that methodSignature() gives.
        if (method.methodType() == QMetaMethod::Signal
            && (!c.signal || QByteArray(c.signal + 1) != method.methodSignature()))
            otherSignals.append(new QSignalSpy(u, method));
    }

    // The spies have to be in place by now, since they count only what is emitted after they were
    // created.
    c.write();
    QCOMPARE(c.read(), c.expected);
    const QString key = QString::fromLatin1(c.key);
    QVERIFY2(QSettings().contains(key), c.key);
    // The key must begin a line and be followed directly by the equals sign. A search for
    // useFaceDetection therefore does not accept the line of useFaceDetectionAutoFill. Escaping
    // keeps characters of a key from acting as part of the pattern.
    const QRegularExpression onDisk(QStringLiteral("(^|\\n)%1=").arg(QRegularExpression::escape(key)));
    QVERIFY2(onDisk.match(QString::fromUtf8(settingsFileText())).hasMatch(), c.key);
    // Exactly one emission; a setter that signals twice fails as well.
    if (spy)
        QCOMPARE(spy->count(), 1);
    for (QSignalSpy* other : otherSignals) {
        // The message names the signal that should have stayed silent.
        QVERIFY2(other->isEmpty(), other->signal().constData());
        delete other;
    }
    // The flag is cached in UserDefault and outlives the clearing in init(), so without this the
    // following tests would start with OpenGL switched off.
    if (c.signal && QByteArray(c.signal).contains("useOpenGL"))
        u->_setUseOpenGL(true);
}

void TestSettings::userLanguageWaitsForNextFlush()
{
    UserDefault::setUserLanguage(QStringLiteral("fr"));
    QCOMPARE(UserDefault::userLanguage(), QStringLiteral("fr"));
    // The new language is already returned by the getter, but it is not in the file yet. Another
    // setter called between the two would flush it and break this check.
    QVERIFY(!settingsFileText().contains("userLanguage"));
    // An unrelated setter writes the file, and the pending language goes to disk along with it.
    UserDefault::setTextEditZoom(true);
    QVERIFY(settingsFileText().contains("userLanguage=fr"));

    // The cache follows the store only when asked to.
    QSettings().setValue(QStringLiteral("userLanguage"), QStringLiteral("de"));
    // The store now says "de" while the getter still answers "fr", because it reads the cached
    // value. _loadUserLanguage() is what copies the stored value into the cache.
    QCOMPARE(UserDefault::userLanguage(), QStringLiteral("fr"));
    UserDefault::instance()->_loadUserLanguage();
    QCOMPARE(UserDefault::userLanguage(), QStringLiteral("de"));
}

// Activation switches it on each time and skips an equal stored value: every real change
// still reaches the disk at once, the first one included.
void TestSettings::faceDetectionAutoFillSwitchesBackOn()
{
    QVERIFY(!settingsFileText().contains("useFaceDetectionAutoFill"));
    // The getter already answers true while the key is missing. The setter must therefore compare
    // with what is stored and not with what the getter returns, or this first write would be
    // skipped.
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    QVERIFY(settingsFileText().contains("useFaceDetectionAutoFill=true"));
    UserDefault::setUseFaceDetectionWithAutoFill(false);
    QVERIFY(settingsFileText().contains("useFaceDetectionAutoFill=false"));
    QVERIFY(!UserDefault::useFaceDetectionWithAutoFill());
    UserDefault::setUseFaceDetectionWithAutoFill(true);
    QVERIFY(settingsFileText().contains("useFaceDetectionAutoFill=true"));
    QVERIFY(UserDefault::useFaceDetectionWithAutoFill());
}

void TestSettings::signalsAndWriteRules()
{
    UserDefault* u = UserDefault::instance();
    QSignalSpy ruler(u, &UserDefault::rulerActiveChanged);
    QSignalSpy magnet(u, &UserDefault::magnetSettingsChanged);
    QSignalSpy preview(u, &UserDefault::previewDrawingModeChanged);
    QSignalSpy openGL(u, &UserDefault::useOpenGLChanged);

    // Switches store and signal even when unchanged.
    u->_setRulerActive(true);
    // The same value a second time: two calls have to give two signals.
    u->_setRulerActive(true);
    QCOMPARE(ruler.count(), 2);
    QVERIFY(settingsFileText().contains("rulerActive=true"));

    UserDefault::setMagnetMode(DataTypes::MagnetOff);
    UserDefault::setMagnetGridAlwaysOn(true);
    // One signal serves both magnet setters, so one call of each makes two.
    QCOMPARE(magnet.count(), 2);

    // The preview flag signals changes only and is never stored.
    u->_setPreviewDrawingMode(false);
    // init() has already set the flag to false, so setting false again is no change and sends
    // nothing.
    QCOMPARE(preview.count(), 0);
    u->_setPreviewDrawingMode(true);
    u->_setPreviewDrawingMode(true);
    QCOMPARE(preview.count(), 1);
    // The first letter is left out so that the case-sensitive search finds both "preview" and
    // "Preview" in any key.
    QVERIFY(!settingsFileText().contains("review"));

    // The grid size writes nothing when it does not change.
    UserDefault::setLastSidebarGridSize(1);
    // The grid size reads as 1 while the key is missing, so setting 1 changes nothing and the key
    // is not created. The value 3 below differs from it and is stored.
    QVERIFY(!QSettings().contains(QStringLiteral("lastSidebarGridSize")));
    UserDefault::setLastSidebarGridSize(3);
    QCOMPARE(UserDefault::lastSidebarGridSize(), 3);

    u->_setUseOpenGL(false);
    QCOMPARE(u->_useOpenGL(), false);
    QCOMPARE(openGL.count(), 1);
    // The cached flag does not follow the store by itself.
    QSettings().setValue(QStringLiteral("useOpenGL"), true);
    // The store was just set to true behind the setter's back, yet the cached false is still
    // returned.
    QCOMPARE(u->_useOpenGL(), false);
    // Puts the cached flag back for the tests that follow, which init() does not do.
    u->_setUseOpenGL(true);
}

void TestSettings::generatedIdsAreStable()
{
    // The form of a random UUID in braces and lower case: the third group starts with the version
    // digit 4, the fourth with 8, 9, a or b.
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$"));
    const QString analytics = UserDefault::googleAnalyticsUniqueId();
    const QString crash = UserDefault::sentryUserID();
    QVERIFY2(form.match(analytics).hasMatch(), qPrintable(analytics));
    QVERIFY2(form.match(crash).hasMatch(), qPrintable(crash));
    QVERIFY(analytics != crash);
    // The first call created and stored the id; from then on the stored one has to be returned, or
    // every call would look like a new user.
    QCOMPARE(UserDefault::googleAnalyticsUniqueId(), analytics);
    QCOMPARE(UserDefault::sentryUserID(), crash);
    // On disk, so the next start finds the same ids.
    QVERIFY(settingsFileText().contains("googleAnalyticsUUID=" + analytics.toUtf8()));
    QVERIFY(settingsFileText().contains("sentryUserId=" + crash.toUtf8()));

    QSettings().remove(QStringLiteral("sentryUserId"));
    // With its key removed, the crash id is generated anew, while the analytics id stays as it
    // was: the two do not depend on each other.
    QVERIFY(UserDefault::sentryUserID() != crash);
    QCOMPARE(UserDefault::googleAnalyticsUniqueId(), analytics);
}

void TestSettings::recentProjectsAreCleaned()
{
    const QString dir = mFiles.filePath(QStringLiteral("recent"));
    QVERIFY(QDir().mkpath(dir));
    const QString a = dir + QStringLiteral("/a.prj");
    const QString b = dir + QStringLiteral("/b.prj");
    // The same visible name in two Unicode forms: here the accented letter is one character, in
    // the next line it is a plain e followed by a combining accent. On a file system that keeps
    // names as bytes these are two files.
    const QString composed = dir + QString::fromUtf8("/caf\xc3\xa9.prj");
    const QString decomposed = dir + QString::fromUtf8("/cafe\xcc\x81.prj");
    // All four files exist, so an entry among them that disappears from the list was dropped as a
    // duplicate and not as a missing file.
    for (const QString& path : {a, b, composed, decomposed})
        QVERIFY(touch(path));

    // Seven entries shrink to three. The first a stays and gone.prj goes, as there is no such
    // file. The odd spelling of b stays because it comes first, so the clean b after it is a
    // duplicate. The composed name stays and the decomposed one counts as the same; the last a
    // repeats the first.
    const QStringList stored{a, dir + QStringLiteral("/gone.prj"), dir + QStringLiteral("//./b.prj"), b,
                             composed, decomposed, a};
    QSettings().setValue(QStringLiteral("recentOpenedProjects"), stored);

    const QStringList expected{a, dir + QStringLiteral("//./b.prj"), composed};
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), expected);
    QSettings settings;
    // Reading the list also writes the cleaned version back, so the entries that were dropped are
    // gone from the settings too.
    QCOMPARE(settings.value(QStringLiteral("recentOpenedProjects")).toStringList(), expected);
    QVERIFY(settingsFileText().contains("b.prj"));
    QVERIFY(!settingsFileText().contains("gone.prj"));
}

void TestSettings::recentProjectsWindows_data()
{
    // The window runs from start up to but not including end, and an end of -1 stands for the end
    // of the list. From three projects, 2 and 0 give p0 and p1, while -1 and 1 give p1 and p2.
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first five of three") << 5 << 0 << QStringList{"p0", "p1", "p2"};
    // A start behind the last entry gives an empty list and is not an error; equal start and end
    // do the same.
    QTest::newRow("rest after five of three") << -1 << 5 << QStringList();
    QTest::newRow("first two") << 2 << 0 << QStringList{"p0", "p1"};
    QTest::newRow("from the second to the end") << -1 << 1 << QStringList{"p1", "p2"};
    QTest::newRow("empty window") << 1 << 1 << QStringList();
}

void TestSettings::recentProjectsWindows()
{
    QFETCH(int, end);
    QFETCH(int, start);
    QFETCH(QStringList, expected);
    const QString dir = mFiles.filePath(QStringLiteral("window"));
    QVERIFY(QDir().mkpath(dir));
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        paths.append(dir + QStringLiteral("/p%1").arg(i));
        // The files have to exist, or the getter would drop the paths before the window is
        // applied.
        QVERIFY(touch(paths.last()));
    }
    QSettings().setValue(QStringLiteral("recentOpenedProjects"), paths);
    QStringList names;
    // File names are compared instead of whole paths, as the temporary folder differs from run to
    // run and is not known when the rows are made.
    for (const QString& path : UserDefault::recentOpenedProjects(end, start))
        names.append(QFileInfo(path).fileName());
    QCOMPARE(names, expected);
}

void TestSettings::addingMovesToFrontAndRemembersFolder()
{
    const QString dir = mFiles.filePath(QStringLiteral("add"));
    const QString other = mFiles.filePath(QStringLiteral("add/sub"));
    QVERIFY(QDir().mkpath(other));
    const QString a = dir + QStringLiteral("/a.prj");
    const QString b = other + QStringLiteral("/b.prj");
    QVERIFY(touch(a));
    QVERIFY(touch(b));

    UserDefault::addRecentOpenedProject(a);
    UserDefault::addRecentOpenedProject(b);
    // The latest project comes first, and its folder has become the proposed one for the next
    // save.
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), (QStringList{b, a}));
    QCOMPARE(UserDefault::lastSaveOpenFolder(), other);

    // Another spelling of the file that is already in the list. It replaces the old entry and
    // moves to the front, so the list still has two entries, and it keeps the text that was passed
    // in.
    UserDefault::addRecentOpenedProject(dir + QStringLiteral("/./a.prj"));
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), (QStringList{dir + QStringLiteral("/./a.prj"), b}));
    // The remembered folder is the clean path, without the "/." of the spelling above.
    QCOMPARE(UserDefault::lastSaveOpenFolder(), dir);

    // Removal also compares by file and not by text: a removes the entry stored as "/./a.prj".
    UserDefault::removeRecentOpenedProject(a);
    QCOMPARE(UserDefault::recentOpenedProjects(-1, 0), QStringList{b});
}

void TestSettings::externalApplications()
{
    const QString dir = mFiles.filePath(QStringLiteral("apps"));
    QVERIFY(QDir().mkpath(dir));
    const QString editor = dir + QStringLiteral("/editor");
    const QString viewer = dir + QStringLiteral("/viewer");
    QVERIFY(touch(editor));
    QVERIFY(touch(viewer));

    UserDefault::addExternalApplication(editor);
    UserDefault::addExternalApplication(viewer);
    // The same program with a doubled slash. It takes the place of the entry from two lines above,
    // so two entries remain, the new spelling first.
    UserDefault::addExternalApplication(dir + QStringLiteral("//editor"));
    QCOMPARE(UserDefault::externalApplications(), (QStringList{dir + QStringLiteral("//editor"), viewer}));

    QVERIFY(QFile::remove(viewer));
    // A program that was deleted from disk is no longer listed, although nobody removed it from
    // the settings.
    QCOMPARE(UserDefault::externalApplications(), QStringList{dir + QStringLiteral("//editor")});

    UserDefault::removeExternalApplications();
    // Clearing the list stores an empty one and leaves the key in place.
    QVERIFY(QSettings().contains(QStringLiteral("externalApplications")));
    QCOMPARE(UserDefault::externalApplications(), QStringList());
}

// The first save is proposed in a folder the user has: Desktop, else Documents, else home.
void TestSettings::defaultSaveFolderExists_data()
{
    // The two flags say which folders exist when the row runs. The expected name is relative to
    // the home folder, with an empty text for the home folder itself.
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << true << true << "Desktop";
    QTest::newRow("Desktop only") << true << false << "Desktop";
    QTest::newRow("Documents only") << false << true << "Documents";
    QTest::newRow("neither") << false << false << "";
}

void TestSettings::defaultSaveFolderExists()
{
    QFETCH(bool, desktop);
    QFETCH(bool, documents);
    QFETCH(QString, expected);
    const QString desktopFolder = ApplicationDirectories::desktopDirectory();
    const QString documentsFolder = ApplicationDirectories::documentsDirectory();
    // Both folders are deleted with their contents below, so the test goes no further unless they
    // lie inside the home folder of the run.
    QVERIFY(desktopFolder.startsWith(QDir::homePath() + QLatin1Char('/')));
    QVERIFY(documentsFolder.startsWith(QDir::homePath() + QLatin1Char('/')));
    // Each row brings both folders into the wanted state, creating or deleting them, so the result
    // does not depend on the row before.
    for (const auto& [wanted, folder] : {std::pair{desktop, desktopFolder}, std::pair{documents, documentsFolder}}) {
        if (wanted)
            QVERIFY(QDir().mkpath(folder));
        else
            QVERIFY(QDir(folder).removeRecursively());
    }
    const QString chosen = ApplicationDirectories::defaultSaveDirectory();
    QVERIFY(QFileInfo(chosen).isDir());
    QCOMPARE(chosen, expected.isEmpty() ? QDir::homePath() : QDir::homePath() + QLatin1Char('/') + expected);
    // Leaves neither folder behind, so tests that run later find the home folder as the default.
    QDir(desktopFolder).removeRecursively();
    QDir(documentsFolder).removeRecursively();
}

void TestSettings::plainFileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "My Book" << "My Book";
    // Every refused character turns into one underscore and the spaces around it stay, so the
    // slash and the backslash each give one.
    QTest::newRow("separators") << "Trip 2024/25 \\ Rome" << "Trip 2024_25 _ Rome";
    QTest::newRow("refused characters") << "a:b*c?d\"e<f>g|h" << "a_b_c_d_e_f_g_h";
    QTest::newRow("control character") << QStringLiteral("line\nbreak") << "line_break";
    // Leading spaces and dots go, and so does the space at the end. A name that started with a dot
    // would be a hidden file.
    QTest::newRow("leading dots and spaces") << "  ..hidden " << "hidden";
    // Nothing is left once the dots are taken away, so the fallback name is used, just as for an
    // empty title.
    QTest::newRow("only dots") << ".." << "fallback";
    QTest::newRow("empty") << "" << "fallback";
    QTest::newRow("umlauts kept") << QStringLiteral("Fotobuch M\u00fcnchen") << QStringLiteral("Fotobuch M\u00fcnchen");
}

void TestSettings::plainFileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    const QString name = plainFileNameFrom(title, QStringLiteral("fallback"));
    QCOMPARE(name, expected);
    // Ties the two functions together: whatever the converter returns, the fallback included, must
    // pass the check for plain names.
    QVERIFY(isPlainFileName(name));
}

void TestSettings::folderFallbacks()
{
    const QString existing = mFiles.filePath(QStringLiteral("existing"));
    QVERIFY(QDir().mkpath(existing));
    UserDefault::setLastSaveOpenFolder(existing);
    UserDefault::setLastLocalImageFolder(existing);
    QCOMPARE(UserDefault::lastSaveOpenFolder(), existing);
    QCOMPARE(UserDefault::lastLocalImageFolder(), existing);

    // The settings still hold the path, but there is no such folder any more, so both getters have
    // to fall back.
    QVERIFY(QDir(existing).removeRecursively());
    QCOMPARE(UserDefault::lastSaveOpenFolder(), ApplicationDirectories::defaultSaveDirectory());
    QCOMPARE(UserDefault::lastLocalImageFolder(), ApplicationDirectories::imageDirectory());
    QSettings settings;
    // The fallback is also written into the settings in place of the lost folder, so it would
    // still be returned if the folder came back later.
    QCOMPARE(settings.value(QStringLiteral("lastSaveLocation")).toString(), ApplicationDirectories::defaultSaveDirectory());
    QCOMPARE(settings.value(QStringLiteral("lastLocalImageFolder")).toString(), ApplicationDirectories::imageDirectory());
}

void TestSettings::colorsPerStyle()
{
    // The alpha value of 128 is given up on purpose of the check: the colour reads back as opaque
    // red.
    UserDefault::setSelectionColor(3, QColor(255, 0, 0, 128));
    UserDefault::setGridForeGroundColor(3, QColor(0x12, 0xAB, 0xCD));
    UserDefault::setGridForeGroundColor(4, Qt::blue);

    UserDefault::setApplicationStyle(3);
    QCOMPARE(UserDefault::selectionColor(), QColor(255, 0, 0));
    QCOMPARE(UserDefault::gridForeGroundColor(), QColor(0x12, 0xAB, 0xCD));
    UserDefault::setApplicationStyle(4);
    // Only a grid colour was stored for style 4, so the selection colour is the same default that
    // absentCases() expects.
    QCOMPARE(UserDefault::selectionColor(), QColor(0xFF, 0x60, 0x14));
    QCOMPARE(UserDefault::gridForeGroundColor(), QColor(Qt::blue));

    // One key holds a map from the style number, written as text, to the colour as lower-case hex.
    // The parts 0x12, 0xAB and 0xCD become "#12abcd".
    const QVariantMap stored = QSettings().value(QStringLiteral("gridForeGroundColor")).toMap();
    QCOMPARE(stored.value(QStringLiteral("3")).toString(), QStringLiteral("#12abcd"));
    QCOMPARE(stored.value(QStringLiteral("4")).toString(), QStringLiteral("#0000ff"));

    // Text the colour parser refuses gives an invalid colour.
    QSettings().setValue(QStringLiteral("selectionColor"), QVariantMap{{QStringLiteral("4"), QStringLiteral("nonsense")}});
    // The current style is still 4, so its entry is found. An entry that cannot be parsed does not
    // fall back to the default colour, unlike an entry that is missing.
    QVERIFY(!UserDefault::selectionColor().isValid());
}

void TestSettings::colorLists()
{
    // A named colour, one with alpha and one given as HSV. QColor's comparison takes alpha and the
    // colour model into account, so the lists have to keep both.
    const QList<QColor> colors{Qt::red, QColor(1, 2, 3, 4), QColor::fromHsv(200, 100, 50)};
    UserDefault::setUserColors(colors);
    UserDefault::setColorPickerCustomColors({Qt::green});
    QCOMPARE(UserDefault::userColors(), colors);
    QCOMPARE(UserDefault::colorPickerCustomColors(), QList<QColor>{QColor(Qt::green)});

    // Same bytes as the toolkit's own list stream.
    QByteArray expected;
    QDataStream out(&expected, QIODevice::WriteOnly);
    out << colors;
    // Comparing the raw bytes guards the storage format itself: a change on both the writing and
    // the reading side would pass the checks above but lose the lists that users have already
    // stored.
    QCOMPARE(QSettings().value(QStringLiteral("userColors")).toByteArray(), expected);

    // Damaged values read as empty lists.
    QSettings().setValue(QStringLiteral("userColors"), expected.left(expected.size() - 3));
    // With three bytes cut off, just the last colour is incomplete, yet the whole list is refused
    // instead of returning the two intact ones.
    QCOMPARE(UserDefault::userColors(), QList<QColor>());
    QSettings().setValue(QStringLiteral("userColors"), QByteArray::fromHex("7fffffff0001"));
    QCOMPARE(UserDefault::userColors(), QList<QColor>());
}

void TestSettings::flickrLogin_data()
{
    QTest::addColumn<QStringList>("fields");
    // Differs from the fields written in the last row only.
    QTest::addColumn<QStringList>("readBack");
    const QStringList empty{QString(), QString(), QString(), QString(), QString()};
    QTest::newRow("complete login") << QStringList{"tok-1", "secret", "12@N01", "user", "Full Name"}
                                    << QStringList{"tok-1", "secret", "12@N01", "user", "Full Name"};
    // The token already contains a percent sequence and has to come back as it was, not decoded
    // one step too far.
    QTest::newRow("non-ASCII and reserved characters")
        << QStringList{"t%25+&", "s/=?", "id", QString::fromUtf8("J\xc3\xbcrg"), "A B"}
        << QStringList{"t%25+&", "s/=?", "id", QString::fromUtf8("J\xc3\xbcrg"), "A B"};
    QTest::newRow("empty login") << empty << empty;
    // The fields are joined with semicolons, so this login becomes "a;b;s;id;u;f", six parts where
    // five are expected. It is read as an empty login instead of one with shifted fields.
    QTest::newRow("separator inside a field") << QStringList{"a;b", "s", "id", "u", "f"} << empty;
}

void TestSettings::flickrLogin()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, readBack);
    UserDefault* u = UserDefault::instance();
    QSignalSpy changed(u, &UserDefault::flickrTokenChanged);

    const FlickrLogin login{fields.at(0), fields.at(1), fields.at(2), fields.at(3), fields.at(4)};
    // With false as second argument the setter announces the change; the call with true further
    // down leaves the count at 1.
    u->_setFlickrToken(login, false);
    QCOMPARE(changed.count(), 1);
    // The signal carries the token alone, not the other fields of the login.
    QCOMPARE(changed.at(0).at(0).toString(), fields.at(0));

    const FlickrLogin read = u->_flickrToken();
    QCOMPARE((QStringList{read.token, read.tokenSecret, read.userNsid, read.userName, read.fullName}), readBack);

    QString stored;
    if (fields.at(0).isEmpty()) {
        // An empty login is still announced, but no item is made for it.
        QVERIFY(!mStore->contains(QStringLiteral("flickrToken")));
    } else {
        QCOMPARE(mStore->readCredential(QStringLiteral("flickrToken"), &stored), CredentialStore::Ok);
        // The joined text is percent-encoded as a whole, so the separators are encoded too and no
        // bare semicolon shows up in the store. Decoding it once gives the joined fields again.
        QVERIFY(!stored.contains(QLatin1Char(';')));
        QCOMPARE(QUrl::fromPercentEncoding(stored.toLatin1()), fields.join(QLatin1Char(';')));
    }

    // Signing out keeps no item and no sign-in: the next start does not ask the keyring.
    u->_setFlickrToken(FlickrLogin(), true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!mStore->contains(QStringLiteral("flickrToken")));
    QVERIFY(!UserDefault::isSignedIn(UserDefault::CredentialService::Flickr));
    QVERIFY(u->_flickrToken().token.isEmpty());
}

// A receiver may hand work to a thread that needs the token lock; the signal must not be
// emitted while this thread still holds it.
void TestSettings::flickrSignalAfterLockRelease()
{
    UserDefault* u = UserDefault::instance();
    QList<bool> lockFreeInSlot;
    auto lockIsFree = [] {
        // The attempt is made on another thread because the question is whether a thread other
        // than the emitting one can get the lock. result() keeps the emitting thread inside the
        // slot until the answer is there.
        return QtConcurrent::run([] {
                   // tryLock() reports a held lock and returns. A blocking lock() would hang the
                   // test in that case, with the emitting thread waiting for this one and this one
                   // waiting for the lock.
                   if (!Facebook::accessLock()->tryLock())
                       return false;
                   Facebook::accessLock()->unlock();
                   return true;
               })
            .result();
    };
    const auto record = [&](const QString&) { lockFreeInSlot.append(lockIsFree()); };
    // The direct connection runs the slot inside the emit, while the setter is still active. A
    // queued one would run later, when the setter has returned and the lock would be free anyway.
    const QMetaObject::Connection c1 = connect(u, &UserDefault::flickrTokenChanged, this, record, Qt::DirectConnection);
    const QMetaObject::Connection c2 = connect(u, &UserDefault::facebookTokenChanged, this, record, Qt::DirectConnection);
    const QMetaObject::Connection c3 = connect(u, &UserDefault::instagramTokenChanged, this, record, Qt::DirectConnection);
    u->_setFlickrToken(FlickrLogin{"t", "s", "n", "u", "f"}, false);
    u->_setFacebookToken(QStringLiteral("fb"), false);
    u->_setInstagramToken(QStringLiteral("ig"), false);
    // The lambda refers to local variables of this test, so no connection may outlive the
    // function.
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    // Three entries also show that each of the three setters sent its signal once.
    QCOMPARE(lockFreeInSlot, (QList<bool>{true, true, true}));
}

void TestSettings::credentialsNeverInPlainStore()
{
    UserDefault* u = UserDefault::instance();
    sLoggedMessages.clear();
    // Installed before the first credential is set, so that anything logged while storing or
    // reading them is recorded.
    sPreviousHandler = qInstallMessageHandler(recordMessage);
    // Every value below contains SECRET, so one search through the file and one through the log
    // cover them all. The numbers tell which value leaked if a check fails.
    u->_setFacebookToken(QStringLiteral("FB-SECRET-1"), false);
    u->_setInstagramToken(QStringLiteral("IG-SECRET-2"), true);
    u->_setFlickrToken(FlickrLogin{"FLICKR-SECRET-3", "FLICKR-SECRET-4", "n", "u", "f"}, false);
    u->_setPrestaAPIToken(QStringLiteral("PRESTA-SECRET-5"));
    UserDefault::setGoogleAuthToken(QStringLiteral("GOOGLE-SECRET-6"), QStringLiteral("GOOGLE-SECRET-7"), 1700000000, false);
    // Causes one more flush after the credentials were set, so that a value still waiting in
    // memory would reach the file now.
    UserDefault::setDropboxPath(QStringLiteral("/flush/once/more"));

    QCOMPARE(u->_facebookToken(), QStringLiteral("FB-SECRET-1"));
    QCOMPARE(u->_instagramToken(), QStringLiteral("IG-SECRET-2"));
    QCOMPARE(u->_flickrToken().tokenSecret, QStringLiteral("FLICKR-SECRET-4"));
    QCOMPARE(u->_prestaAPIToken(), QStringLiteral("PRESTA-SECRET-5"));
    QCOMPARE(UserDefault::googleAuthToken(), QStringLiteral("GOOGLE-SECRET-6"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QStringLiteral("GOOGLE-SECRET-7"));
    qInstallMessageHandler(sPreviousHandler);

    const QByteArray file = settingsFileText();
    // Shows that the file was read and is current; without it, the absence of SECRET would also
    // hold for an empty text.
    QVERIFY(file.contains("/flush/once/more"));
    QVERIFY2(!file.contains("SECRET"), file.constData());
    for (const QString& key : kCredentialKeys) {
        // The equals sign matters: without it, googleAuthToken would be found in
        // googleAuthTokenExpiresAt, which does belong in this file.
        QVERIFY2(!file.contains(key.toUtf8() + '='), qPrintable(key));
        QVERIFY2(mStore->contains(key), qPrintable(key));
    }
    QVERIFY(!sLoggedMessages.join(QLatin1Char('\n')).contains(QStringLiteral("SECRET")));

    // Signing out leaves no item behind.
    u->_setFacebookToken(QString(), true);
    QVERIFY(!mStore->contains(QStringLiteral("facebookToken")));
    QCOMPARE(u->_facebookToken(), QString());
}

void TestSettings::plainCredentialMovesToSecureStore()
{
    UserDefault* u = UserDefault::instance();
    {
        // Puts two credentials into the plain settings, the way a settings file from before the
        // move to the credential store would hold them.
        QSettings settings;
        settings.setValue(QStringLiteral("facebookToken"), QStringLiteral("legacy-facebook"));
        settings.setValue(QStringLiteral("prestaToken"), QStringLiteral("legacy-presta"));
        settings.sync();
    }
    QVERIFY(settingsFileText().contains("legacy-facebook"));

    // Reading is what triggers the move: the getter finds the plain value, hands it to the
    // credential store and deletes the plain copy.
    QCOMPARE(u->_facebookToken(), QStringLiteral("legacy-facebook"));
    QCOMPARE(u->_prestaAPIToken(), QStringLiteral("legacy-presta"));
    QString stored;
    QCOMPARE(mStore->readCredential(QStringLiteral("facebookToken"), &stored), CredentialStore::Ok);
    QCOMPARE(stored, QStringLiteral("legacy-facebook"));
    QVERIFY(!settingsFileText().contains("legacy"));
    // Read once more now that the plain copy is gone, so the value has to come from elsewhere than
    // the settings file.
    QCOMPARE(u->_facebookToken(), QStringLiteral("legacy-facebook"));
}

void TestSettings::unusableSecureStoreKeepsCredentialsForTheRun()
{
    UserDefault* u = UserDefault::instance();
    // Has to happen before the first credential is accessed, so that this first access already
    // meets a store that does not answer.
    mStore->setAvailable(false);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("instagramToken"), QStringLiteral("legacy-instagram"));
        settings.sync();
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("secure credential store")));
    // The line before expects one warning about the store and takes it out; this one fails the
    // test on any warning beyond that. Together they demand that the user is told once and not at
    // every access.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    // Not moved while the secure store cannot take it: the plain copy stays.
    QCOMPARE(u->_instagramToken(), QStringLiteral("legacy-instagram"));
    QVERIFY(settingsFileText().contains("legacy-instagram"));
    QCOMPARE(u->_instagramToken(), QStringLiteral("legacy-instagram"));

    // Set while the store is out of reach, these values are kept for the run: the getters return
    // them, but they are written neither to the store nor to the settings file.
    u->_setFacebookToken(QStringLiteral("RUN-ONLY-1"), true);
    UserDefault::setGoogleAuthToken(QStringLiteral("RUN-ONLY-2"), QString(), 5, false);
    QCOMPARE(u->_facebookToken(), QStringLiteral("RUN-ONLY-1"));
    QCOMPARE(UserDefault::googleAuthToken(), QStringLiteral("RUN-ONLY-2"));
    QVERIFY(!settingsFileText().contains("RUN-ONLY"));

    // A store that comes back later is not consulted again during this run.
    mStore->setAvailable(true);
    // No pause was passed when init() installed the store, and so soon after the failure the value
    // still comes from memory and is not handed over.
    QCOMPARE(u->_facebookToken(), QStringLiteral("RUN-ONLY-1"));
    QVERIFY(!mStore->contains(QStringLiteral("facebookToken")));
}

void TestSettings::secureStoreThatComesBackGetsWhatWasSetMeanwhile()
{
    UserDefault* u = UserDefault::instance();
    auto store = std::make_unique<MemoryCredentialStore>();
    mStore = store.get();
    // The second argument is the pause before a failed store is asked again, in milliseconds. It
    // is short here so that the test does not have to wait long.
    u->setCredentialStore(std::move(store), 200);
    mStore->setAvailable(false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("secure credential store")));

    // The first access finds the store unavailable; what is set meanwhile reads back.
    QCOMPARE(u->_facebookToken(), QString());
    u->_setFacebookToken(QStringLiteral("MEANWHILE-1"), true);
    u->_setPrestaAPIToken(QStringLiteral("MEANWHILE-2"));
    // Set and removed again while the store is away. What counts is the last state, so nothing may
    // be handed over for this key later.
    u->_setInstagramToken(QStringLiteral("GONE"), true);
    u->_setInstagramToken(QString(), true);
    QCOMPARE(u->_facebookToken(), QStringLiteral("MEANWHILE-1"));
    QVERIFY(!mStore->contains(QStringLiteral("facebookToken")));

    // Once the store answers again, after the pause, it receives them.
    mStore->setAvailable(true);
    // 300 is longer than the pause of 200, so the next access is allowed to ask the store again.
    QTest::qWait(300);
    // This access triggers the handover, and not for its own key alone: the presta token checked
    // below arrives too, although nobody has read it.
    QCOMPARE(u->_facebookToken(), QStringLiteral("MEANWHILE-1"));
    QString stored;
    QCOMPARE(mStore->readCredential(QStringLiteral("facebookToken"), &stored), CredentialStore::Ok);
    QCOMPARE(stored, QStringLiteral("MEANWHILE-1"));
    QCOMPARE(mStore->readCredential(QStringLiteral("prestaToken"), &stored), CredentialStore::Ok);
    QCOMPARE(stored, QStringLiteral("MEANWHILE-2"));
    QVERIFY(!mStore->contains(QStringLiteral("instagramToken")));
    QCOMPARE(u->_instagramToken(), QString());
    const QByteArray file = settingsFileText();
    QVERIFY2(!file.contains("MEANWHILE") && !file.contains("GONE"), file.constData());

    // Failing again later, it is asked again after the next pause, not never again.
    mStore->setAvailable(false);
    // Writing meets the store while it is down, which starts a new pause.
    u->_setFacebookToken(QStringLiteral("LATER-3"), true);
    QCOMPARE(u->_facebookToken(), QStringLiteral("LATER-3"));
    mStore->setAvailable(true);
    // Each access after the pause tries the store again.
    auto handedOver = [&] {
        // Called for its effect only: the store is not retried by a timer, so something has to
        // access a credential.
        u->_facebookToken();
        return mStore->readCredential(QStringLiteral("facebookToken"), &stored) == CredentialStore::Ok
               && stored == QStringLiteral("LATER-3");
    };
    // Polls until the value has arrived, which takes as long as the rest of the pause, and gives
    // up after five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(), 5000);
    QVERIFY(!settingsFileText().contains("LATER"));
}

void TestSettings::workerCredentialReadsIgnoreGroupsOfTheGuiThread()
{
    UserDefault* u = UserDefault::instance();
    u->_setFacebookToken(QStringLiteral("THREAD-TOKEN"), true);
    // The expiry time lives in the plain settings, so reading it in the worker goes through
    // QSettings as well. Both values are set before the thread starts and stay the same, so any
    // other result is an error.
    UserDefault::setGoogleAuthToken(QStringLiteral("g"), QString(), 1234567, true);

    // Both threads use these counters, hence the atomics.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> reads{0};
    std::unique_ptr<QThread> worker(QThread::create([&] {
        while (!stop.load()) {
            // QSettings puts the name of an open group in front of every key. If the worker used
            // the settings object of the main thread at the wrong moment, it would look for
            // UploadErrorList/facebookToken and find nothing.
            if (u->_facebookToken() != QStringLiteral("THREAD-TOKEN"))
                ++wrong;
            if (UserDefault::googleAuthTokenExpiresAt() != 1234567)
                ++wrong;
            // Writing the same value removes any plain copy: it must reach the right key.
            u->_setFacebookToken(QStringLiteral("THREAD-TOKEN"), true);
            ++reads;
        }
    }));
    worker->start();
    QElapsedTimer timer;
    timer.start();
    // Goes on for at least one second and at least 50 rounds of the worker, so that the two
    // threads overlap often enough even on a slow machine. The limit of 20 seconds inside the loop
    // ends it when the worker does not get on.
    while (timer.elapsed() < 1000 || reads.load() < 50) {
        // Both open the group "UploadErrorList" on the shared settings object.
        UserDefault::setUploadErrorList({QStringLiteral("x")});
        UserDefault::uploadErrorList();
        if (timer.elapsed() > 20000)
            break;
    }
    stop.store(true);
    // The flag has to be set before waiting, or the worker would not end. The counters are
    // compared after that, when the worker no longer changes them.
    QVERIFY(worker->wait(20000));
    // Reaching the time limit with fewer rounds fails here, as no wrong value in a handful of
    // reads would prove little.
    QVERIFY(reads.load() >= 50);
    QCOMPARE(wrong.load(), 0);
    QCOMPARE(UserDefault::uploadErrorList(), QList<QString>{QStringLiteral("x")});
    QVERIFY(!settingsFileText().contains("THREAD-TOKEN"));
}

// Tests run without a session bus, or with one at a socket that is not there: the platform store
// must say so at once, not after its timeout.
void TestSettings::platformStoreWithoutSessionBusAnswersAtOnce()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    const QString socketPrefix = QStringLiteral("unix:path=");
    // For an address of the form unix:path=/some/socket, the part behind the prefix is the file to
    // look for. With any other form of address, or when that file exists, a bus may be present and
    // the test is skipped.
    const bool socketMissing =
        address.startsWith(socketPrefix) && !QFileInfo::exists(address.mid(socketPrefix.size()));
    if (!address.isEmpty() && !socketMissing)
        QSKIP("a session bus is present");
    // The timeout of 30 seconds is far above the limit of 10 that is checked at the end, so a
    // store that waits for its timeout even once cannot pass.
    KeychainCredentialStore store(QStringLiteral("Tessaravond"), 30000);
    QElapsedTimer timer;
    timer.start();
    QString value = QStringLiteral("untouched");
    QCOMPARE(store.readCredential(QStringLiteral("facebookToken"), &value), CredentialStore::Unavailable);
    QCOMPARE(store.writeCredential(QStringLiteral("facebookToken"), QStringLiteral("x")), CredentialStore::Unavailable);
    // A failed read leaves the output argument as it was, so callers must go by the result and not
    // by the text.
    QCOMPARE(value, QStringLiteral("untouched"));
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
}

void TestSettings::googleTokens()
{
    UserDefault::setGoogleAuthToken(QStringLiteral("access-1"), QStringLiteral("refresh-1"), 1700000000, true);
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(1700000000));
    // An empty refresh token means "keep the one you have", so refresh-1 has to survive while the
    // access token is replaced. The expiry time is larger than 2147483647 and would not fit a
    // signed 32-bit number.
    UserDefault::setGoogleAuthToken(QStringLiteral("access-2"), QString(), 4102444800LL, false);
    QCOMPARE(UserDefault::googleAuthToken(), QStringLiteral("access-2"));
    QCOMPARE(UserDefault::googleAuthRefreshToken(), QStringLiteral("refresh-1"));
    QCOMPARE(UserDefault::googleAuthTokenExpiresAt(), qint64(4102444800LL));
    QVERIFY(settingsFileText().contains("googleAuthTokenExpiresAt=4102444800"));
}

void TestSettings::uploadErrorListComesBackReversed()
{
    UserDefault::setUploadErrorList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Three errors go in as a, b, c and come out as c, b, a, so the latest one is first.
    QCOMPARE(UserDefault::uploadErrorList(), (QList<QString>{"c", "b", "a"}));
    UserDefault::setUploadErrorList({QStringLiteral("x")});
    QCOMPARE(UserDefault::uploadErrorList(), QList<QString>{"x"});
    // Older entries stay behind in the store but are not read.
    QSettings settings;
    // Entries are numbered from 0, so c was Error2. Storing the one-element list overwrote Error0
    // and left this one behind; the getter must go by the stored size and not by the keys it
    // finds.
    QCOMPARE(settings.value(QStringLiteral("UploadErrorList/Error2")).toString(), QStringLiteral("c"));
    UserDefault::setUploadErrorList({});
    QCOMPARE(UserDefault::uploadErrorList(), QList<QString>());
}

// A settings file written by another version, or damaged, may hold numbers no choice has.
void TestSettings::unknownStoredNumbersFallBack()
{
    UserDefault* u = UserDefault::instance();
    // Written directly into the settings, since the setters accept only values of the enums.
    QSettings().setValue(QStringLiteral("displayUnit"), 9);
    QSettings().setValue(QStringLiteral("magnetMode"), -4);
    QSettings().setValue(QStringLiteral("spellCheckLanguage"), 42);
    // The getters hand the number on unchanged. The fallback sits where the unit is used: an
    // unknown unit is treated as millimetres, so the suffix is " mm" and 12.5 converts to 12.5.
    QCOMPARE(int(UserDefault::displayUnit()), 9);
    QCOMPARE(displayUnitSuffix(UserDefault::displayUnit()), QStringLiteral(" mm"));
    QCOMPARE(fromDisplayUnit(UserDefault::displayUnit(), 12.5), 12.5);
    QCOMPARE(int(UserDefault::magnetMode()), -4);
    QCOMPARE(int(u->_spellCheckLanguage()), 42);
}

void TestSettings::enhancementValues()
{
    BrightnessEnhance brightness{1.5, 2.5, 3.5, true};
    SharpenEnhance sharpen{4.5, 5.5};
    // Nothing is stored yet, so the values passed in come back untouched. The arguments serve as
    // defaults as well as results.
    UserDefault::enhancementValues(brightness, sharpen);
    QCOMPARE(brightness.brightness, 1.5);
    QCOMPARE(brightness.autocorrection, true);
    QCOMPARE(sharpen.radius, 5.5);

    UserDefault::setEnhancementValues(BrightnessEnhance{14.0, -3.0, 7.25, false}, SharpenEnhance{1.55, 0.5});
    // With one key missing, only its field may keep the value passed in: sigma stays at 9.0, while
    // the radius stored next to it replaces its 9.0 by 0.5.
    QSettings().remove(QStringLiteral("enhancementSigma"));
    BrightnessEnhance readBrightness;
    SharpenEnhance readSharpen{9.0, 9.0};
    UserDefault::enhancementValues(readBrightness, readSharpen);
    QCOMPARE(readBrightness.brightness, 14.0);
    QCOMPARE(readBrightness.saturation, -3.0);
    QCOMPARE(readBrightness.contrast, 7.25);
    QCOMPARE(readBrightness.autocorrection, false);
    QCOMPARE(readSharpen.radius, 0.5);
    QCOMPARE(readSharpen.sigma, 9.0);
}

void TestSettings::analyticsConsent()
{
    UserDefault::setGoogleAnalyticsAllowed(true);
    QCOMPARE(UserDefault::googleAnalyticsAllowed(), true);
    // The setter also switches the running analytics manager, so consent takes effect without a
    // restart, and so does its withdrawal below.
    QCOMPARE(GoogleAnalyticsManager::instance()->isEnabled(), true);
    // The application version from initTestCase() is stored along with the answer.
    QVERIFY(settingsFileText().contains("googleLastAskedVersion=6.0.3"));
    UserDefault::setGoogleAnalyticsAllowed(false);
    QCOMPARE(GoogleAnalyticsManager::instance()->isEnabled(), false);

    UserDefault::setUserDefaultVersion(Version("5.5.0"));
    // Checked with the less-than operator: a stored version must not count as older than itself,
    // or a comparison of that kind would take up-to-date settings for outdated ones.
    QVERIFY(!(UserDefault::userDefaultVersion() < Version("5.5.0")));
    QCOMPARE(UserDefault::userDefaultVersion().toString(), QStringLiteral("5.5.0"));
}

void TestSettings::pickerSession()
{
    // A text and a number, to show that the value types inside the object survive storing.
    const QJsonObject session{{QStringLiteral("id"), QStringLiteral("abc")}, {QStringLiteral("pollCount"), 3}};
    UserDefault::setGooglePhotosPickerSession(session);
    QCOMPARE(UserDefault::googlePhotosPickerSession(), session);
    // Storing an empty object ends the session: the getter then gives the same as for a missing
    // key.
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    QCOMPARE(UserDefault::googlePhotosPickerSession(), QJsonObject());
}

QTEST_GUILESS_MAIN(TestSettings)
namespace {

// Permission bits of a path, or -1 when it cannot be examined. That value equals no expected mode,
// so a missing file fails the comparison. The mask drops the file type: 0100600 for a regular file
// becomes 0600.
int modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

// The log names the user's projects and the settings their folders: nobody else reads them,
// whatever the umask, and what an earlier version left open is closed.
void TestSettings::filesAndFoldersAreTheUsersAlone()
{
    // With this mask new files would normally get 0644 and new folders 0755, so the tighter modes
    // checked below have to come from the program itself. The mask applies to the whole process,
    // so the old one is kept and put back.
    const mode_t previousMask = ::umask(022);
    const QString data = ApplicationDirectories::dataDirectory();
    QVERIFY(QDir().mkpath(data + QStringLiteral("/logs")));
    // Qt's permission flags use one hex digit each for owner, current user, group and others, so
    // 0x7755 is mode 0755. This plays a folder that was left readable for everybody.
    QVERIFY(QFile::setPermissions(data, QFileDevice::Permissions(0x7755)));
    const QString log = logFilePathForDate(QDate::currentDate());
    QVERIFY(QFile::setPermissions(ApplicationDirectories::logDirectory(), QFileDevice::Permissions(0x7755)));
    // An existing log with one line, made readable for all right after. The handler has to close
    // it to others and still append to it.
    QVERIFY(writeBytes(log, "an older line\n"));
    QVERIFY(QFile::setPermissions(log, QFileDevice::Permissions(0x6644)));

    // Each setter writes the file at once.
    UserDefault::setDropboxPath(QDir::homePath() + QStringLiteral("/Projects"));
    QVERIFY(settingsFileText().contains("Projects"));
    const QString logDirectory = ApplicationDirectories::logDirectory();
    setMessageOutputReady();
    // Installed just around the one warning, so that messages of the test framework do not end up
    // in the log.
    const QtMessageHandler previous = qInstallMessageHandler(myMessageOutput);
    qWarning("Opening /home/someone/Projects/Holiday.tsv");
    qInstallMessageHandler(previous);
    // Switching this on creates the marker file, one more file whose mode has to be right.
    UserDefault::setIgnoreSingleApplication(true);
    const QString marker = data + QStringLiteral("/singleApplication.bin");
    ::umask(previousMask);

    QCOMPARE(modeOf(sSettingsFile), 0600);
    QCOMPARE(modeOf(QFileInfo(sSettingsFile).absolutePath()), 0700);
    QCOMPARE(modeOf(data), 0700);
    QCOMPARE(modeOf(logDirectory), 0700);
    QVERIFY(fileBytes(log).contains("Holiday.tsv"));
    // The old line is still at the front, so the file was continued and not replaced by a new one
    // with the right mode.
    QVERIFY(fileBytes(log).startsWith("an older line\n"));
    QCOMPARE(modeOf(log), 0600);
    QVERIFY(QFileInfo::exists(marker));
    QCOMPARE(modeOf(marker), 0600);
    // Takes the setting back before the walk, as the marker has been checked by now.
    UserDefault::setIgnoreSingleApplication(false);

    // Nothing the program made anywhere in the data folder is left open to others.
    QDirIterator walk(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    // Collects every offender before failing, so one run shows the complete list with the modes in
    // octal.
    QStringList open;
    while (walk.hasNext()) {
        const QString path = walk.next();
        const int expected = QFileInfo(path).isDir() ? 0700 : 0600;
        // The mode has to match exactly, 0700 for folders and 0600 for files; a stricter one is
        // reported too.
        if (modeOf(path) != expected)
            open << QStringLiteral("%1 %2").arg(path).arg(modeOf(path), 4, 8, QLatin1Char('0'));
    }
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
}

#include "tst_settings.moc"
