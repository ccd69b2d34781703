/*
 * Answers static queries for built-in constants, local paths, server addresses and localised
 * pages, building longer values from shorter ones so that a changed host or folder carries through
 * to what is derived from it. Update and website addresses start from a deployment setting, gain
 * the https scheme and then a path. Website pages first ask the external link loader and fall back
 * to a built-in path for the interface language. The state that can change here is a few override
 * variables and a mutex-guarded table of photo service hosts; getters consult them at each call,
 * so a change shows at the next one. Some path functions also prepare the folder they name.
 */
#include "app/ApplicationDefault.h"

#include <QBrush>
#include <QGuiApplication>
#include <QScreen>

#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "app/Utilities.h"
#include "online/ExternalLinkLoader.h"
#include "platform/DeploymentSettings.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>

namespace {

// Expects a bare host: a setting that already carried a scheme would end up with two.
QString https(const QString &host)
{
    return QStringLiteral("https://") + host;
}

} // namespace

// File names, extensions and local paths

QString ApplicationDefault::projectFileExtenstion()
{
    return QStringLiteral("tessaravond");
}

// Has no leading dot, so the theme pack file names put one in themselves. ImageFileExtension and
// cartFileExtension include theirs; check which form applies before joining a name.
QString ApplicationDefault::themePackFileExtension()
{
    return QStringLiteral("themepack");
}

QString ApplicationDefault::masterThemePackFileName()
{
    return QStringLiteral("MasterThemePack") + QStringLiteral(".") + themePackFileExtension();
}

// Joined without a separator, so the directory has to end in one. That holds for a directory set
// through overrideThemePackDirectoryResource too, as it is used unchanged.
QString ApplicationDefault::masterThemePackFilePath()
{
    return ApplicationDirectories::themePackDirectoryResource() + masterThemePackFileName();
}

QString ApplicationDefault::layoutThemePackFileName()
{
    return QStringLiteral("LayoutThemePack") + QStringLiteral(".") + themePackFileExtension();
}

QString ApplicationDefault::layoutThemePackFilePath()
{
    return ApplicationDirectories::themePackDirectoryUser() + layoutThemePackFileName();
}

QString ApplicationDefault::globalEffectPresetsFileName()
{
    return QStringLiteral(":/effectpresets/effectpresets.xml");
}

QString ApplicationDefault::ImageFileExtension()
{
    return QStringLiteral(".png");
}

QString ApplicationDefault::cartFileExtension()
{
    return QStringLiteral(".cart");
}

QString ApplicationDefault::localPdfFileExtension()
{
    return QStringLiteral(".qkd");
}

QString ApplicationDefault::contentSuffix()
{
    return QStringLiteral("_content");
}

QString ApplicationDefault::coverSuffix()
{
    return QStringLiteral("_cover");
}

QString ApplicationDefault::encryptionPrefix()
{
    return QString();
}

QString ApplicationDefault::styleSheetPath()
{
    return QStringLiteral("Tessaravond");
}

QString ApplicationDefault::productUpdateControlFileName()
{
    return QStringLiteral("productupdate.xml");
}

QString ApplicationDefault::productUpdateExtension()
{
    return QStringLiteral("lpu");
}

// The same folder name serves both sides: with remote true the result is an address below
// updateServerBase and the disk is not touched, otherwise it is a local path whose folder is
// prepared first. Both end in a slash, so a file name can be appended directly.
QString ApplicationDefault::productUpdateDirectory(bool remote)
{
    if (remote)
        return updateServerBase() + QStringLiteral("productupdate_2_0/");
    const QString local = ApplicationDirectories::dataDirectory() + QStringLiteral("/") + QStringLiteral("productupdate_2_0/");
    ApplicationDirectories::ensurePrivateDataDirectory();
    ensurePrivateDir(local);
    return local;
}

// Prepares the holidays folder but not the file, so a caller must expect that holidaylist.xml may
// not exist yet.
QString ApplicationDefault::localHolidayList()
{
    const QString folder = ApplicationDirectories::dataDirectory() + QStringLiteral("/") + QStringLiteral("holidays");
    ApplicationDirectories::ensurePrivateDataDirectory();
    ensurePrivateDir(folder);
    return folder + QStringLiteral("/") + QStringLiteral("holidaylist.xml");
}

// Resolutions, scales and sizes

double ApplicationDefault::pdfPrintDpi()
{
    return 300.0;
}

double ApplicationDefault::pdfPreviewDpi()
{
    return 72.0;
}

