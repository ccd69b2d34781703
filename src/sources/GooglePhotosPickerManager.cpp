#include "sources/GooglePhotosPickerManager.h"

#include <QJsonObject>
#include <QNetworkRequest>

#include "app/UserDefault.h"
#include "sources/Network.h"

GooglePhotosPickerManager::GooglePhotosPickerManager() = default;

GooglePhotosPickerManager *GooglePhotosPickerManager::instance()
{
    static GooglePhotosPickerManager *manager = new GooglePhotosPickerManager;
    return manager;
}

bool GooglePhotosPickerManager::ensureAuthenticated()
{
    return !UserDefault::googleAuthToken().isEmpty();
}

QString GooglePhotosPickerManager::accessToken() const
{
    return UserDefault::googleAuthToken();
}

void GooglePhotosPickerManager::logout()
{
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    // An empty refresh token would keep the stored one.
    UserDefault::setGoogleAuthToken(QString(), QStringLiteral("invalid"), 0, false);
    Q_EMIT authenticatedChanged(false);
    Q_EMIT notAuthenticated();
}

QByteArray GooglePhotosPickerManager::fetchImageBytesSync(const QUrl &url)
{
    if (!url.scheme().contains(QLatin1String("googlepicker")))
        return QByteArray();
    QUrl address(url);
    address.setScheme(QStringLiteral("https"));
    if (!address.isValid()) {
        Q_EMIT errorOccurred(QStringLiteral("fetchImageBytes"), 0, QStringLiteral("Invalid baseUrl"));
        return QByteArray();
    }
    if (!ensureAuthenticated()) {
        Q_EMIT notAuthenticated();
        Q_EMIT errorOccurred(QStringLiteral("fetchImageBytes"), 0, QStringLiteral("Missing access token"));
        return QByteArray();
    }
    QNetworkRequest request(address);
    request.setRawHeader("Authorization", "Bearer " + UserDefault::googleAuthToken().toUtf8());
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    const QByteArray body = Network::syncGet(request, &error);
    if (error != QNetworkReply::NoError) {
        Q_EMIT errorOccurred(QStringLiteral("fetchImageBytes"), 0,
                             QStringLiteral("Error during google photos picker network request"));
        return QByteArray();
    }
    return body;
}

int GooglePhotosPickerManager::links(const QString &, QString *, QList<LinkInformation> *, const QString &)
{
    return 1;
}
