/*
 * Talks to Flickr with OAuth 1.0 signed GET requests. sendRequest() joins fresh base arguments,
 * the stored token and the method's own parameters, has createSignedUrl() sort and sign them, and
 * checks the JSON reply; the album, photo and size calls are built on it. A reply whose stat is
 * not ok resets the stored login, so even a plain listing can log the user out. Hosts come from
 * settings that can be changed at run time, and the instance itself can be replaced.
 */
#include "sources/Flickr.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include <cstdlib>

#include "app/ApplicationDefault.h"
#include "app/Trace.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "sources/Facebook.h"
#include "sources/FlickrAlbumsPayload.h"
#include "sources/FlickrAlbumsRunner.h"
#include "sources/FlickrLogin.h"
#include "sources/Network.h"
#include "sources/ServiceRequest.h"

namespace {

// Null means the built-in instance is used. The release store in setInstance() pairs with the
// acquire load in instance(), so a thread that sees the pointer also sees the finished object.
QAtomicPointer<Flickr> sReplacement;

ServiceRequest::Setting &webHost()
{
    static ServiceRequest::Setting setting(DeploymentSettings::FlickrWebHostKey);
    return setting;
}

ServiceRequest::Setting &apiHost()
{
    static ServiceRequest::Setting setting(DeploymentSettings::FlickrApiHostKey);
    return setting;
}

ServiceRequest::Setting &staticDomain()
{
    static ServiceRequest::Setting setting(DeploymentSettings::FlickrStaticDomainKey);
    return setting;
}


// OAuth's encoding: RFC 3986 unreserved characters, "~" among them, stay as they are.
QByteArray percentEncoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QString endpoint(Flickr::FlickrApiCallType type)
{
    // The two token steps go to the web host, while REST calls go to the API host.
    switch (type) {
    case Flickr::RequestToken:
        return Flickr::webBase() + QStringLiteral("/services/oauth/request_token");
    case Flickr::AccessToken:
        return Flickr::webBase() + QStringLiteral("/services/oauth/access_token");
    case Flickr::RestMethod:
        break;
    }
    return Flickr::apiBase() + QStringLiteral("/services/rest");
}

} // namespace

Flickr::Flickr() = default;
Flickr::~Flickr() = default;

Flickr *Flickr::instance()
{
    if (Flickr *replacement = sReplacement.loadAcquire())
        return replacement;
    // Created on first use and not deleted here, so the pointer stays valid until the process
    // ends.
    static Flickr *flickr = new Flickr;
    return flickr;
}

void Flickr::setInstance(Flickr *flickr)
{
    // The pointer is only stored: a previous replacement is not deleted, and null brings the
    // built-in instance back.
    sReplacement.storeRelease(flickr);
}

QStringList Flickr::baseArguments()
{
    // One reading of the clock serves both nonce and timestamp. The product fits 64 bits: 1.8
    // billion seconds times a random number below 2^31 is at most about 3.9e18, under the limit of
    // 9.2e18. The hash turns it into 32 hex digits.
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    const QString nonce = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(seconds * qint64(QRandomGenerator::system()->bounded(RAND_MAX))),
                                 QCryptographicHash::Md5)
            .toHex());
    return QStringList{QStringLiteral("oauth_consumer_key=") + ApplicationDefault::flickrAppId(),
                       QStringLiteral("oauth_nonce=") + nonce, QStringLiteral("oauth_signature_method=HMAC-SHA1"),
                       QStringLiteral("oauth_timestamp=") + QString::number(seconds),
                       QStringLiteral("oauth_version=1.0")};
}

QString Flickr::hmacSha1(const QByteArray &key, const QByteArray &message)
{
    // Qt takes the message first and the key second, the reverse of this function's parameters.
    // The 20-byte digest becomes 28 Base64 characters.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1).toBase64());
}

QUrl Flickr::createSignedUrl(const QStringList &parameters, FlickrApiCallType type)
{
    const QString address = endpoint(type);
    QStringList sorted = parameters;
    // OAuth signs the parameters in sorted order, so callers may pass them in any order. The same
    // sorted text goes into both the signature and the address, which keeps the two in agreement.
    std::sort(sorted.begin(), sorted.end());
    const QString parameterString = sorted.join(QLatin1Char('&'));
    // Encoding turns the = and & inside the parameter text into %3D and %26, leaving exactly two
    // bare ampersands to separate method, address and parameters.
    const QByteArray base = "GET&" + percentEncoded(address) + '&' + percentEncoded(parameterString);
    // The ampersand is part of the key even when nothing follows it. That is the case for the
    // request token step, which takes place before there is a token secret.
    QString key = ApplicationDefault::flickrAppSecret() + QLatin1Char('&');
    if (type != RequestToken)
        key += UserDefault::instance()->_flickrToken().tokenSecret;
    // Base64 can contain +, / and =, which have to be encoded before they go into a query. The
    // signature is added last because it can't cover itself.
    const QString signature = hmacSha1(key.toUtf8(), base);
    return QUrl(address + QLatin1Char('?') + parameterString + QStringLiteral("&oauth_signature=")
                    + QString::fromLatin1(percentEncoded(signature)),
                QUrl::TolerantMode);
}

