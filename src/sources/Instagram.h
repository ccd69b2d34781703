#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

class Document;
class InstagramAlbumsPayload;

// Client of the Instagram Graph endpoints: the user's media as one album, read with the token
// the login dialog stored. Every request blocks and belongs on a worker thread.
class Instagram
{
public:
    enum InstagramError { NoError = 0, NotLoggedIn = 1, NetworkProblem = 2 };

    static Instagram* instance();
    static QString errorString(InstagramError error);

    // The one album of the user.
    InstagramError albums(QList<AlbumKey>* albums);
    InstagramError albumForUser(const QString& userPath, QList<AlbumKey>* albums);
    // One page of the user's photos (videos left out); pageUrl is empty for the first page.
    InstagramError links(const QString& albumId, QString* nextPageUrl, QList<LinkInformation>* links,
                         const QString& pageUrl);
    static void albumsAsync(Document* document, const InstagramAlbumsPayload& payload);

    InstagramError fqlExecute(const QString& path, QVariant* reply, const QUrlQuery& query);
    InstagramError fqlExecuteFullUrl(const QUrl& url, QVariant* reply);
    // The request address with the stored token first in the query; empty without token or path.
    QUrl fqlQueryUrl(const QString& path, const QUrlQuery& query) const;
    static QVariant parseJson(const QByteArray& body);
    // Whether a successful reply says the token was rejected; it is then cleared silently.
    static bool hasInstagramError(const QVariant* reply);

    // Where the endpoints are reached; an empty text restores the deployment's address.
    static QString requestBase();
    static void setRequestBase(const QString& base);

private:
    Instagram() = default;
};
