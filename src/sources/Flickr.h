#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

class Document;
class FlickrAlbumsPayload;

// Client of the Flickr REST API; every request is signed with the stored login and blocks.
class Flickr
{
public:
    enum FlickrError { NoError = 0, NotLoggedIn = 1, NetworkProblem = 2 };
    enum FlickrApiCallType { RequestToken = 0, AccessToken = 1, RestMethod = 2 };

    static Flickr *instance();
    // Puts another client in place of the process-wide one (for a platform without the service or
    // a local stand-in); the caller keeps ownership. Null restores the built-in client.
    static void setInstance(Flickr *flickr);

    virtual ~Flickr();

    static QString errorString(FlickrError error);

    // The user's photosets with photos (the first reply page), of the stored login's user.
    FlickrError albums(QList<AlbumKey> *albums);
    FlickrError albumForUser(const QString &userNsid, QList<AlbumKey> *albums);
    static void albumsAsync(Document *document, const FlickrAlbumsPayload &payload);

    // Where the service is reached: the OAuth pages, the REST calls and the photo files. An empty
    // text restores the deployment's address.
    static QString webBase();
    static void setWebBase(const QString &base);
    static QString apiBase();
    static void setApiBase(const QString &base);
    static QString staticPhotoDomain();
    static void setStaticPhotoDomain(const QString &domain);

    // The source address of the photo's "Original" size, else of its tallest; empty when unknown.
    virtual QString highResUrlForId(const QString &photoId);
    // One page of a photo set's photos; pageToken is empty for the first page. Blocks.
    virtual FlickrError links(const QString &albumId, QString *nextPageToken, QList<LinkInformation> *links,
                              const QString &pageToken);
    FlickrError photoDetails(const QString &photoId, QMap<QString, QVariant> *details);
    // The address chosen from a "flickr.photos.getSizes" reply.
    static QString highResUrlFromSizes(const QMap<QString, QVariant> &details);

    FlickrError sendRequest(const QStringList &parameters, QVariant *reply);
    static QStringList baseArguments();
    static QUrl createSignedUrl(const QStringList &parameters, FlickrApiCallType type);
    static QString hmacSha1(const QByteArray &key, const QByteArray &message);
    static QVariant parseJson(const QByteArray &body);
    static bool hasFlickrError(const QVariant *reply);

protected:
    Flickr();
};
