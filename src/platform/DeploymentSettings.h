#pragma once

#include <QString>

// Values fixed per deployment rather than in the code: server host names, the crash-report
// address and the identifiers and secrets presented to outside services. They are read once
// from an INI file ("[group]" lines, "key = value" lines, "#" or ";" comment lines; a value may
// be wrapped in double quotes to keep blanks or comment characters). The file is the first of:
// the one set with setSourceFile(), "deployment.ini" in the bundle's resource folder (supplied at
// packaging time), or the embedded template with reserved example names.
class DeploymentSettings
{
public:
    DeploymentSettings() = delete;

    // The value of "group/key", or defaultValue when the file in use does not have the key.
    static QString value(const QString &key, const QString &defaultValue = QString());
    static bool contains(const QString &key);
    // The file the values come from.
    static QString sourcePath();
    // Reads the values from path from now on; an empty path restores the normal lookup.
    static void setSourceFile(const QString &path);

    static QString embeddedTemplatePath();

    static inline const QString UpdateServerKey = QStringLiteral("servers/updateServer");
    static inline const QString WebsiteKey = QStringLiteral("servers/website");
    static inline const QString EcommerceApiHostKey = QStringLiteral("servers/ecommerceApiHost");
    static inline const QString OrganisationDomainKey = QStringLiteral("servers/organisationDomain");
    static inline const QString ShopDomainKey = QStringLiteral("servers/shopDomain");
    static inline const QString EcommerceSigningKeyKey = QStringLiteral("ecommerce/signingKey");
    static inline const QString EcommerceKeyIdKey = QStringLiteral("ecommerce/keyId");
    // Base64 of the raw Ed25519 public key update images are signed for; none: not checked.
    static inline const QString UpdatePublicKeyKey = QStringLiteral("update/publicKey");
    static inline const QString AnalyticsCollectUrlKey = QStringLiteral("analytics/collectUrl");
    static inline const QString AnalyticsTrackingIdKey = QStringLiteral("analytics/trackingId");
    static inline const QString SupportMailAddressKey = QStringLiteral("support/mailAddress");
    static inline const QString CrashReportDsnKey = QStringLiteral("crashReport/dsn");
    static inline const QString FacebookAppIdKey = QStringLiteral("photoServices/facebookAppId");
    static inline const QString InstagramAppIdKey = QStringLiteral("photoServices/instagramAppId");
    static inline const QString InstagramAppSecretKey = QStringLiteral("photoServices/instagramAppSecret");
    static inline const QString FlickrAppIdKey = QStringLiteral("photoServices/flickrAppId");
    static inline const QString FlickrAppSecretKey = QStringLiteral("photoServices/flickrAppSecret");
    static inline const QString FacebookGraphHostKey = QStringLiteral("photoServices/facebookGraphHost");
    static inline const QString FlickrWebHostKey = QStringLiteral("photoServices/flickrWebHost");
    static inline const QString FlickrApiHostKey = QStringLiteral("photoServices/flickrApiHost");
    static inline const QString FlickrStaticDomainKey = QStringLiteral("photoServices/flickrStaticDomain");
    static inline const QString InstagramGraphHostKey = QStringLiteral("photoServices/instagramGraphHost");
    static inline const QString GooglePickerHostKey = QStringLiteral("photoServices/googlePickerHost");
    static inline const QString GoogleTokenHostKey = QStringLiteral("photoServices/googleTokenHost");
    static inline const QString GooglePickerMediaHostsKey = QStringLiteral("photoServices/googlePickerMediaHosts");
    static inline const QString GoogleAppIdKey = QStringLiteral("photoServices/googleAppId");
    static inline const QString GoogleAppSecretKey = QStringLiteral("photoServices/googleAppSecret");
    static inline const QString FacebookAuthHostKey = QStringLiteral("photoServices/facebookAuthHost");
    static inline const QString FacebookRedirectHostKey = QStringLiteral("photoServices/facebookRedirectHost");
    static inline const QString GoogleAccountsHostKey = QStringLiteral("photoServices/googleAccountsHost");
    static inline const QString GoogleOAuthTokenHostKey = QStringLiteral("photoServices/googleOAuthTokenHost");
    static inline const QString GoogleApiHostKey = QStringLiteral("photoServices/googleApiHost");
};
