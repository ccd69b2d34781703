/*
 * Compares folder paths, deployment values and fixed constants with literal expectations in a Qt
 * Test program. Slots run in declaration order, and the first test needs a data folder that
 * nothing has created yet. Expected paths come from XDG_DATA_HOME, the home folder and the
 * program's own folder, so the environment decides where folders appear. The settings source is
 * shared by the whole process, so a test that switches it relies on the per-test cleanup or
 * switches it back itself. The executable also serves as a probe: with FOUNDATION_DEPLOYMENT_PROBE
 * set, main prints three lines and exits, and one test starts a copy of it that way.
 */
#include <QtTest>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QStandardPaths>

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "platform/DeploymentSettings.h"
#include "startscreen/StartScreenOverlayContentWidget.h"

// Without a GUI application: folders, built-in constants and deployment settings.
class TestDeployment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test; the path members are empty until then.
    void initTestCase();
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and the test returned early.
    void cleanup();

    // Runs before any data-folder operation creates the folder.
    void dataFolderIsCreatedOnlyAsParent();
    // A slot ending in _data is not a test of its own. Qt Test calls it to fill the rows for the
    // slot with the same name without the ending.
    void folderTable_data();
    void folderTable();
    void productImageFolders();
    void developerFileBesideDesktop();

    void templateValuesHaveServiceForms_data();
    void templateValuesHaveServiceForms();
    void packagedFileOverridesTemplate_data();
    void packagedFileOverridesTemplate();
    void fileInResourceFolderIsFound();
    void unknownKeysGiveTheDefault();

    void builtInValues();
    void namesFilesAndPeersRelyOn_data();
    void namesFilesAndPeersRelyOn();
    void composedLocalPaths();
    void noScreenMeansSeventyTwoDpi();

private:
    // The three members are set once in initTestCase and only read afterwards. mResources ends
    // with a slash while mHome and mData do not, so tests append "themepacks/" to the first but
    // "/logs" to mData.
    QString mHome;
    QString mData;
    QString mResources;
};

namespace {

// Turns the text in a table row into the matching static call. Rows can then be built without
// touching the disk; the call, which may create a folder, happens in the test body. A new folder
// operation needs a line here as well as a row in folderTable_data.
QString dispatchFolder(const QString &operation)
{
    using D = ApplicationDirectories;
    if (operation == "resourceDirectory") return D::resourceDirectory();
    if (operation == "dataDirectory") return D::dataDirectory();
    if (operation == "documentsDirectory") return D::documentsDirectory();
    if (operation == "imageDirectory") return D::imageDirectory();
    if (operation == "desktopDirectory") return D::desktopDirectory();
    if (operation == "logDirectory") return D::logDirectory();
    if (operation == "dictionariesDirectory") return D::dictionariesDirectory();
    if (operation == "webviewDirectory") return D::webviewDirectory();
    if (operation == "webviewStartDirectory") return D::webviewStartDirectory();
    if (operation == "licenseDirectory") return D::licenseDirectory();
    if (operation == "themePackDirectoryResource") return D::themePackDirectoryResource();
    if (operation == "themePackDirectoryUser") return D::themePackDirectoryUser();
    if (operation == "cartDirectory") return D::cartDirectory();
    if (operation == "pdfOutputDeveloperDirectory") return D::pdfOutputDeveloperDirectory();
    if (operation == "externalAppImageDirectory") return D::externalAppImageDirectory();
    if (operation == "applicationClipboardDirectory") return D::applicationClipboardDirectory();
    // qFatal ends the whole program, so a misspelt operation in the table stops the run instead of
    // failing one row. The return after it only gives every path a value.
    qFatal("unknown folder operation %s", qPrintable(operation));
    return QString();
}

} // namespace