QVariant Flickr::parseJson(const QByteArray &body)
{
    return ServiceRequest::parseJson(body, "Flickr::parseJson() parsing failed");
}

bool Flickr::hasFlickrError(const QVariant *reply)
{
    // A null reply or one without stat counts as an error too, and each such case replaces the
    // stored login with an empty one.
    if (reply && reply->toMap().value(QStringLiteral("stat")).toString() == QLatin1String("ok"))
        return false;
    UserDefault::instance()->_setFlickrToken(FlickrLogin(), true);
    return true;
}

Flickr::FlickrError Flickr::sendRequest(const QStringList &parameters, QVariant *reply)
{
    // Everything sent must be in this list before signing; an argument added to the address
    // afterwards would not match the signature.
    QStringList all = baseArguments();
    all << QStringLiteral("format=json") << QStringLiteral("nojsoncallback=1")
        << QStringLiteral("oauth_token=") + UserDefault::instance()->_flickrToken().token;
    all << parameters;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    Trace trace(QStringLiteral("execute web request"));
    const QByteArray body = Network::syncGet(createSignedUrl(all, RestMethod), &error, &errorText);
    if (error != QNetworkReply::NoError) {
        // The error text can quote the signed address: no credential reaches the log.
        qDebug().noquote() << "Flickr::sendRequest() networkError" << int(error) << ServiceRequest::withoutCredentials(errorText);
        return NetworkProblem;
    }
    const QVariant parsed = parseJson(body);
    // An unreadable body returns before hasFlickrError() is reached, so it does not cost the user
    // the stored login.
    if (!parsed.isValid())
        return NetworkProblem;
    // The caller receives the parsed reply even when the next step reports NotLoggedIn.
    if (reply)
        *reply = parsed;
    return hasFlickrError(&parsed) ? NotLoggedIn : NoError;
}

Flickr::FlickrError Flickr::photoDetails(const QString &photoId, QMap<QString, QVariant> *details)
{
    QVariant reply;
    const FlickrError result = sendRequest(
        QStringList{QStringLiteral("method=flickr.photos.getSizes"), QStringLiteral("photo_id=") + photoId}, &reply);
    if (result == NoError && details)
        *details = reply.toMap();
    return result;
}

QString Flickr::highResUrlFromSizes(const QMap<QString, QVariant> &details)
{
    // The map sorts by height, so last() is the tallest: heights 500, 75 and 1024 give the 1024
    // one. Of two entries with the same height the later replaces the earlier.
    QMap<int, QString> byHeight;
    QString original;
    bool haveOriginal = false;
    const QVariantList sizes =
        details.value(QStringLiteral("sizes")).toMap().value(QStringLiteral("size")).toList();
    for (const QVariant &entry : sizes) {
        const QVariantMap size = entry.toMap();
        const QString source = size.value(QStringLiteral("source")).toString();
        byHeight.insert(size.value(QStringLiteral("height")).toInt(), source);
        // An entry labelled original, in upper or lower case, wins whatever its height.
        if (size.value(QStringLiteral("label")).toString().toLower() == QLatin1String("original")) {
            original = source;
            haveOriginal = true;
        }
    }
    // Without sizes this returns an empty text, and it keeps last() from being called on an empty
    // map.
    if (haveOriginal || byHeight.isEmpty())
        return original;
    return byHeight.last();
}

QString Flickr::highResUrlForId(const QString &photoId)
{
    QMap<QString, QVariant> details;
    // A failed request and a photo without sizes both end in an empty text, so callers can't tell
    // them apart here.
    if (photoDetails(photoId, &details) != NoError)
        return QString();
    return highResUrlFromSizes(details);
}

QString Flickr::errorString(FlickrError error)
{
    switch (error) {
    case NotLoggedIn:
        return QCoreApplication::translate("QObject", "You need to login to Flickr.");
    case NetworkProblem:
        return QCoreApplication::translate("QObject", "A Network problem occured during requesting Flickr.");
    default:
        return QString();
    }
}

QString Flickr::webBase()
{
    return webHost().address();
}

void Flickr::setWebBase(const QString &base)
{
    webHost().set(base);
}

QString Flickr::apiBase()
{
    return apiHost().address();
}

void Flickr::setApiBase(const QString &base)
{
    apiHost().set(base);
}

