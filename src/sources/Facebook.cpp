/*
 * Reads albums and photos from the Graph API. fqlQueryUrl() adds the stored token to a path,
 * fqlExecuteFullUrl() sends the address through ServiceRequest and reduces the outcome to a
 * FacebookError, and albums() and links() turn the JSON reply into keys and links. The first page
 * is requested by path, later ones by the full address the service returned. A reply that rejects
 * the token clears the stored one on the way, so later requests by path get an empty address until
 * a new token is stored.
 */
#include "sources/Facebook.h"

#include "app/Trace.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "sources/FacebookAlbumsPayload.h"
#include "sources/FacebookAlbumsRunner.h"
#include "sources/Network.h"
#include "sources/ServiceRequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QMutex>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>

// Recursive, so a thread that already holds it can lock it again without blocking itself.
QRecursiveMutex Facebook::_accesLock;

namespace {

ServiceRequest::Setting& graphHost()
{
    // Created on the first call and shared by all later ones; C++ makes that first initialisation
    // thread-safe.
    static ServiceRequest::Setting setting(DeploymentSettings::FacebookGraphHostKey);
    return setting;
}

// With 100 albums asked for per page, this ends a listing after about 100,000 albums.
constexpr int kMaxAlbumPages = 1000;

// A further page is followed only on the host the requests go to.
bool isOnGraphHost(const QUrl& next)
{
    return ServiceRequest::isOnBase(next, graphHost().address());
}

} // namespace

QRecursiveMutex* Facebook::accessLock()
{
    return &_accesLock;
}

QString Facebook::requestBase()
{
    return graphHost().value();
}

void Facebook::setRequestBase(const QString& base)
{
    graphHost().set(base);
}

QString Facebook::errorString(FacebookError error)
{
    switch (error) {
    case NotLoggedIn:
        return QCoreApplication::translate("QObject", "You need to login to Facebook.");
    case NetworkProblem:
        return QCoreApplication::translate("QObject", "A Network problem occured during requesting Facebook.");
    default:
        return QString();
    }
}

QUrl Facebook::fqlQueryUrl(const QString& path, const QUrlQuery& query)
{
    // The path me/albums becomes the host followed by /v4.0/me/albums. Without a token or path the
    // empty address is still passed on by fqlExecute(), and the outcome then comes from
    // ServiceRequest.
    const QString token = UserDefault::instance()->_facebookToken();
    if (path.isEmpty() || token.isEmpty())
        return QUrl();
    return ServiceRequest::withToken(graphHost().address() + QStringLiteral("/v4.0/") + path, token, query);
}

QVariant Facebook::parseJson(const QByteArray& body)
{
    Trace trace(QStringLiteral("Facebook::parseJson()"));
    return ServiceRequest::parseJson(body, "Facebook::parseJson() failed!");
}

bool Facebook::hasFacebookError(const QVariant* reply)
{
    if (!reply)
        return false;
    const QVariantMap map = reply->toMap();
    // The code may sit inside an error object or at the top level as error_code; the object wins
    // when both are there, and a reply with neither yields 0.
    int code = 0;
    if (map.contains(QStringLiteral("error")))
        code = map.value(QStringLiteral("error")).toMap().value(QStringLiteral("code")).toInt();
    else
        code = map.value(QStringLiteral("error_code")).toInt();
    // Other error codes return false here and leave the stored token in place.
    if (code != 190)
        return false;
    UserDefault::instance()->_setFacebookToken(QString(), true);
    return true;
}

Facebook::FacebookError Facebook::fqlExecute(const QString& path, QVariant* reply, const QUrlQuery& query)
{
    return fqlExecuteFullUrl(fqlQueryUrl(path, query), reply);
}

Facebook::FacebookError Facebook::fqlExecuteFullUrl(const QUrl& url, QVariant* reply)
{
    Trace trace(QStringLiteral("execute web request"));
    // The callback is more than a test: through hasFacebookError() it also clears a rejected
    // token.
    const auto outcome = ServiceRequest::execute(url, reply, "Facebook::execute() networkError:", "Facebook::parseJson() failed!",
                                                 [](const QVariant& body, bool) { return hasFacebookError(&body); });
    // Everything that is neither an answer nor a rejected login is reported as a network problem.
    return outcome == ServiceRequest::Outcome::Answer        ? NoError
           : outcome == ServiceRequest::Outcome::NotLoggedIn ? NotLoggedIn
                                                              : NetworkProblem;
}

