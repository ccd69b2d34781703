#pragma once

#include "sources/AlbumDataTypes.h"
#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QSize>
#include <QUrl>
#include <QPair>
#include <QString>

// Albums in list order, each with its photo links and next-page token (held in the key's
// nextPageToken); the photo-library reader delivers into one. Entries are found by key text and
// type; an entry that changes moves to the end. Not thread-safe: the link cache guards it.
class AlbumLinksList
{
public:
    // Whether the album is listed. out, when given, receives the stored key (a library album
    // still without size and cover reports those of the query), or a copy of the query.
    bool getAlbum(const AlbumKey& key, AlbumKey* out = nullptr) const;
    // Appends the album's links (every album's for the favourites album); whether any matched.
    bool getLinks(const AlbumKey& key, QList<LinkInformation>* out) const;
    // The album's stored continuation token; out is left alone when the album is not listed.
    bool getNextPageToken(const AlbumKey& key, QString* out) const;
    // The stored keys of every entry, or of one source kind, in list order.
    QList<AlbumKey> getAlbums() const;
    QList<AlbumKey> getAlbums(AlbumDataTypes::Type type) const;

    // Appends a new entry (callers remove an older one first). A library album may come without
    // links; any other album needs some. Returns whether links were given.
    bool apendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links, const QString& nextPageToken);
    // A further page: appended to every matching entry, whose token is replaced.
    bool appendLinks(const AlbumKey& key, const QList<LinkInformation>& links, const QString& nextPageToken);
    // Reads a library album's links from the photo library when it has none yet, or always with
    // reload. Blocks on the library: worker threads only.
    bool loadLinks(const AlbumKey& key, bool reload);
    // Fills in the pixel size of links to local files whose size is still unknown.
    bool updateLinks(const AlbumKey& key);
    void removeAlbum(const AlbumKey& key);

    // The two halves of loadLinks and updateLinks, so that the link cache reads the library and
    // the files without holding its own lock.
    bool needsLinks(const AlbumKey& key, bool reload) const;
    void storeLoadedLinks(const AlbumKey& key, const QList<LinkInformation>& links, bool reload);
    static QHash<QUrl, QSize> measureUnknownSizes(const QList<LinkInformation>& links);
    void storeSizes(const AlbumKey& key, const QHash<QUrl, QSize>& sizes);
    void removeAlbumForType(AlbumDataTypes::Type type);

    // Appends the entries of another list as they are.
    void appendEntries(const AlbumLinksList& other) { mEntries.append(other.mEntries); }
    bool isEmpty() const { return mEntries.isEmpty(); }
    void clear() { mEntries.clear(); }

private:
    using Entry = QPair<AlbumKey, QList<LinkInformation>>;

    static bool matches(const Entry& entry, const AlbumKey& key);
    // Indexes of the matching entries, first to last.
    QList<qsizetype> indexesOf(const AlbumKey& key) const;
    void moveToEnd(qsizetype index);

    QList<Entry> mEntries;
};