QString Flickr::staticPhotoDomain()
{
    return staticDomain().value();
}

void Flickr::setStaticPhotoDomain(const QString &domain)
{
    staticDomain().set(domain);
}

Flickr::FlickrError Flickr::albums(QList<AlbumKey> *albums)
{
    Trace trace(QStringLiteral("loading Albums"));
    // Lists the albums of the user whose login is stored.
    return albumForUser(UserDefault::instance()->_flickrToken().userNsid, albums);
}

Flickr::FlickrError Flickr::albumForUser(const QString &userNsid, QList<AlbumKey> *albums)
{
    QVariant reply;
    const FlickrError result = sendRequest(
        QStringList{QStringLiteral("method=flickr.photosets.getList"), QStringLiteral("user_id=") + userNsid}, &reply);
    if (result != NoError)
        return result;
    const QVariantList sets =
        reply.toMap().value(QStringLiteral("photosets")).toMap().value(QStringLiteral("photoset")).toList();
    // Read once, so all covers of one listing use the same domain even if the setting changes
    // meanwhile.
    const QString domain = staticPhotoDomain();
    for (const QVariant &entry : sets) {
        const QVariantMap set = entry.toMap();
        const int photos = set.value(QStringLiteral("photos")).toInt();
        // Sets without photos are left out, as are those whose count is missing and converts to 0.
        if (photos <= 0)
            continue;
        AlbumKey key;
        key.key = set.value(QStringLiteral("id")).toString();
        key.type = AlbumDataTypes::Flickr;
        key.lastUsedName = set.value(QStringLiteral("title")).toMap().value(QStringLiteral("_content")).toString();
        key.serviceInfo = set.value(QStringLiteral("primary")).toString();
        // Farm 5, server 4100, primary photo 77 and secret ab give the host farm5 on the static
        // domain and the path /4100/77_ab_t.jpg. Passing all values to one arg() call matters: a
        // percent sign inside a value is then not taken for a placeholder.
        key.coverLink = QUrl(QStringLiteral("https://farm%1.%2/%3/%4_%5_t.jpg")
                                 .arg(set.value(QStringLiteral("farm")).toString(), domain,
                                      set.value(QStringLiteral("server")).toString(), key.serviceInfo,
                                      set.value(QStringLiteral("secret")).toString()));
        key.lastKnownSize = photos;
        if (albums)
            albums->append(key);
    }
    return NoError;
}

Flickr::FlickrError Flickr::links(const QString &albumId, QString *nextPageToken, QList<LinkInformation> *links,
                                  const QString &pageToken)
{
    // The page token is simply the page number as text, and an empty one asks for page 1.
    const QString page = pageToken.isEmpty() ? QStringLiteral("1") : pageToken;
    QVariant reply;
    const FlickrError result = sendRequest(
        QStringList{QStringLiteral("method=flickr.photosets.getPhotos"), QStringLiteral("photoset_id=") + albumId,
                    QStringLiteral("media=photos"), QStringLiteral("extras=date_upload,date_taken,url_s,url_m,url_o"),
                    QStringLiteral("per_page=100"), QStringLiteral("page=") + page},
        &reply);
    if (result != NoError)
        return result;
    const QVariantMap set = reply.toMap().value(QStringLiteral("photoset")).toMap();
    for (const QVariant &entry : set.value(QStringLiteral("photo")).toList()) {
        const QVariantMap photo = entry.toMap();
        LinkInformation link;
        // The original's address and size are optional in the reply; a photo without them gets an
        // empty highRes and a size of 0 by 0.
        link.highRes = QUrl(photo.value(QStringLiteral("url_o")).toString());
        link.thumb = QUrl(photo.value(QStringLiteral("url_s")).toString());
        link.id = photo.value(QStringLiteral("id")).toString();
        link.name = photo.value(QStringLiteral("title")).toString();
        link.creationDate = QDateTime::fromString(photo.value(QStringLiteral("datetaken")).toString(), Qt::ISODate);
        link.size = QSize(int(photo.value(QStringLiteral("width_o")).toDouble()),
                          int(photo.value(QStringLiteral("height_o")).toDouble()));
        if (links)
            links->append(link);
    }
    const double pages = set.value(QStringLiteral("pages")).toDouble();
    // With 250 photos at 100 per page there are 3 pages: page 1 hands back 2, and page 3 hands
    // back nothing. The caller's token is then left as it was, not emptied as Facebook::links()
    // does, so it should be empty before the call.
    const int current = page.toInt();
    if (nextPageToken && pages > current)
        *nextPageToken = QString::number(double(current + 1), 'g', 6);
    return NoError;
}

void Flickr::albumsAsync(Document *document, const FlickrAlbumsPayload &payload)
{
    (new FlickrAlbumsRunner(document, payload))->execute();
}
