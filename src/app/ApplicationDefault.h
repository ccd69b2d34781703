#pragma once

#include <QColor>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QUrl>

// The program's table of fixed values. Host names and the identifiers presented to outside
// photo services come from the deployment settings; everything else is built in.
class ApplicationDefault
{
public:
    ApplicationDefault() = delete;

    // File names, extensions and local paths
    static QString projectFileExtenstion();
    static QString themePackFileExtension();
    static QString masterThemePackFileName();
    static QString masterThemePackFilePath();
    static QString layoutThemePackFileName();
    static QString layoutThemePackFilePath();
    static QString globalEffectPresetsFileName();
    static QString ImageFileExtension();
    static QString cartFileExtension();
    static QString localPdfFileExtension();
    static QString contentSuffix();
    static QString coverSuffix();
    static QString encryptionPrefix();
    static QString styleSheetPath();
    static QString productUpdateControlFileName();
    static QString productUpdateExtension();
    static QString productUpdateDirectory(bool remote);
    static QString localHolidayList();

    // Resolutions, scales and sizes (sheet values in millimetres, widget widths in pixels)
    static double pdfPrintDpi();
    static double pdfPreviewDpi();
    static double borderImageDpi();
    static double fontDpiPlatform();
    static double fontPointScale();
    static double fontPointScaleInverse();
    static double pickerItemRadius();
    static double rotationPickerDistance();
    static double rotationDescriptionFontSize();
    static double itemMinimumWidth();
    static double itemMinimumHeight();
    static double magnetismRange();
    static QRectF barcodeRect();
    static int maxEmbossingLength();
    static int sideBarWidth();

    // Colours and pens
    static QColor highlightColor();
    static QColor textItemBlinkCursorColor();
    static QColor cropBoxBleedFillColor();
    static QPen cropBoxBleedPen();
    static QColor rotationDescriptionBackgroundColor();
    static QColor rotationDescriptionTextColor();

    // Times (milliseconds)
    static int firstSaveHintInterval();
    // How long the start waits for all its loaders together before it goes on without them.
    static int startNetworkBudget();

    // Exit codes of the event loop that ask the entry to relaunch
    static int applicationRestartCode();
    static int applicationRestartCodeOpenGL();
    static int applicationRestartCodeSoftware();
    static int applicationRestartCodeOpenGLES();

    // Build switches
    static bool isThemePackVersion();
    static bool isMasterThemePackVersion();
    // Tests only: 0 or 1 replaces the built-in edition flag, -1 restores it.
    static void overrideThemePackEditions(int themePackVersion, int masterThemePackVersion);
    static int applicationType();
    // Tests only: a value of 0 or more replaces the built-in type, -1 restores it.
    static void overrideApplicationType(int type);
    static bool googlePhotosEnabled();
    static bool encryptPdfs();
    // Tests only: 0 or 1 replaces the built-in value, -1 restores it.
    static void overrideEncryptPdfs(int value);
    static bool useEmptyImages();
    static bool useAutomaticEnhancement();

    // Server addresses (deployment settings): scheme and host, no final separator
    static QString updateServerAddress();
    // updateServerAddress() + "/updates/"
    static QString updateServerBase();
    static QString websiteAddress();
    static QString ecommerceApiHost();
    // The shop's domain, as the order confirmation names it.
    static QString shopDomain();
    // The e-commerce session's signing key and its id; never logged.
    static QString ecommerceSigningKey();
    static QString ecommerceKeyId();
    // Where the log export's mail goes.
    static QString supportMailAddress();

    // Service endpoints
    static QString applicationUpdateUrl();
    static QString priceUpdateControlFileName();
    static QString externalLinksUrl();
    static QUrl maintenanceUrl();
    static QUrl holidayListUrl();
    static QString webviewConfigUrl();
    static QString designsRemoteUrl();
    static QString designsRemoteJsonUrl();
    static QString iacHost();
    // updateServerBase() + "order.php"
    static QString orderStatisticsUrl();

    // Commerce values
    static QString client();
    static QString defaultCurrencyId();