double ApplicationDefault::borderImageDpi()
{
    return 300.0;
}

double ApplicationDefault::fontDpiPlatform()
{
    // With no application object, or only a QCoreApplication as in a console run, the cast gives
    // null. There are no screens to ask then, so 72 is used.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 72.0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || !screens.first())
        return 72.0;
    return screens.first()->logicalDotsPerInch();
}

// Millimetres per logical dot, from 25.4 millimetres to the inch: at 96 dpi the result is about
// 0.265, at the fallback of 72 about 0.353.
double ApplicationDefault::fontPointScale()
{
    return 25.4 / fontDpiPlatform();
}

// Logical dots per millimetre, the reciprocal of fontPointScale: 96 / 25.4 is about 3.78. The dpi
// is read anew at each call, so the two cancel out only while the first screen's value stays the
// same.
double ApplicationDefault::fontPointScaleInverse()
{
    return fontDpiPlatform() / 25.4;
}

double ApplicationDefault::pickerItemRadius()
{
    return 4.5;
}

double ApplicationDefault::rotationPickerDistance()
{
    return 20.0;
}

double ApplicationDefault::rotationDescriptionFontSize()
{
    return 14.0;
}

double ApplicationDefault::itemMinimumWidth()
{
    return 10.0;
}

double ApplicationDefault::itemMinimumHeight()
{
    return 10.0;
}

double ApplicationDefault::magnetismRange()
{
    return 2.5;
}

QRectF ApplicationDefault::barcodeRect()
{
    return QRectF(7.0, 4.0, 30.0, 11.0);
}

int ApplicationDefault::maxEmbossingLength()
{
    return 40;
}

int ApplicationDefault::sideBarWidth()
{
    return 310;
}

// Colours and pens

QColor ApplicationDefault::highlightColor()
{
    static const QColor color(QStringLiteral("#FF6014"));
    return color;
}

QColor ApplicationDefault::textItemBlinkCursorColor()
{
    return QColor(146, 146, 146);
}

QColor ApplicationDefault::cropBoxBleedFillColor()
{
    return QColor(77, 77, 77, 127);
}