void TestDeployment::initTestCase()
{
    // Both names are part of the expected data path, organisation first and application second.
    // They must be set before any folder is asked for, or the answers would lack them.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    mHome = QDir::homePath();
    mData = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tessaravond/Tessaravond");
    // The "/../" stays in the expected text. Paths are compared as strings, so a function that
    // returned the cleaned form of the same folder would fail.
    mResources = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/");
    // The runner gives every test a fresh home below the temporary folder.
    QVERIFY2(mHome.startsWith(QDir::tempPath()) || qEnvironmentVariableIsSet("XDG_DATA_HOME"), qPrintable(mHome));
}

void TestDeployment::cleanup()
{
    // Ends any override a test has set. unknownKeysGiveTheDefault leaves its own source file in
    // place and depends on this call, as do the later tests that expect the template's values.
    DeploymentSettings::setSourceFile(QString());
}

// Asking for the data folder returns its path and creates nothing; asking for the log folder
// creates "logs" and with it the missing parent. The check that mData does not exist holds only
// while no earlier slot has asked for a folder below it, so this test has to stay first.
void TestDeployment::dataFolderIsCreatedOnlyAsParent()
{
    QCOMPARE(ApplicationDirectories::dataDirectory(), mData);
    QVERIFY(!QFileInfo::exists(mData));
    QCOMPARE(ApplicationDirectories::logDirectory(), mData + QStringLiteral("/logs"));
    QVERIFY(QFileInfo(mData + QStringLiteral("/logs")).isDir());
}

// The "created" column tells what the call does to the disk: true means the folder must exist
// afterwards, false means the call must leave existence as it was.
void TestDeployment::folderTable_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("created");
    const QString r = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources/");
    const QString d = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Tessaravond/Tessaravond");
    const QString h = QDir::homePath();
    // The folders in the resource tree marked true must exist after the call, but folderTable does
    // not delete them to see them made again, because they lie outside the data folder.
    QTest::newRow("resources") << "resourceDirectory" << r << true;
    QTest::newRow("data") << "dataDirectory" << d << false;
    QTest::newRow("documents") << "documentsDirectory" << h + "/Documents" << false;
    QTest::newRow("pictures") << "imageDirectory" << h + "/Pictures" << false;
    QTest::newRow("desktop") << "desktopDirectory" << h + "/Desktop" << false;
    QTest::newRow("logs") << "logDirectory" << d + "/logs" << true;
    QTest::newRow("dictionaries") << "dictionariesDirectory" << r + "dictionaries/" << true;
    // The expected texts keep each function's own ending: the paths in the resource folder and the
    // user theme packs end with a slash, while logs, cart and the other data folders do not.
    // Callers that append a file name depend on this difference.
    QTest::newRow("webviews") << "webviewDirectory" << r + "webviews/" << false;
    QTest::newRow("start page") << "webviewStartDirectory" << r + "webview_start/" << false;
    QTest::newRow("licences") << "licenseDirectory" << r + "license/" << false;
    QTest::newRow("shipped theme packs") << "themePackDirectoryResource" << r + "themepacks/" << false;
    QTest::newRow("user theme packs") << "themePackDirectoryUser" << d + "/themepacks/" << true;
    QTest::newRow("cart") << "cartDirectory" << d + "/cart" << true;
    QTest::newRow("preview pdfs") << "pdfOutputDeveloperDirectory" << d + "/Folvane PDFs" << true;
    QTest::newRow("external app images") << "externalAppImageDirectory" << d + "/externalappimage" << true;
    QTest::newRow("clipboard") << "applicationClipboardDirectory" << d + "/applicationclipboard" << true;
}

