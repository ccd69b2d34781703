#include "sources/GooglePhotosPickerManager.h"

#include "app/ApplicationDefault.h"
#include "app/SingleBackgroundThread.h"
#include "app/UserDefault.h"
#include "platform/DeploymentSettings.h"
#include "sources/LinkCache.h"
#include "sources/Network.h"
#include "sources/ServiceRequest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QNetworkReply>
#include <QRecursiveMutex>
#include <QUrlQuery>

namespace {

constexpr int kPollInterval = 5000;

QRecursiveMutex &tokenLock()
{
    static QRecursiveMutex lock;
    return lock;
}

ServiceRequest::Setting &pickerHost()
{
    static ServiceRequest::Setting setting(DeploymentSettings::GooglePickerHostKey);
    return setting;
}

ServiceRequest::Setting &tokenHost()
{
    static ServiceRequest::Setting setting(DeploymentSettings::GoogleTokenHostKey);
    return setting;
}

ServiceRequest::Setting &mediaHostList()
{
    static ServiceRequest::Setting setting(DeploymentSettings::GooglePickerMediaHostsKey);
    return setting;
}

QJsonObject objectOf(const QByteArray &body)
{
    return QJsonObject::fromVariantMap(
        ServiceRequest::parseJson(body, "GooglePhotosPickerManager: the reply is no JSON:").toMap());
}

} // namespace

GooglePhotosPickerManager::GooglePhotosPickerManager()
{
    // Children, so that they follow the client to the GUI thread.
    mNetwork.setParent(this);
    mPollTimer.setParent(this);
    mPollTimer.setSingleShot(false);
    connect(&mPollTimer, &QTimer::timeout, this, &GooglePhotosPickerManager::refreshSession);
    // Without a recorded sign-in there is no token to refresh; asking the keyring would only
    // bring up its prompt at every start.
    if (UserDefault::isSignedIn(UserDefault::CredentialService::Google) && isAccessTokenExpired()) {
        SingleBackgroundThread::runWithPriority(
            QThread::LowPriority, [this] { refreshAccessToken(); }, nullptr, this, this);
    }
}

GooglePhotosPickerManager *GooglePhotosPickerManager::instance()
{
    static GooglePhotosPickerManager *manager = [] {
        auto *client = new GooglePhotosPickerManager;
        // First asked for by an image job, it still lives where its timer and replies belong.
        if (QCoreApplication *application = QCoreApplication::instance())
            client->moveToThread(application->thread());
        return client;
    }();
    return manager;
}

QString GooglePhotosPickerManager::pickerBase()
{
    return pickerHost().address();
}

void GooglePhotosPickerManager::setPickerBase(const QString &base)
{
    pickerHost().set(base);
}

QString GooglePhotosPickerManager::tokenBase()
{
    return tokenHost().address();
}

void GooglePhotosPickerManager::setTokenBase(const QString &base)
{
    tokenHost().set(base);
}

QStringList GooglePhotosPickerManager::mediaHosts()
{
    QStringList hosts;
    const QStringList listed = mediaHostList().value().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &host : listed)
        hosts.append(host.trimmed().toLower());
    return hosts;
}

void GooglePhotosPickerManager::setMediaHosts(const QStringList &hosts)
{
    mediaHostList().set(hosts.join(QLatin1Char(',')));
}

bool GooglePhotosPickerManager::isMediaHost(const QUrl &url)
{
    if (url.scheme() != QLatin1String("https"))
        return false;
    const QString host = url.host().toLower();
    const QStringList hosts = mediaHosts();
    for (const QString &suffix : hosts) {
        if (!suffix.isEmpty() && (host == suffix || host.endsWith(QLatin1Char('.') + suffix)))
            return true;
    }
    return false;
}

QString GooglePhotosPickerManager::accessToken() const
{
    QMutexLocker locker(&tokenLock());
    return UserDefault::googleAuthToken();
}

QString GooglePhotosPickerManager::refreshToken() const
{
    QMutexLocker locker(&tokenLock());
    return UserDefault::googleAuthRefreshToken();
}

