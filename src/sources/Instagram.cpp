#include "sources/Instagram.h"

#include "app/Trace.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "sources/InstagramAlbumsPayload.h"
#include "sources/InstagramAlbumsRunner.h"
#include "sources/Network.h"
#include "sources/ServiceRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QNetworkRequest>

namespace {

ServiceRequest::Setting& graphHost()
{
    static ServiceRequest::Setting setting(DeploymentSettings::InstagramGraphHostKey);
    return setting;
}

void forgetToken()
{
    UserDefault::instance()->_setInstagramToken(QString(), true);
}

} // namespace

Instagram* Instagram::instance()
{
    static Instagram* client = new Instagram;
    return client;
}

QString Instagram::requestBase()
{
    return graphHost().address();
}

void Instagram::setRequestBase(const QString& base)
{
    graphHost().set(base);
}

QString Instagram::errorString(InstagramError error)
{
    switch (error) {
    case NotLoggedIn:
        return QCoreApplication::translate("QObject", "You need to login to Instagram.");
    case NetworkProblem:
        return QCoreApplication::translate("QObject", "A Network problem occured during requesting Instagram.");
    default:
        return QString();
    }
}

QUrl Instagram::fqlQueryUrl(const QString& path, const QUrlQuery& query) const
{
    const QString token = UserDefault::instance()->_instagramToken();
    if (path.isEmpty() || token.isEmpty())
        return QUrl();
    return ServiceRequest::withToken(requestBase() + QLatin1Char('/') + path, token, query);
}

QVariant Instagram::parseJson(const QByteArray& body)
{
    return ServiceRequest::parseJson(body, "Instagram::parseJson() parsing failed");
}

bool Instagram::hasInstagramError(const QVariant* reply)
{
    if (!reply || reply->toMap().value(QStringLiteral("error_code")).toInt() != 190)
        return false;
    forgetToken();
    return true;
}

Instagram::InstagramError Instagram::fqlExecute(const QString& path, QVariant* reply, const QUrlQuery& query)
{
    return fqlExecuteFullUrl(fqlQueryUrl(path, query), reply);
}

Instagram::InstagramError Instagram::fqlExecuteFullUrl(const QUrl& url, QVariant* reply)
{
    Trace trace(QStringLiteral("execute web request"));
    // A failed request names the rejected token under "error"; an answer under "error_code".
    const auto rejected = [this](const QVariant& body, bool requestFailed) {
        if (!requestFailed)
            return hasInstagramError(&body);
        if (body.toMap().value(QStringLiteral("error")).toMap().value(QStringLiteral("code")).toInt() != 190)
            return false;
        forgetToken();
        return true;
    };
    const auto outcome = ServiceRequest::execute(url, reply, "Instagram::execute() networkError:",
                                                 "Instagram::parseJson() parsing failed", rejected);
    return outcome == ServiceRequest::Outcome::Answer        ? NoError
           : outcome == ServiceRequest::Outcome::NotLoggedIn ? NotLoggedIn
                                                              : NetworkProblem;
}

Instagram::InstagramError Instagram::albums(QList<AlbumKey>* albums)
{
    Trace trace(QStringLiteral("loading Albums"));
    return albumForUser(QStringLiteral("me"), albums);
}

Instagram::InstagramError Instagram::albumForUser(const QString& userPath, QList<AlbumKey>* albums)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,media_count,username"));
    QVariant reply;
    const InstagramError result = fqlExecute(userPath, &reply, query);
    if (result != NoError)
        return result;
    const QVariantMap profile = reply.toMap();
    AlbumKey key;
    key.key = profile.value(QStringLiteral("id")).toString();
    key.type = AlbumDataTypes::Instagram;
    key.lastUsedName = profile.value(QStringLiteral("username")).toString();
    key.coverLink = QUrl(QStringLiteral("qrc:/images/instagram.png"));
    key.lastKnownSize = 1;
    if (albums)
        albums->append(key);
    return NoError;
}

Instagram::InstagramError Instagram::links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                                           const QString& pageUrl)
{
    QVariant reply;
    InstagramError result = NoError;
    if (pageUrl.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,caption,media_type,media_url"));
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("100"));
        result = fqlExecute(QStringLiteral("me/media"), &reply, query);
    } else if (ServiceRequest::isOnBase(QUrl(pageUrl), requestBase())) {
        result = fqlExecuteFullUrl(QUrl(pageUrl), &reply);
    } else {
        // A page address from elsewhere would carry the token off the service.
        qDebug().noquote() << "Instagram::links() next page on another host ignored:"
                           << QUrl(pageUrl).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
        return NetworkProblem;
    }
    if (result != NoError)
        return result;

    const QVariantMap map = reply.toMap();
    QList<LinkInformation> page;
    for (const QVariant& entry : map.value(QStringLiteral("data")).toList()) {
        const QVariantMap media = entry.toMap();
        if (media.value(QStringLiteral("media_type")).toString() == QLatin1String("VIDEO"))
            continue;
        LinkInformation link;
        link.highRes = QUrl(media.value(QStringLiteral("media_url")).toString());
        link.thumb = link.highRes;
        link.creationDate = QDateTime::fromString(media.value(QStringLiteral("timestamp")).toString(), Qt::ISODate);
        link.name = ServiceRequest::nameOrFileName(media.value(QStringLiteral("caption")).toString(), link.highRes);
        link.albumId = albumId;
        page.append(link);
    }
    Trace pageTrace(QStringLiteral("aid(%1) count(%2)").arg(albumId).arg(page.size()));
    if (links)
        links->append(page);
    if (nextPageUrl)
        *nextPageUrl = ServiceRequest::nextPageOf(map);
    return NoError;
}

void Instagram::albumsAsync(Document* document, const InstagramAlbumsPayload& payload)
{
    (new InstagramAlbumsRunner(document, payload))->execute();
}