void TestDeployment::folderTable()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(bool, created);
    // A row marked false may still find its folder present, made by the build or by an earlier
    // test. The data folder itself exists by now because of the log folder test, so the check is
    // that existence does not change, not that the folder is absent.
    const bool existedBefore = QFileInfo::exists(path);
    QCOMPARE(dispatchFolder(operation), path);
    if (created)
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(QFileInfo::exists(path), existedBefore);

    // A created folder removed behind its back comes back on the next call.
    if (created && path.startsWith(mData)) {
        // Only folders below mData reach this removal, which keeps the build's resource folders
        // from being deleted. The second call has to look at the disk again: a function that
        // remembered having created the folder once would return the path but leave it missing.
        QVERIFY(QDir(path).removeRecursively());
        QCOMPARE(dispatchFolder(operation), path);
        QVERIFY(QFileInfo(path).isDir());
    }
}

// The product name is lowercased for its folder: "PhotoBook_A4" under "books" gives
// ".../product_images/books/photobook_a4/". The group is passed in lower case here, so the test
// does not say what happens to capitals in a group name.
void TestDeployment::productImageFolders()
{
    const QString group = ApplicationDirectories::productGroupImagesDirectory(QStringLiteral("books"));
    QCOMPARE(group, mResources + QStringLiteral("webview_start/assets/product_images/books/"));
    const QString product = ApplicationDirectories::productImagesDirectory(QStringLiteral("books"), QStringLiteral("PhotoBook_A4"));
    QVERIFY2(product.endsWith(QStringLiteral("/product_images/books/photobook_a4/")), qPrintable(product));
    QCOMPARE(product, group + QStringLiteral("photobook_a4/"));
}

// The returned path goes through the desktop folder and up again, and that text is kept uncleaned.
// The call creates the "_zarn" folder next to the desktop but not the file, which is left for the
// caller to write.
void TestDeployment::developerFileBesideDesktop()
{
    const QString file = ApplicationDirectories::developerFile(QStringLiteral("fonts.txt"));
    QCOMPARE(file, mHome + QStringLiteral("/Desktop/../_zarn/fonts.txt"));
    QVERIFY(QFileInfo(mHome + QStringLiteral("/_zarn")).isDir());
    QVERIFY(!QFileInfo::exists(file));
}

// Each row ties a key to a pattern anchored at both ends, so the shape of the whole value is
// checked and its exact text can change.
void TestDeployment::templateValuesHaveServiceForms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("form");
    QTest::newRow("update server") << DeploymentSettings::UpdateServerKey << "^[a-z0-9.-]+\\.(example\\.com|invalid)$";
    QTest::newRow("web site") << DeploymentSettings::WebsiteKey << "^[a-z0-9.-]+\\.(example\\.com|invalid)$";
    QTest::newRow("e-commerce api") << DeploymentSettings::EcommerceApiHostKey << "^[a-z0-9.-]+\\.(example\\.com|invalid)$";
    QTest::newRow("domain") << DeploymentSettings::OrganisationDomainKey << "^example\\.com$";
    QTest::newRow("shop domain") << DeploymentSettings::ShopDomainKey << "^[a-z0-9.-]+\\.example\\.com$";
    QTest::newRow("signing key") << DeploymentSettings::EcommerceSigningKeyKey << "^[A-Za-z0-9]{32}$";
    QTest::newRow("signing key id") << DeploymentSettings::EcommerceKeyIdKey
                                    << "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$";
    // Unlike the host entries this value is a complete address: scheme, 32 hexadecimal digits, an
    // at sign, the host, and a number as the path.
    QTest::newRow("crash dsn") << DeploymentSettings::CrashReportDsnKey << "^https://[0-9a-f]{32}@[a-z0-9.-]+\\.invalid/\\d+$";
    QTest::newRow("facebook id") << DeploymentSettings::FacebookAppIdKey << "^\\d{15}$";
    QTest::newRow("instagram id") << DeploymentSettings::InstagramAppIdKey << "^\\d{15}$";
    QTest::newRow("instagram secret") << DeploymentSettings::InstagramAppSecretKey << "^[0-9a-f]{32}$";
    QTest::newRow("flickr key") << DeploymentSettings::FlickrAppIdKey << "^[0-9a-f]{32}$";
    QTest::newRow("flickr secret") << DeploymentSettings::FlickrAppSecretKey << "^[0-9a-f]{16}$";
    QTest::newRow("google id") << DeploymentSettings::GoogleAppIdKey << "^\\d{12}-[a-z0-9]{32}\\.apps\\.googleusercontent\\.com$";
    QTest::newRow("google secret") << DeploymentSettings::GoogleAppSecretKey << "^[A-Za-z0-9_-]{24}$";
}