bool GooglePhotosPickerManager::isAccessTokenExpired() const
{
    QMutexLocker locker(&tokenLock());
    if (UserDefault::googleAuthToken().isEmpty())
        return false;
    const qint64 expiresAt = UserDefault::googleAuthTokenExpiresAt();
    if (expiresAt < 1)
        return true;
    return QDateTime::currentSecsSinceEpoch() >= expiresAt - 60;
}

bool GooglePhotosPickerManager::ensureAuthenticated()
{
    if (accessToken().isEmpty())
        return false;
    if (isAccessTokenExpired())
        refreshAccessToken();
    return !accessToken().isEmpty();
}

void GooglePhotosPickerManager::refreshAccessToken()
{
    const QString refresh = refreshToken();
    if (refresh.isEmpty())
        return;
    QNetworkRequest request(QUrl(tokenBase() + QStringLiteral("/oauth2/v4/token")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("client_id"), ApplicationDefault::googleAppId());
    form.addQueryItem(QStringLiteral("client_secret"), ApplicationDefault::googleAppSecret());
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
    form.addQueryItem(QStringLiteral("redirect_uri"), QStringLiteral("http://127.0.0.1:8080"));
    form.addQueryItem(QStringLiteral("refresh_token"), refresh);
    // A form value may hold "+" or "&": every reserved character is encoded.
    QByteArray body;
    for (const auto &item : form.queryItems(QUrl::FullyDecoded)) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    const QByteArray reply = Network::syncPost(request, body, &error);
    if (error != QNetworkReply::NoError) {
        clearToken();
        return;
    }
    const QJsonObject object = objectOf(reply);
    const QString token = object.value(QStringLiteral("access_token")).toString();
    const int expiresIn = object.value(QStringLiteral("expires_in")).toInt(-1);
    setAuthenticated(token, QString(), QDateTime::currentSecsSinceEpoch() + expiresIn, true);
}

void GooglePhotosPickerManager::setAuthenticated(const QString &token, const QString &refreshToken, qint64 expiresAt,
                                                 bool silent)
{
    {
        QMutexLocker locker(&tokenLock());
        UserDefault::setGoogleAuthToken(token, refreshToken, expiresAt, silent);
    }
    if (!silent)
        Q_EMIT authenticatedChanged(!token.isEmpty());
    if (token.isEmpty()) {
        UserDefault::setGooglePhotosPickerSession(QJsonObject());
        // The timer belongs to the GUI thread; a worker only asks for it to stop.
        QMetaObject::invokeMethod(this, [this] { stopPolling(); }, Qt::AutoConnection);
        LinkCache::instance()->removeAlbumGroupFromCache(AlbumDataTypes::GroupGoogle);
        Q_EMIT notAuthenticated();
    }
}

void GooglePhotosPickerManager::clearToken()
{
    setAuthenticated(QString(), QStringLiteral("invalid"), 0, false);
}

void GooglePhotosPickerManager::logout()
{
    clearSession();
    clearToken();
}

QString GooglePhotosPickerManager::sessionId() const
{
    return UserDefault::googlePhotosPickerSession().value(QStringLiteral("id")).toString();
}

QUrl GooglePhotosPickerManager::pickerUri() const
{
    return QUrl(UserDefault::googlePhotosPickerSession().value(QStringLiteral("pickerUri")).toString());
}

bool GooglePhotosPickerManager::mediaItemsSet() const
{
    return UserDefault::googlePhotosPickerSession().value(QStringLiteral("mediaItemsSet")).toBool(false);
}

QNetworkRequest GooglePhotosPickerManager::jsonRequest(const QUrl &url) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QString token = accessToken();
    if (!token.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        // The token stays with the service.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    }
    return request;
}

QUrl GooglePhotosPickerManager::sessionAddress(const QString &id) const
{
    QString address = pickerBase() + QStringLiteral("/v1/sessions");
    if (!id.isEmpty())
        address += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(id));
    return QUrl(address);
}