    // Identifiers presented to outside photo services (deployment settings)
    static QString facebookAppId();
    static QString instagramAppId();
    static QString instagramAppSecret();
    static QString flickrAppId();
    static QString flickrAppSecret();
    static QString googleAppId();
    static QString googleAppSecret();
    // Hosts of the photo services' login pages (deployment settings; https unless a scheme is
    // given). A test replaces one with overridePhotoServiceHost(key, value); an empty value
    // restores the deployment's.
    static QString facebookAuthHost();
    static QString facebookRedirectHost();
    static QString googleAccountsHost();
    static QString googleOAuthTokenHost();
    static QString googleApiHost();
    static void overridePhotoServiceHost(const QString& key, const QString& value);

    // Pages in the interface language. The web-site pages prefer the downloaded external link of
    // their key once the link loader exists; the others are always built in.
    static QString dataProtectionUrl();
    static QString tutorialsUrlTopNavigation();
    static QString tutorialsUrlSidebar();
    static QUrl faqUrl();
    static QUrl faqUrlSidebar();
    static QUrl contactUrl();
    static QString downloadUrl();
    static QString newsPageUrl();
    static QString newsPageUrlUploadPage();
    static QUrl uploadWebviewUrl();
};

// Keys of the downloaded external-links list; every feature that asks for such a link uses these.
namespace ExternalLinkKey {
inline const QString DataProtection = QStringLiteral("data_protection");
inline const QString Faq = QStringLiteral("faq");
inline const QString FaqSidebar = QStringLiteral("faq_sidebar");
inline const QString Contact = QStringLiteral("contact");
inline const QString TutorialsTopNavigation = QStringLiteral("tutorials_top_navigation");
inline const QString TutorialsSidebar = QStringLiteral("tutorials_sidebar");
inline const QString QuantityDiscount = QStringLiteral("quantitiy_discount");
inline const QString ShareProject = QStringLiteral("share_project");
inline const QString ImageOptimServer = QStringLiteral("image_optim_server");
} // namespace ExternalLinkKey

// Keys of the product web-view configuration, and the values used when a key is missing or
// empty (flags default to false, "imageUrl" and "discountText" to empty).
namespace WebviewConfigKey {
inline const QString BackgroundColor = QStringLiteral("backgroundColor");
inline const QString HeaderTextColor = QStringLiteral("headerTextColor");
inline const QString DescTextColor = QStringLiteral("descTextColor");
inline const QString PriceTextColor = QStringLiteral("priceTextColor");
inline const QString PriceTextSize = QStringLiteral("priceTextSize");
inline const QString HeaderTextBold = QStringLiteral("headerTextBold");
inline const QString DescTextBold = QStringLiteral("descTextBold");
inline const QString PriceTextBold = QStringLiteral("priceTextBold");
inline const QString ShowNewIndicator = QStringLiteral("showNewIndicator");
inline const QString ShowNewIndicatorPulsing = QStringLiteral("showNewIndicatorPulsing");
inline const QString ImageUrl = QStringLiteral("imageUrl");
inline const QString DiscountText = QStringLiteral("discountText");
} // namespace WebviewConfigKey

namespace WebviewConfigDefault {
inline const QString BackgroundColor = QStringLiteral("#ffffff");
inline const QString HeaderTextColor = QStringLiteral("#FF6014");
inline const QString DescTextColor = QStringLiteral("#333333");
inline const QString PriceTextColor = QStringLiteral("#333333");
inline const QString PriceTextSize = QStringLiteral("14px");
inline constexpr bool HeaderTextBold = false;
inline constexpr bool DescTextBold = false;
inline constexpr bool PriceTextBold = false;
inline constexpr bool ShowNewIndicator = false;
inline constexpr bool ShowNewIndicatorPulsing = false;
inline const QString ImageUrl;
inline const QString DiscountText;
} // namespace WebviewConfigDefault

// Start-screen identifiers.
namespace StartScreenIdentifier {
inline const QString Giftboxes = QStringLiteral("giftboxes");
inline const QString Projects = QStringLiteral("projects");
} // namespace StartScreenIdentifier
