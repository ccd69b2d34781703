#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

class Document;
class FacebookAlbumsPayload;

// Client of the Facebook Graph API with the token the login dialog stored. Every request blocks
// and belongs on a worker thread; failures come back as an error kind, never as an exception.
class Facebook
{
public:
    enum FacebookError { NoError = 0, NotLoggedIn = 1, NetworkProblem = 2 };

    static QString errorString(FacebookError error);

    // Every album of the user with photos, all pages read; pageUrl continues a listing.
    static FacebookError albums(const QString& userId, QList<AlbumKey>* albums, const QString& pageUrl = QString());
    // One page of an album's photos; pageUrl is empty for the first page, nextPageUrl receives
    // the address of the following one (empty on the last).
    static FacebookError links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                               const QString& pageUrl);
    // The album list in the background; the payload comes back to its receiver's slot.
    static void albumsAsync(Document* document, const FacebookAlbumsPayload& payload);

    static FacebookError fqlExecute(const QString& path, QVariant* reply, const QUrlQuery& query);
    static FacebookError fqlExecuteFullUrl(const QUrl& url, QVariant* reply);
    // The request address with the stored token first in the query; empty without token or path.
    static QUrl fqlQueryUrl(const QString& path, const QUrlQuery& query);
    static QVariant parseJson(const QByteArray& body);
    // Whether the reply says the token was rejected; the stored token is then cleared silently.
    static bool hasFacebookError(const QVariant* reply);

    // Where the Graph API is reached; an empty text restores the deployment's address.
    static QString requestBase();
    static void setRequestBase(const QString& base);

    // Guards the stored Facebook, Instagram and Flickr credentials; held only around the
    // settings access itself, never across a request.
    static QRecursiveMutex* accessLock();

private:
    Facebook() = delete;
    static QRecursiveMutex _accesLock;
};