void GooglePhotosPickerManager::createSession()
{
    QNetworkReply *reply = mNetwork.post(jsonRequest(sessionAddress(QString())), QByteArrayLiteral("{}"));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            handleNetworkError(QStringLiteral("createSession"), reply);
        else
            handleSessionResponse(objectOf(reply->readAll()), true);
    });
}

void GooglePhotosPickerManager::ensureSession()
{
    mAnnounced = false;
    if (!ensureAuthenticated()) {
        Q_EMIT notAuthenticated();
        return;
    }
    if (!sessionId().isEmpty())
        refreshSession();
    else
        createSession();
    mPollTimer.start(kPollInterval);
}

void GooglePhotosPickerManager::refreshSession()
{
    if (!ensureAuthenticated()) {
        Q_EMIT notAuthenticated();
        Q_EMIT errorOccurred(QStringLiteral("refreshSession"), 0, QStringLiteral("Missing access token"));
        return;
    }
    const QString id = sessionId();
    if (id.isEmpty()) {
        createSession();
        return;
    }
    QNetworkReply *reply = mNetwork.get(jsonRequest(sessionAddress(id)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            handleNetworkError(QStringLiteral("getSession"), reply);
        else
            handleSessionResponse(objectOf(reply->readAll()), false);
    });
}

void GooglePhotosPickerManager::handleSessionResponse(const QJsonObject &session, bool announce)
{
    const QString id = session.value(QStringLiteral("id")).toString();
    const QUrl uri(session.value(QStringLiteral("pickerUri")).toString());
    const bool itemsSet = session.value(QStringLiteral("mediaItemsSet")).toBool(false);
    QString timeoutText = session.value(QStringLiteral("pollingConfig")).toObject().value(QStringLiteral("timeoutIn")).toString();
    timeoutText.remove(QLatin1Char('s'));
    const double timeout = timeoutText.toDouble();

    if (id.isEmpty()) {
        clearSession();
        Q_EMIT errorOccurred(QStringLiteral("handleSessionResponse"), 200, QStringLiteral("Bad response: missing id"));
        return;
    }
    UserDefault::setGooglePhotosPickerSession(session);
    if (itemsSet) {
        stopPolling();
        Q_EMIT mediaItemsReady();
    } else if (timeout <= 0) {
        clearSession();
        Q_EMIT waitPickerUrlTimedOut();
    } else if (announce || !mAnnounced) {
        mAnnounced = true;
        Q_EMIT pickerUriAvailable(uri);
    }
}

void GooglePhotosPickerManager::stopPolling()
{
    mPollTimer.stop();
    mAnnounced = false;
}

void GooglePhotosPickerManager::clearSession()
{
    stopPolling();
    const QString id = sessionId();
    if (id.isEmpty())
        return;
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    QNetworkReply *reply = mNetwork.deleteResource(jsonRequest(sessionAddress(id)));
    connect(reply, &QNetworkReply::finished, this, [reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            qWarning().noquote() << "GooglePhotosPickerManager::clearSession(): Failed to delete session:"
                                 << ServiceRequest::withoutCredentials(reply->errorString());
        else
            qInfo().noquote() << "GooglePhotosPickerManager::clearSession(): Session deleted successfully";
    });
}