QPen ApplicationDefault::cropBoxBleedPen()
{
    static const QPen pen = [] {
        QPen p(QBrush(QColor(128, 128, 128), Qt::SolidPattern), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        // A cosmetic pen keeps its width of 1 whatever the painter's scale, so the line does not
        // grow thicker on zooming in.
        p.setCosmetic(true);
        return p;
    }();
    return pen;
}

QColor ApplicationDefault::rotationDescriptionBackgroundColor()
{
    static const QColor color(QStringLiteral("#4C4C4C"));
    return color;
}

QColor ApplicationDefault::rotationDescriptionTextColor()
{
    return QColor(Qt::white);
}

// Times

int ApplicationDefault::firstSaveHintInterval()
{
    return 300000;
}

int ApplicationDefault::startNetworkBudget()
{
    return 4000;
}

// Restart codes

int ApplicationDefault::applicationRestartCode()
{
    // The restart codes must stay different from one another and from the code of an ordinary
    // exit, or the entry could not tell which relaunch is asked for.
    return -123456789;
}

int ApplicationDefault::applicationRestartCodeOpenGL()
{
    return -99;
}

int ApplicationDefault::applicationRestartCodeSoftware()
{
    return -97;
}

int ApplicationDefault::applicationRestartCodeOpenGLES()
{
    return -98;
}

// Build switches

namespace {
// Three states: -1 leaves the built-in answer in force, 0 forces false and 1 forces true.
int sThemePackVersionOverride = -1;
int sMasterThemePackVersionOverride = -1;
}

bool ApplicationDefault::isThemePackVersion()
{
    return sThemePackVersionOverride < 0 ? false : sThemePackVersionOverride == 1;
}

bool ApplicationDefault::isMasterThemePackVersion()
{
    return sMasterThemePackVersionOverride < 0 ? false : sMasterThemePackVersionOverride == 1;
}

void ApplicationDefault::overrideThemePackEditions(int themePackVersion, int masterThemePackVersion)
{
    // The getters compare with exactly 1, so a negative argument is folded to -1 and any other
    // nonzero one to 1: passing 5 stores 1. Both flags are written at each call, so to change just
    // one, pass the other's current override as well; -1 would reset it.
    sThemePackVersionOverride = themePackVersion < 0 ? -1 : (themePackVersion ? 1 : 0);
    sMasterThemePackVersionOverride = masterThemePackVersion < 0 ? -1 : (masterThemePackVersion ? 1 : 0);
}

namespace {
int sApplicationTypeOverride = -1;
}

int ApplicationDefault::applicationType()
{
    // The built-in type is 0. Unlike the edition flags, an override is not folded to 0 or 1: 3
    // comes back as 3.
    return sApplicationTypeOverride < 0 ? 0 : sApplicationTypeOverride;
}

void ApplicationDefault::overrideApplicationType(int type)
{
    sApplicationTypeOverride = type < 0 ? -1 : type;
}

bool ApplicationDefault::googlePhotosEnabled()
{
    return true;
}

namespace {
int sEncryptPdfsOverride = -1;
}

bool ApplicationDefault::encryptPdfs()
{
    return sEncryptPdfsOverride < 0 ? false : sEncryptPdfsOverride == 1;
}

void ApplicationDefault::overrideEncryptPdfs(int value)
{
    sEncryptPdfsOverride = value < 0 ? -1 : (value ? 1 : 0);
}

bool ApplicationDefault::useEmptyImages()
{
    return false;
}

bool ApplicationDefault::useAutomaticEnhancement()
{
    return false;
}

// Server addresses

QString ApplicationDefault::updateServerAddress()
{
    return https(DeploymentSettings::value(DeploymentSettings::UpdateServerKey));
}

// Ends in a slash, so the endpoint functions append file names with no separator of their own.
QString ApplicationDefault::updateServerBase()
{
    return updateServerAddress() + QStringLiteral("/updates/");
}

QString ApplicationDefault::websiteAddress()
{
    return https(DeploymentSettings::value(DeploymentSettings::WebsiteKey));
}

QString ApplicationDefault::ecommerceApiHost()
{
    return DeploymentSettings::value(DeploymentSettings::EcommerceApiHostKey);
}

QString ApplicationDefault::shopDomain()
{
    return DeploymentSettings::value(DeploymentSettings::ShopDomainKey);
}

QString ApplicationDefault::ecommerceSigningKey()
{
    return DeploymentSettings::value(DeploymentSettings::EcommerceSigningKeyKey);
}

QString ApplicationDefault::ecommerceKeyId()
{
    return DeploymentSettings::value(DeploymentSettings::EcommerceKeyIdKey);
}

QString ApplicationDefault::supportMailAddress()
{
    return DeploymentSettings::value(DeploymentSettings::SupportMailAddressKey);
}

// Service endpoints

QString ApplicationDefault::applicationUpdateUrl()
{
    return updateServerBase() + QStringLiteral("appcast_mac.xml");
}

QString ApplicationDefault::priceUpdateControlFileName()
{
    return updateServerBase() + QStringLiteral("priceupdate.xml");
}

QString ApplicationDefault::externalLinksUrl()
{
    return updateServerBase() + QStringLiteral("externallinks.xml");
}

QUrl ApplicationDefault::maintenanceUrl()
{
    return QUrl(updateServerBase() + QStringLiteral("maintenance-presta.xml"));
}

QUrl ApplicationDefault::holidayListUrl()
{
    return QUrl(updateServerBase() + QStringLiteral("holidays.xml"));
}

QString ApplicationDefault::webviewConfigUrl()
{
    return updateServerBase() + QStringLiteral("webview_config/webview_config.json");
}

// Starts from updateServerAddress and not from updateServerBase, because the designs lie beside
// the updates folder, not inside it.
QString ApplicationDefault::designsRemoteUrl()
{
    return updateServerAddress() + QStringLiteral("/theme_server/folvane-designs/");
}

QString ApplicationDefault::designsRemoteJsonUrl()
{
    return designsRemoteUrl() + QStringLiteral("designs.json");
}

QString ApplicationDefault::iacHost()
{
    return https(ecommerceApiHost()) + QStringLiteral("/pbxapi/folvane/");
}

QString ApplicationDefault::orderStatisticsUrl()
{
    return updateServerBase() + QStringLiteral("order.php");
}

// Commerce values

QString ApplicationDefault::client()
{
    return QStringLiteral("folvane");
}

QString ApplicationDefault::defaultCurrencyId()
{
    return QStringLiteral("CHF");
}

// Identifiers presented to outside photo services

QString ApplicationDefault::facebookAppId()
{
    return DeploymentSettings::value(DeploymentSettings::FacebookAppIdKey);
}

QString ApplicationDefault::instagramAppId()
{
    return DeploymentSettings::value(DeploymentSettings::InstagramAppIdKey);
}

QString ApplicationDefault::instagramAppSecret()
{
    return DeploymentSettings::value(DeploymentSettings::InstagramAppSecretKey);
}

QString ApplicationDefault::flickrAppId()
{
    return DeploymentSettings::value(DeploymentSettings::FlickrAppIdKey);
}

QString ApplicationDefault::flickrAppSecret()
{
    return DeploymentSettings::value(DeploymentSettings::FlickrAppSecretKey);
}

QString ApplicationDefault::googleAppId()
{
    return DeploymentSettings::value(DeploymentSettings::GoogleAppIdKey);
}

QString ApplicationDefault::googleAppSecret()
{
    return DeploymentSettings::value(DeploymentSettings::GoogleAppSecretKey);
}

namespace {

// Kept inside functions, this mutex and the table below are built at first use, so a call made
// while other static objects are still being set up does not find them unbuilt.
QMutex &photoServiceHostLock()
{
    static QMutex lock;
    return lock;
}

QHash<QString, QString> &photoServiceHostOverrides()
{
    static QHash<QString, QString> overrides;
    return overrides;
}

// An override wins over the deployment setting. The value goes back unchanged, with no https put
// in front, so it may carry a scheme of its own.
QString photoServiceHost(const QString& key)
{
    // Held until the return, so also during the DeploymentSettings lookup. This mutex is not
    // recursive: that lookup must not call back into a photo service host function, or the thread
    // would wait for itself.
    QMutexLocker locker(&photoServiceHostLock());
    const QString value = photoServiceHostOverrides().value(key);
    return value.isEmpty() ? DeploymentSettings::value(key) : value;
}

} // namespace

QString ApplicationDefault::facebookAuthHost()
{
    return photoServiceHost(DeploymentSettings::FacebookAuthHostKey);
}

QString ApplicationDefault::facebookRedirectHost()
{
    return photoServiceHost(DeploymentSettings::FacebookRedirectHostKey);
}

QString ApplicationDefault::googleAccountsHost()
{
    return photoServiceHost(DeploymentSettings::GoogleAccountsHostKey);
}

QString ApplicationDefault::googleOAuthTokenHost()
{
    return photoServiceHost(DeploymentSettings::GoogleOAuthTokenHostKey);
}

QString ApplicationDefault::googleApiHost()
{
    return photoServiceHost(DeploymentSettings::GoogleApiHostKey);
}

void ApplicationDefault::overridePhotoServiceHost(const QString& key, const QString& value)
{
    // The same lock as in photoServiceHost, since an insert can rearrange the table while another
    // thread reads it. Empty values are not stored, which lets the reader take an empty result as
    // no override.
    QMutexLocker locker(&photoServiceHostLock());
    if (value.isEmpty())
        photoServiceHostOverrides().remove(key);
    else
        photoServiceHostOverrides().insert(key, value);
}

// ---- Pages in the interface language ----

namespace {

// One text for each page language. Website paths begin with a slash because websiteAddress ends
// without one.
struct LocalisedPath
{
    const char *de;
    const char *fr;
    const char *other;
};

// "de" and "fr" have pages of their own; every other language is shown the English page.
QString pathForLanguage(const QString &lanId, const LocalisedPath &path)
{
    // The comparison is exact, so "it" gets the other text, and so does a longer id such as
    // "de_CH".
    if (lanId == QLatin1String("de"))
        return QLatin1String(path.de);
    if (lanId == QLatin1String("fr"))
        return QLatin1String(path.fr);
    return QLatin1String(path.other);
}

// The downloaded link of the key for the interface language; invalid when there is none. Only web
// addresses are taken, so a downloaded entry cannot point the program at local content.
QUrl downloadedPage(const QString &key, const QString &lanId)
{
    // Asking for a page must not start the loader.
    if (!ExternalLinkLoader::isInitialized())
        return QUrl();
    const ExternalLink link = ExternalLinkLoader::instance()->externalLinkForKey(key);
    if (link.key.isEmpty())
        return QUrl();
    // Looked up by the lower-case id. A language without an entry yields an empty QUrl, which the
    // validity test below turns away.
    const QUrl url = link.urls.value(lanId.toLower());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QUrl();
    return url;
}

// With "fr", kFaqPath and no usable download, the result is websiteAddress() followed by
// "/fr/faqs"; with "it" the path is "/en/faqs". The loader may come into existence between two
// calls, so the same page can change its address during a run.
QUrl websitePage(const QString &key, const LocalisedPath &path)
{
    const QString lanId = LocalisationUtilities::lanId();
    const QUrl downloaded = downloadedPage(key, lanId);
    if (downloaded.isValid())
        return downloaded;
    return QUrl(ApplicationDefault::websiteAddress() + pathForLanguage(lanId, path));
}

const LocalisedPath kDataProtectionPath{"/agbs-datenschutz", "/fr/cgv-protection-des-donnees", "/en/gtc-privacy-policy"};
const LocalisedPath kTutorialsPath{"/tutorials", "/fr/tutorials", "/en/tutorials"};
const LocalisedPath kFaqPath{"/de/faqs", "/fr/faqs", "/en/faqs"};
const LocalisedPath kContactPath{"/kontakt", "/fr/contact", "/en/contact"};
const LocalisedPath kDownloadPath{"/de/downloads", "/fr/downloads", "/en/downloads"};
// Holds language codes, not paths: it narrows the interface language to one of three news pages,
// so "it" leads to newspage_en.html.
const LocalisedPath kNewsPageLanguage{"de", "fr", "en"};

// A language id goes into a file path only in its plain form; anything else could leave the folder.
bool isPlainLanguageId(const QString &lanId)
{
    // The size is tested first because at() needs a valid index. "de" passes; "DE", "deu" and
    // "../" do not.
    return lanId.size() == 2 && lanId.at(0) >= QLatin1Char('a') && lanId.at(0) <= QLatin1Char('z')
        && lanId.at(1) >= QLatin1Char('a') && lanId.at(1) <= QLatin1Char('z');
}

QString uploadWebviewPath(const QString &lanId)
{
    return ApplicationDirectories::webviewDirectory() + QStringLiteral("/upload/home/index_") + lanId
        + QStringLiteral(".html");
}

} // namespace

QString ApplicationDefault::dataProtectionUrl()
{
    return websitePage(ExternalLinkKey::DataProtection, kDataProtectionPath).toString();
}

QString ApplicationDefault::tutorialsUrlTopNavigation()
{
    return websitePage(ExternalLinkKey::TutorialsTopNavigation, kTutorialsPath).toString();
}

// Shares its built-in path with the top navigation but has a key of its own, so the downloaded
// list can send the two places to different pages.
QString ApplicationDefault::tutorialsUrlSidebar()
{
    return websitePage(ExternalLinkKey::TutorialsSidebar, kTutorialsPath).toString();
}

QUrl ApplicationDefault::faqUrl()
{
    return websitePage(ExternalLinkKey::Faq, kFaqPath);
}

QUrl ApplicationDefault::faqUrlSidebar()
{
    return websitePage(ExternalLinkKey::FaqSidebar, kFaqPath);
}

QUrl ApplicationDefault::contactUrl()
{
    return websitePage(ExternalLinkKey::Contact, kContactPath);
}

QString ApplicationDefault::downloadUrl()
{
    return websiteAddress() + pathForLanguage(LocalisationUtilities::lanId(), kDownloadPath);
}

QString ApplicationDefault::newsPageUrl()
{
    return updateServerBase() + QStringLiteral("newspage_full/newspage_")
        + pathForLanguage(LocalisationUtilities::lanId(), kNewsPageLanguage) + QStringLiteral(".html");
}

QString ApplicationDefault::newsPageUrlUploadPage()
{
    return updateServerBase() + QStringLiteral("newspage_upload/newspage_upload_")
        + pathForLanguage(LocalisationUtilities::lanId(), kNewsPageLanguage) + QStringLiteral(".html");
}

QUrl ApplicationDefault::uploadWebviewUrl()
{
    const QString lanId = LocalisationUtilities::lanId();
    QString path = uploadWebviewPath(lanId);
    // The id is tested before the file, so a path made from any other form of id is not looked up
    // on disk, only written to the debug output. With "it" and no index_it.html the German page is
    // used, whereas the website pages fall back to English.
    if (!isPlainLanguageId(lanId) || !QFile::exists(path)) {
        // The German page is the last resort; it is not checked.
        qDebug() << "upload webview not found" << path << "using fallback";
        path = uploadWebviewPath(QStringLiteral("de"));
    }
    // Adds the file scheme and encodes characters such as # or %, which a QUrl built from the
    // plain text could misread in a folder name.
    return QUrl::fromLocalFile(path);
}
