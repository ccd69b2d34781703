#pragma once

#include "sources/LinkInformation.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Client of the photo picker service: keeps the OAuth tokens fresh, opens and polls a picker
// session in which the user picks photos, lists the picked photos as links and downloads them.
// Session work runs on the GUI thread; links, token refresh and downloads block on any thread.
class GooglePhotosPickerManager : public QObject
{
    Q_OBJECT

public:
    static GooglePhotosPickerManager *instance();

    // The stored tokens.
    QString accessToken() const;
    QString refreshToken() const;
    // Whether the access token is due for a refresh (a minute before its expiry); never for an
    // empty one.
    bool isAccessTokenExpired() const;
    // A usable access token, refreshed first when expired. Blocks when refreshing.
    bool ensureAuthenticated();
    // Trades the refresh token for a new access token; any failure clears the tokens. Blocks.
    void refreshAccessToken();
    // Stores the tokens (the refresh token only when given). An empty token also forgets the
    // session and the picked album.
    void setAuthenticated(const QString &token, const QString &refreshToken, qint64 expiresAt, bool silent);
    // Forgets the tokens; the refresh token is replaced so that it can never sign in again by itself.
    void clearToken();
    // Forgets the picker session and the tokens.
    void logout();

    QString sessionId() const;
    QUrl pickerUri() const;
    bool mediaItemsSet() const;
    // Starts or resumes picking and polls the session every 5 seconds.
    void ensureSession();
    // One poll of the session (the timer's action).
    void refreshSession();
    void stopPolling();
    // Ends the session locally and at the service.
    void clearSession();
    void handleSessionResponse(const QJsonObject &session, bool announce);

    // One page of the picked photos as links: 0 success, 1 not signed in, 2 request failed.
    int links(const QString &albumId, QString *nextPageToken, QList<LinkInformation> *links, const QString &pageToken);
    // One page of the picked media items; empty on failure.
    QJsonObject fetchImagesSync(int pageSize, const QString &pageToken);
    // The bytes of a picker link, fetched with the access token from a media host only; empty
    // on failure.
    QByteArray fetchImageBytesSync(const QUrl &url);

    QNetworkRequest jsonRequest(const QUrl &url) const;
    // Where the service is reached; an empty text restores the deployment's address.
    static QString pickerBase();
    static void setPickerBase(const QString &base);
    static QString tokenBase();
    static void setTokenBase(const QString &base);
    // Host suffixes that may receive the token with a photo request.
    static QStringList mediaHosts();
    static void setMediaHosts(const QStringList &hosts);
    static bool isMediaHost(const QUrl &url);

    QTimer *pollTimer() { return &mPollTimer; }

Q_SIGNALS:
    void authenticatedChanged(bool authenticated);
    void waitPickerUrlTimedOut();
    void pickerUriAvailable(QUrl uri);
    void mediaItemsReady();
    void notAuthenticated();
    void errorOccurred(QString where, int httpStatus, QString message);

private:
    GooglePhotosPickerManager();

    void createSession();
    void handleNetworkError(const QString &where, QNetworkReply *reply);
    QUrl sessionAddress(const QString &id) const;

    QNetworkAccessManager mNetwork;
    QTimer mPollTimer;
    bool mAnnounced = false;
};