void GooglePhotosPickerManager::handleNetworkError(const QString &where, QNetworkReply *reply)
{
    if (!reply) {
        Q_EMIT errorOccurred(where, 0, QStringLiteral("Error during google photos picker network request"));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    Q_EMIT errorOccurred(where, status,
                         ServiceRequest::withoutCredentials(body.isEmpty() ? reply->errorString() : QString::fromUtf8(body)));
    const Network::ErrorKind kind = Network::classify(reply->error());
    if (kind == Network::ErrorKind::NotLoggedIn || kind == Network::ErrorKind::Denied)
        Q_EMIT notAuthenticated();
}

QJsonObject GooglePhotosPickerManager::fetchImagesSync(int pageSize, const QString &pageToken)
{
    const QString id = sessionId();
    if (accessToken().isEmpty() || id.isEmpty()) {
        Q_EMIT errorOccurred(QStringLiteral("fetchImagesSync"), 0, QStringLiteral("Missing token or sessionId"));
        return QJsonObject();
    }
    QUrl url(pickerBase() + QStringLiteral("/v1/mediaItems"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sessionId"), id);
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(qBound(1, pageSize, 100)));
    if (!pageToken.isEmpty())
        query.addQueryItem(QStringLiteral("pageToken"), pageToken);
    url.setQuery(query);
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    const QByteArray body = Network::syncGet(jsonRequest(url), &error);
    if (error != QNetworkReply::NoError) {
        handleNetworkError(QStringLiteral("fetchImagesSync"), nullptr);
        return QJsonObject();
    }
    return objectOf(body);
}

int GooglePhotosPickerManager::links(const QString &albumId, QString *nextPageToken, QList<LinkInformation> *links,
                                     const QString &pageToken)
{
    if (!ensureAuthenticated())
        return 1;
    const QJsonObject page = fetchImagesSync(100, pageToken);
    if (page.isEmpty())
        return 2;
    QList<LinkInformation> found;
    const QJsonArray items = page.value(QStringLiteral("mediaItems")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QJsonObject file = item.value(QStringLiteral("mediaFile")).toObject();
        if (file.value(QStringLiteral("mimeType")).toString().contains(QLatin1String("video")))
            continue;
        const QJsonObject metadata = file.value(QStringLiteral("mediaFileMetadata")).toObject();
        const int width = metadata.value(QStringLiteral("width")).toInt(0);
        const int height = metadata.value(QStringLiteral("height")).toInt(0);
        const QString baseUrl = file.value(QStringLiteral("baseUrl")).toString();
        LinkInformation link;
        link.id = item.value(QStringLiteral("id")).toString();
        link.highRes = QUrl(QStringLiteral("googlepicker") + baseUrl + QStringLiteral("=w%1-h%2").arg(width).arg(height));
        link.thumb = QUrl(QStringLiteral("googlepicker") + baseUrl + QStringLiteral("=w%1-h%2").arg(200).arg(200));
        link.creationDate = QDateTime::fromString(item.value(QStringLiteral("createTime")).toString(), Qt::ISODate);
        link.modificationDate = link.creationDate;
        link.name = ServiceRequest::nameOrFileName(file.value(QStringLiteral("filename")).toString(), link.highRes);
        link.albumId = albumId;
        link.size = QSize(width, height);
        found.append(link);
    }
    if (links)
        links->append(found);
    if (nextPageToken)
        *nextPageToken = page.value(QStringLiteral("nextPageToken")).toString();
    return 0;
}

QByteArray GooglePhotosPickerManager::fetchImageBytesSync(const QUrl &url)
{
    if (!url.scheme().contains(QLatin1String("googlepicker")))
        return QByteArray();
    QUrl address(url);
    address.setScheme(QStringLiteral("https"));
    // Addresses come from project files: the token goes to the service's media hosts only.
    if (!address.isValid() || !isMediaHost(address)) {
        Q_EMIT errorOccurred(QStringLiteral("fetchImageBytes"), 0, QStringLiteral("Invalid baseUrl"));
        return QByteArray();
    }
    if (!ensureAuthenticated()) {
        Q_EMIT notAuthenticated();
        Q_EMIT errorOccurred(QStringLiteral("fetchImageBytes"), 0, QStringLiteral("Missing access token"));
        return QByteArray();
    }
    QNetworkRequest request(address);
    request.setRawHeader("Authorization", "Bearer " + accessToken().toUtf8());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    Network::Options photo;
    photo.maxReplyBytes = Network::kPhotoLimit;
    const QByteArray body = Network::syncGet(request, &error, nullptr, photo);
    if (error != QNetworkReply::NoError) {
        handleNetworkError(QStringLiteral("fetchImageBytes"), nullptr);
        return QByteArray();
    }
    return body;
}
