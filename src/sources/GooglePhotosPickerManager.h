#pragma once

#include "sources/LinkInformation.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Client of the photo picker service: downloads the photos the user picked there.
class GooglePhotosPickerManager : public QObject
{
    Q_OBJECT

public:
    static GooglePhotosPickerManager *instance();

    // The bytes of a picker link, fetched with the stored access token; empty on failure.
    // Blocks; any thread.
    QByteArray fetchImageBytesSync(const QUrl &url);

    // One page of the picked photos as links: 0 success, 1 not signed in, 2 request failed.
    // Blocks; any thread.
    int links(const QString &albumId, QString *nextPageToken, QList<LinkInformation> *links, const QString &pageToken);

    // True when an access token is stored.
    bool ensureAuthenticated();
    // The stored access token; empty when not signed in.
    QString accessToken() const;
    // Forgets the picker session and the tokens; the refresh token is replaced so that it can
    // never sign in again by itself.
    void logout();

Q_SIGNALS:
    void notAuthenticated();
    void authenticatedChanged(bool authenticated);
    void errorOccurred(QString where, int status, QString text);

private:
    GooglePhotosPickerManager();
};