void TestDeployment::templateValuesHaveServiceForms()
{
    QFETCH(QString, key);
    QFETCH(QString, form);
    // This has to hold before the patterns mean anything. If a packaged file or an override were
    // active, the values below would come from there and not from the embedded template.
    QCOMPARE(DeploymentSettings::sourcePath(), DeploymentSettings::embeddedTemplatePath());
    QVERIFY(DeploymentSettings::contains(key));
    const QString value = DeploymentSettings::value(key);
    QVERIFY2(QRegularExpression(form).match(value).hasMatch(), qPrintable(key + " = " + value));
}

// The values are read while the rows are being built, because the arguments of each row are
// evaluated at once. The override therefore only has to last for this function, and the test body
// compares two finished texts.
void TestDeployment::packagedFileOverridesTemplate_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // The path is joined to the macro as adjacent string literals, so the build must define
    // TESSARAVOND_TEST_DATA as a quoted string.
    DeploymentSettings::setSourceFile(QStringLiteral(TESSARAVOND_TEST_DATA "/deployment-test.ini"));
    // The addresses down to the designs rows share one configured host, "updates.test.invalid",
    // and differ only in the path added in code. Changing the host in the test file changes all of
    // these expectations together.
    QTest::newRow("update url") << ApplicationDefault::applicationUpdateUrl() << "https://updates.test.invalid/updates/appcast_mac.xml";
    QTest::newRow("price control") << ApplicationDefault::priceUpdateControlFileName() << "https://updates.test.invalid/updates/priceupdate.xml";
    QTest::newRow("external links") << ApplicationDefault::externalLinksUrl() << "https://updates.test.invalid/updates/externallinks.xml";
    QTest::newRow("maintenance") << ApplicationDefault::maintenanceUrl().toString() << "https://updates.test.invalid/updates/maintenance-presta.xml";
    QTest::newRow("holidays") << ApplicationDefault::holidayListUrl().toString() << "https://updates.test.invalid/updates/holidays.xml";
    QTest::newRow("webview config") << ApplicationDefault::webviewConfigUrl() << "https://updates.test.invalid/updates/webview_config/webview_config.json";
    QTest::newRow("remote product update") << ApplicationDefault::productUpdateDirectory(true) << "https://updates.test.invalid/updates/productupdate_2_0/";
    QTest::newRow("designs") << ApplicationDefault::designsRemoteUrl() << "https://updates.test.invalid/theme_server/folvane-designs/";
    QTest::newRow("designs json") << ApplicationDefault::designsRemoteJsonUrl() << "https://updates.test.invalid/theme_server/folvane-designs/designs.json";
    QTest::newRow("quoted web site") << ApplicationDefault::websiteAddress() << "https://www.test.invalid";
    // The test file gives no host for this key, so the template's value is used. The fallback
    // works key by key: a packaged file does not have to repeat every entry.
    QTest::newRow("api host from template") << ApplicationDefault::iacHost() << "https://shop-api.example.com/pbxapi/folvane/";
    // Quotes in the file keep leading and trailing blanks, and a hash inside them does not start a
    // comment.
    QTest::newRow("quoted secret keeps blanks and hash") << ApplicationDefault::flickrAppSecret() << "  spaced # not a comment  ";
    // A key that is present without text still counts as set, so the template is not consulted for
    // it.
    QTest::newRow("empty value is a value") << ApplicationDefault::instagramAppSecret() << "";
    QTest::newRow("id from template") << ApplicationDefault::facebookAppId() << "000000000000000";
    // Puts the default source back before the first row runs, since cleanup is called only after a
    // row.
    DeploymentSettings::setSourceFile(QString());
}

