#include "sources/Flickr.h"

#include <QAtomicPointer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QRegularExpression>

#include <algorithm>

#include <cstdlib>

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "sources/FlickrLogin.h"
#include "sources/Network.h"

namespace {

const QString kWebHost = QStringLiteral("https://www.flickr.com");
const QString kApiHost = QStringLiteral("https://api.flickr.com");

QAtomicPointer<Flickr> sReplacement;

QByteArray percentEncoded(const QString &text)
{
    return text.toUtf8().toPercentEncoding(QByteArray(), QByteArray("~"));
}

QString endpoint(Flickr::FlickrApiCallType type)
{
    switch (type) {
    case Flickr::RequestToken:
        return kWebHost + QStringLiteral("/services/oauth/request_token");
    case Flickr::AccessToken:
        return kWebHost + QStringLiteral("/services/oauth/access_token");
    case Flickr::RestMethod:
        break;
    }
    return kApiHost + QStringLiteral("/services/rest");
}

} // namespace

Flickr::Flickr() = default;
Flickr::~Flickr() = default;

Flickr *Flickr::instance()
{
    if (Flickr *replacement = sReplacement.loadAcquire())
        return replacement;
    static Flickr *flickr = new Flickr;
    return flickr;
}

void Flickr::setInstance(Flickr *flickr)
{
    sReplacement.storeRelease(flickr);
}

QStringList Flickr::baseArguments()
{
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    const QString nonce = QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(seconds * qint64(std::rand())), QCryptographicHash::Md5).toHex());
    return QStringList{QStringLiteral("oauth_consumer_key=") + ApplicationDefault::flickrAppId(),
                       QStringLiteral("oauth_nonce=") + nonce, QStringLiteral("oauth_signature_method=HMAC-SHA1"),
                       QStringLiteral("oauth_timestamp=") + QString::number(seconds),
                       QStringLiteral("oauth_version=1.0")};
}

QString Flickr::hmacSha1(const QByteArray &key, const QByteArray &message)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1).toBase64());
}

QUrl Flickr::createSignedUrl(const QStringList &parameters, FlickrApiCallType type)
{
    const QString address = endpoint(type);
    QStringList sorted = parameters;
    std::sort(sorted.begin(), sorted.end());
    const QString parameterString = sorted.join(QLatin1Char('&'));
    const QByteArray base = "GET&" + percentEncoded(address) + '&' + percentEncoded(parameterString);
    QString key = ApplicationDefault::flickrAppSecret() + QLatin1Char('&');
    if (type != RequestToken)
        key += UserDefault::instance()->_flickrToken().tokenSecret;
    const QString signature = hmacSha1(key.toUtf8(), base);
    return QUrl(address + QLatin1Char('?') + parameterString + QStringLiteral("&oauth_signature=")
                    + QString::fromLatin1(percentEncoded(signature)),
                QUrl::TolerantMode);
}

QVariant Flickr::parseJson(const QByteArray &body)
{
    if (body.isEmpty())
        return QVariant();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "Flickr::parseJson() parsing failed" << body;
        return QVariant();
    }
    return document.toVariant();
}

bool Flickr::hasFlickrError(const QVariant *reply)
{
    if (reply && reply->toMap().value(QStringLiteral("stat")).toString() == QLatin1String("ok"))
        return false;
    UserDefault::instance()->_setFlickrToken(FlickrLogin(), true);
    return true;
}

Flickr::FlickrError Flickr::sendRequest(const QStringList &parameters, QVariant *reply)
{
    QStringList all = baseArguments();
    all << QStringLiteral("format=json") << QStringLiteral("nojsoncallback=1")
        << QStringLiteral("oauth_token=") + UserDefault::instance()->_flickrToken().token;
    all << parameters;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    const QByteArray body = Network::syncGet(createSignedUrl(all, RestMethod), &error, &errorText);
    if (error != QNetworkReply::NoError) {
        // The error text can quote the signed address: no credential reaches the log.
        errorText.replace(QRegularExpression(QStringLiteral("oauth_(token|signature)=[^&\\s]*")),
                          QStringLiteral("oauth_\\1=..."));
        qDebug() << "Flickr::sendRequest() networkError" << int(error) << errorText;
        return NetworkProblem;
    }
    const QVariant parsed = parseJson(body);
    if (!parsed.isValid())
        return NetworkProblem;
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
    QMap<int, QString> byHeight;
    QString original;
    bool haveOriginal = false;
    const QVariantList sizes =
        details.value(QStringLiteral("sizes")).toMap().value(QStringLiteral("size")).toList();
    for (const QVariant &entry : sizes) {
        const QVariantMap size = entry.toMap();
        const QString source = size.value(QStringLiteral("source")).toString();
        byHeight.insert(size.value(QStringLiteral("height")).toInt(), source);
        if (size.value(QStringLiteral("label")).toString().toLower() == QLatin1String("original")) {
            original = source;
            haveOriginal = true;
        }
    }
    if (haveOriginal || byHeight.isEmpty())
        return original;
    return byHeight.last();
}

QString Flickr::highResUrlForId(const QString &photoId)
{
    QMap<QString, QVariant> details;
    if (photoDetails(photoId, &details) != NoError)
        return QString();
    return highResUrlFromSizes(details);
}

Flickr::FlickrError Flickr::links(const QString &, QString *, QList<LinkInformation> *, const QString &)
{
    return NotLoggedIn;
}