Facebook::FacebookError Facebook::albums(const QString& userId, QList<AlbumKey>* albums, const QString& pageUrl)
{
    Trace trace(QStringLiteral("Facebook::albums()"));
    QString page = pageUrl;
    // Holds the next-page addresses already followed. If page B names itself as its successor, B
    // is read once and the second sighting ends the listing.
    QSet<QString> seen;
    // A loop rather than recursion, ended by a repeated address or the page limit.
    for (int round = 0; round < kMaxAlbumPages; ++round) {
        QVariant reply;
        FacebookError result = NoError;
        if (page.isEmpty()) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("fields"), QStringLiteral("count,id,name,cover_photo,picture"));
            query.addQueryItem(QStringLiteral("limit"), QStringLiteral("100"));
            result = fqlExecute(QStringLiteral("me/albums"), &reply, query);
        } else {
            result = fqlExecuteFullUrl(QUrl(page), &reply);
        }
        // Albums appended from earlier pages stay in the caller's list when a later page fails.
        if (result != NoError)
            return result;
        const QVariantMap map = reply.toMap();
        int count = 0;
        for (const QVariant& entry : map.value(QStringLiteral("data")).toList()) {
            const QVariantMap album = entry.toMap();
            const int photos = album.value(QStringLiteral("count")).toInt();
            // A missing count converts to 0, so such an album is skipped just like an empty one.
            if (photos == 0)
                continue;
            AlbumKey key;
            key.key = album.value(QStringLiteral("id")).toString();
            key.type = AlbumDataTypes::Facebook;
            key.lastUsedName = album.value(QStringLiteral("name")).toString();
            // A missing level in picture, data, url converts to an empty map or text, which leaves
            // the cover address empty rather than failing.
            key.coverLink = QUrl(album.value(QStringLiteral("picture")).toMap().value(QStringLiteral("data")).toMap()
                                     .value(QStringLiteral("url")).toString());
            key.serviceInfo = album.value(QStringLiteral("cover_photo")).toMap().value(QStringLiteral("id")).toString();
            key.lastKnownSize = photos;
            if (albums)
                albums->append(key);
            ++count;
        }
        Trace pageTrace(QStringLiteral("uid(%1) count(%2)").arg(userId).arg(count));
        const QString next = ServiceRequest::nextPageOf(map);
        if (next.isEmpty())
            return NoError;
        // A foreign next page ends the listing with success, keeping what was read. The log line
        // drops query and user info because the query can carry the token.
        if (!isOnGraphHost(QUrl(next))) {
            qDebug().noquote() << "Facebook::albums() next page on another host ignored:"
                               << QUrl(next).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
            return NoError;
        }
        if (seen.contains(next))
            return NoError;
        seen.insert(next);
        page = next;
    }
    return NoError;
}

Facebook::FacebookError Facebook::links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                                        const QString& pageUrl)
{
    Trace trace(QStringLiteral("Facebook::linkInfos()"));
    QVariant reply;
    FacebookError result = NoError;
    if (pageUrl.isEmpty()) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("fields"), QStringLiteral("id,name,created_time,picture,images"));
        query.addQueryItem(QStringLiteral("limit"), QStringLiteral("100"));
        result = fqlExecute(albumId + QStringLiteral("/photos"), &reply, query);
    } else if (isOnGraphHost(QUrl(pageUrl))) {
        result = fqlExecuteFullUrl(QUrl(pageUrl), &reply);
    } else {
        // A page address from elsewhere would carry the token off the Graph host.
        return NetworkProblem;
    }
    if (result != NoError)
        return result;

    const QVariantMap map = reply.toMap();
    // Collected apart from the caller's list, which is therefore untouched when the request fails.
    QList<LinkInformation> page;
    for (const QVariant& entry : map.value(QStringLiteral("data")).toList()) {
        const QVariantMap photo = entry.toMap();
        LinkInformation link;
        const QVariantList images = photo.value(QStringLiteral("images")).toList();
        link.thumb = QUrl(photo.value(QStringLiteral("picture")).toString());
        // Address and size come from the same entry, the first in the list, so they describe the
        // same picture. Without entries the thumbnail doubles as the high-resolution address and
        // the size keeps its default.
        if (!images.isEmpty()) {
            const QVariantMap first = images.first().toMap();
            link.highRes = QUrl(first.value(QStringLiteral("source")).toString());
            link.size = QSize(int(first.value(QStringLiteral("width")).toDouble()),
                              int(first.value(QStringLiteral("height")).toDouble()));
        } else {
            link.highRes = link.thumb;
        }
        link.creationDate = QDateTime::fromString(photo.value(QStringLiteral("created_time")).toString(), Qt::ISODate);
        link.modificationDate = QDateTime::fromString(photo.value(QStringLiteral("updated_time")).toString(), Qt::ISODate);
        // Must follow the assignment of highRes, which is passed along for photos that have no
        // name.
        link.name = ServiceRequest::nameOrFileName(photo.value(QStringLiteral("name")).toString(), link.highRes);
        link.albumId = albumId;
        page.append(link);
    }
    Trace pageTrace(QStringLiteral("aid(%1) count(%2)").arg(albumId).arg(page.size()));
    if (links)
        links->append(page);
    // Written on success only: the last page stores an empty text, while a failed request leaves
    // the caller's value as it was.
    if (nextPageUrl)
        *nextPageUrl = ServiceRequest::nextPageOf(map);
    return NoError;
}

void Facebook::albumsAsync(Document* document, const FacebookAlbumsPayload& payload)
{
    (new FacebookAlbumsRunner(document, payload))->execute();
}