void TestDeployment::packagedFileOverridesTemplate()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// The lookup starts from the program's own folder, so the test builds "bin/probe" with a
// "Resources" folder beside "bin" and runs the copy. A link would not do, because Qt takes the
// program folder from the real file behind it.
void TestDeployment::fileInResourceFolderIsFound()
{
    // A copy of this program in a bundle of its own, so the build's resource folder stays as it is.
    QTemporaryDir bundle;
    QVERIFY(bundle.isValid());
    QVERIFY(QDir().mkpath(bundle.filePath(QStringLiteral("bin"))));
    QVERIFY(QDir().mkpath(bundle.filePath(QStringLiteral("Resources"))));
    const QString program = bundle.filePath(QStringLiteral("bin/probe"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const QString packaged = bundle.filePath(QStringLiteral("Resources/deployment.ini"));
    QVERIFY(QFile::copy(QStringLiteral(TESSARAVOND_TEST_DATA "/deployment-test.ini"), packaged));

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable the child would run the whole test suite, this test included, and
    // start copies of itself. It is set only in the child's environment, on top of the inherited
    // one.
    environment.insert(QStringLiteral("FOUNDATION_DEPLOYMENT_PROBE"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.start(program, {});
    // Returns false when the program could not be started or needs longer than 20 seconds, so a
    // hanging child fails the test instead of blocking it.
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(probe.exitCode(), 0);
    // The probe ends each of its three lines with a line break, so the split gives four entries
    // with an empty last one; hence the check for at least three.
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY(lines.size() >= 3);
    // The reported path is the cleaned one, without the "bin/.." that leads from the program to
    // the resource folder.
    QCOMPARE(lines.at(0), QDir::cleanPath(packaged));
    QCOMPARE(lines.at(1), QStringLiteral("updates.test.invalid"));
    QCOMPARE(lines.at(2), QStringLiteral("https://updates.test.invalid/updates/appcast_mac.xml"));

    // Without the file the same program falls back to the embedded template.
    QVERIFY(QFile::remove(packaged));
    // The same process object is started again and keeps the environment set above, so the child
    // is still a probe.
    probe.start(program, {});
    QVERIFY(probe.waitForFinished(20000));
    QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0),
             DeploymentSettings::embeddedTemplatePath());
}

void TestDeployment::unknownKeysGiveTheDefault()
{
    // The key is in neither source, so the caller's default comes back; without a default the
    // result is a null string, not merely an empty one.
    QCOMPARE(DeploymentSettings::value(QStringLiteral("container/passPhrase"), QStringLiteral("fallback")),
             QStringLiteral("fallback"));
    QVERIFY(!DeploymentSettings::contains(QStringLiteral("container/passPhrase")));
    QVERIFY(DeploymentSettings::value(QStringLiteral("servers/nothing")).isNull());
    // A missing file leaves only the template behind it.
    DeploymentSettings::setSourceFile(QStringLiteral("/nonexistent/deployment.ini"));
    // The override stays active until cleanup ends it.
    QCOMPARE(DeploymentSettings::value(DeploymentSettings::UpdateServerKey), QStringLiteral("updates.example.com"));
}

void TestDeployment::builtInValues()
{
    using A = ApplicationDefault;
    QCOMPARE(A::masterThemePackFileName(), QStringLiteral("MasterThemePack.themepack"));
    QCOMPARE(A::layoutThemePackFileName(), QStringLiteral("LayoutThemePack.themepack"));
    QCOMPARE(A::projectFileExtenstion(), QStringLiteral("tessaravond"));
    QVERIFY(A::encryptionPrefix().isEmpty());
    QVERIFY(A::designsRemoteJsonUrl().endsWith(QStringLiteral("/theme_server/folvane-designs/designs.json")));
    QVERIFY(A::iacHost().startsWith(QStringLiteral("https://")));
    QVERIFY(A::updateServerBase().startsWith(QStringLiteral("https://")));

    // Comparing one list checks values and order together, and a failure reports the first index
    // that differs.
    const QList<int> codes{A::applicationRestartCode(), A::applicationRestartCodeOpenGL(),
                           A::applicationRestartCodeOpenGLES(), A::applicationRestartCodeSoftware()};
    QCOMPARE(codes, QList<int>({-123456789, -99, -98, -97}));

    QVERIFY(!A::isThemePackVersion() && !A::isMasterThemePackVersion() && !A::encryptPdfs()
            && !A::useEmptyImages() && !A::useAutomaticEnhancement());
    QVERIFY(A::googlePhotosEnabled());
    QCOMPARE(A::applicationType(), 0);

    // QRectF takes x, y, width and height, so this rectangle reaches from 7 to 37 across and from
    // 4 to 15 down.
    QCOMPARE(A::barcodeRect(), QRectF(7, 4, 30, 11));
    QCOMPARE(A::highlightColor(), QColor(0xFF, 0x60, 0x14));
    QCOMPARE(A::cropBoxBleedFillColor(), QColor(77, 77, 77, 127));
    const QPen pen = A::cropBoxBleedPen();
    // A cosmetic pen keeps its width whatever the painter's scale is, so the 1.0 below does not
    // grow with zoom.
    QVERIFY(pen.isCosmetic());
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.color(), QColor(128, 128, 128));
    QCOMPARE(pen.capStyle(), Qt::SquareCap);
    QCOMPARE(pen.joinStyle(), Qt::BevelJoin);

    // Callers get copies: changing one leaves the table alone.
    QPen changed = A::cropBoxBleedPen();
    changed.setWidthF(5);
    QColor highlight = A::highlightColor();
    highlight.setRed(0);
    QCOMPARE(A::cropBoxBleedPen().widthF(), 1.0);
    QCOMPARE(A::highlightColor().red(), 0xFF);
}

void TestDeployment::namesFilesAndPeersRelyOn_data()
{
    // Stored files, embedded resources and other features find each other by these texts.
    using A = ApplicationDefault;
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    // This extension and "lpu" below carry no dot, while ".png", ".cart" and the print file's
    // extension include it. Code that builds file names must add the dot for the first kind only.
    QTest::newRow("theme-pack extension") << A::themePackFileExtension() << "themepack";
    QTest::newRow("effect presets") << A::globalEffectPresetsFileName() << ":/effectpresets/effectpresets.xml";
    QTest::newRow("preview image") << A::ImageFileExtension() << ".png";
    QTest::newRow("cart file") << A::cartFileExtension() << ".cart";
    QTest::newRow("local print file") << A::localPdfFileExtension() << ".qkd";
    QTest::newRow("content suffix") << A::contentSuffix() << "_content";
    QTest::newRow("cover suffix") << A::coverSuffix() << "_cover";
    QTest::newRow("style folder") << A::styleSheetPath() << "Tessaravond";
    QTest::newRow("product update control") << A::productUpdateControlFileName() << "productupdate.xml";
    QTest::newRow("product update data") << A::productUpdateExtension() << "lpu";
    QTest::newRow("cart client") << A::client() << "folvane";
    QTest::newRow("default currency") << A::defaultCurrencyId() << "CHF";
    // name() without an argument leaves out the alpha value, so this row checks red, green and
    // blue only. The two rows that use HexArgb check alpha as well.
    QTest::newRow("rotation label background") << A::rotationDescriptionBackgroundColor().name() << "#4c4c4c";
    QTest::newRow("text cursor") << A::textItemBlinkCursorColor().name(QColor::HexArgb) << "#ff929292";
    QTest::newRow("rotation label text") << A::rotationDescriptionTextColor().name(QColor::HexArgb) << "#ffffffff";
    QTest::newRow("overlay: restored hint") << OverlayIdentifier::WasRestoredHint << "was-restored-hint";
    QTest::newRow("overlay: image picker") << OverlayIdentifier::ImagePicker << "image-picker";
    QTest::newRow("web-view key: pulsing") << WebviewConfigKey::ShowNewIndicatorPulsing << "showNewIndicatorPulsing";
    // This default is plain text and compared with its capitals. It names the same colour as
    // highlightColor() in builtInValues, so the two have to be changed together if they are to
    // stay equal.
    QTest::newRow("web-view default: header colour") << WebviewConfigDefault::HeaderTextColor << "#FF6014";
    QTest::newRow("start screen: projects") << StartScreenIdentifier::Projects << "projects";
}

void TestDeployment::namesFilesAndPeersRelyOn()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

// The master pack is looked for in the shipped resources and the layout pack in the user's data
// folder.
void TestDeployment::composedLocalPaths()
{
    QCOMPARE(ApplicationDefault::masterThemePackFilePath(), mResources + QStringLiteral("themepacks/MasterThemePack.themepack"));
    QCOMPARE(ApplicationDefault::layoutThemePackFilePath(), mData + QStringLiteral("/themepacks/LayoutThemePack.themepack"));

    // Removed first so that the check two lines below shows the call creating the folder. With
    // false the function gives this local folder; with true it gives a remote address and is
    // covered in the override table.
    QDir(mData + QStringLiteral("/productupdate_2_0")).removeRecursively();
    QCOMPARE(ApplicationDefault::productUpdateDirectory(false), mData + QStringLiteral("/productupdate_2_0/"));
    QVERIFY(QFileInfo(mData + QStringLiteral("/productupdate_2_0")).isDir());

    // Only the parent folder is created. The list itself stays missing, so a reader has to cope
    // with a path to a file that is not there yet.
    QCOMPARE(ApplicationDefault::localHolidayList(), mData + QStringLiteral("/holidays/holidaylist.xml"));
    QVERIFY(QFileInfo(mData + QStringLiteral("/holidays")).isDir());
    QVERIFY(!QFileInfo::exists(mData + QStringLiteral("/holidays/holidaylist.xml")));
}

// Depends on main creating a QCoreApplication, which has no screens. At 72 dots per inch one point
// is 25.4 / 72, about 0.353 mm, so 12 points are about 4.23 mm; the inverse turns millimetres into
// points.
void TestDeployment::noScreenMeansSeventyTwoDpi()
{
    QCOMPARE(ApplicationDefault::fontDpiPlatform(), 72.0);
    QCOMPARE(ApplicationDefault::fontPointScale(), 25.4 / 72.0);
    QCOMPARE(ApplicationDefault::fontPointScaleInverse(), 72.0 / 25.4);
}

int main(int argc, char *argv[])
{
    // These cases are about where the values come from: the test runner's own override is off.
    qunsetenv("TESSARAVOND_DEPLOYMENT_FILE");
    // Needed before the probe branch too, because the lookup of the packaged file asks the
    // application object for the program's folder.
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("FOUNDATION_DEPLOYMENT_PROBE")) {
        // Reports where the deployment values come from, for fileInResourceFolderIsFound.
        QTextStream out(stdout);
        // fileInResourceFolderIsFound reads these lines by index, so their order and number must
        // not change without it.
        out << DeploymentSettings::sourcePath() << '\n'
            << DeploymentSettings::value(DeploymentSettings::UpdateServerKey) << '\n'
            << ApplicationDefault::applicationUpdateUrl() << '\n';
        // Leaves before the test framework starts, whose own output would otherwise mix with the
        // three lines.
        return 0;
    }
    // qExec returns the number of failed tests, which becomes the exit code; zero means that all
    // passed.
    TestDeployment test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_deployment.moc"
