#pragma once

#include "sources/AlbumDataTypes.h"
#include "sources/AlbumKey.h"
#include "sources/AlbumLinksList.h"
#include "sources/LinkInformation.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>

class AlbumGroupTypeRefreshPayload;
class AlbumRefreshPayload;
class Document;
class LinkInformationsRefreshPayload;

// The process-wide store of the albums and photo links the photo browser shows. Lock order:
// an album's (or its group's) mutex first, then the cache mutex; the cache mutex is held only
// for list operations, never while folders, libraries or services are read.
class LinkCache
{
public:
    // Results of refreshAlbum.
    enum RefreshResult {
        Cached = 1,
        NotAvailable = 2,
        FacebookFailed = 3,
        InstagramFailed = 4,
        FlickrFailed = 5,
        GoogleFailed = 6
    };

    static LinkCache* instance();

    LinkCache(const LinkCache&) = delete;
    LinkCache& operator=(const LinkCache&) = delete;

    // The mutex that serialises the work on one album: photo-library and iPhoto albums share
    // one, Aperture albums another; other albums have their own, made when create is set.
    QRecursiveMutex* mutex(const AlbumKey& key, bool create);
    // The cached albums of a whole source; out is replaced only when some were found.
    bool cachedAlbumGroups(AlbumDataTypes::GroupType group, QList<AlbumKey>* out = nullptr);
    // Drops what is cached of the album; for a library album the whole library.
    void removeAlbumFromCache(const AlbumKey& key);
    void removeAlbumGroupFromCache(AlbumDataTypes::GroupType group);
    // Reads a library group unless it is cached (or always with reload); other groups only
    // answer what is cached.
    bool refreshAlbumGroup(AlbumDataTypes::GroupType group, bool reload, QList<AlbumKey>* out = nullptr);
    // Every album of the list in the cache, each library read at most once.
    void ensureAlbums(const QList<AlbumKey>& keys, bool reload, const QString& pageToken);

    // Fills one album from its source (a page token asks a paged service for its next page);
    // one of RefreshResult. Blocks: worker threads only.
    int refreshAlbum(const AlbumKey& key, bool reload, const QString& pageToken, AlbumKey* out = nullptr);
    // The filtered, sorted links of the albums; pageToken receives the next page's token.
    // Blocks: worker threads only.
    bool refreshLinkInformations(const QList<AlbumKey>& keys, AlbumDataTypes::LinkFilter filter,
                                 AlbumDataTypes::Sorting sorting, const QSet<QString>& usedIds,
                                 const QSet<QString>& favoriteIds, bool reload, QString* pageToken,
                                 QList<LinkInformation>* out = nullptr);
    // Appends the cached links of one album that pass the filter, sorted.
    void appendLinks(const AlbumKey& key, AlbumDataTypes::LinkFilter filter, AlbumDataTypes::Sorting sorting,
                     const QSet<QString>& usedIds, const QSet<QString>& favoriteIds, bool reload,
                     QList<LinkInformation>* out) const;

    // Background forms: the payload comes back filled to the receiver's slot. Called on the GUI
    // thread; nothing is delivered once the document has gone.
    static void refreshAlbumAsync(Document* document, const AlbumRefreshPayload& payload);
    static void refreshAlbumGroupAsync(Document* document, const AlbumGroupTypeRefreshPayload& payload);
    static void refreshLinkInformationsAsync(Document* document, const LinkInformationsRefreshPayload& payload);

    // The photos of a folder, in name order, with their EXIF dates and displayed sizes.
    static QList<LinkInformation> readFolder(const QString& path);
    // Whether a link passes a filter; for Flickr albums the used set holds photo ids.
    static bool passesFilter(const LinkInformation& link, AlbumDataTypes::LinkFilter filter, bool byServiceId,
                             const QSet<QString>& usedIds, const QSet<QString>& favoriteIds);

private:
    LinkCache();
    ~LinkCache();

    AlbumLinksList& listFor(AlbumDataTypes::Type type);
    const AlbumLinksList& listFor(AlbumDataTypes::Type type) const;
    // The group's own mutex, or null for groups that have none.
    QRecursiveMutex* groupMutex(int group);
    // Reads a library album's links when missing (or again with reload), outside the cache lock.
    void loadLibraryLinks(const AlbumKey& key, bool reload);
    void updateLibrarySizes(const AlbumKey& key);
    // One page of a paged service's album: 0, or the RefreshResult of the service's failure.
    static int fetchServicePage(const AlbumKey& key, const QString& pageToken, QString* nextPageToken,
                                QList<LinkInformation>* links);
    // Drops the cached previews of the links in the active document, on the GUI thread.
    static void dropCachedPreviews(const QList<LinkInformation>& links);

    mutable QRecursiveMutex mCacheMutex;
    QHash<AlbumKey, QRecursiveMutex*> mAlbumMutexes;
    QRecursiveMutex mLibraryGroupMutex;
    QRecursiveMutex mApertureGroupMutex;
    AlbumLinksList mGeneralList;
    AlbumLinksList mIPhotoEventList;
    AlbumLinksList mIPhotoAlbumList;
    AlbumLinksList mApertureList;
    AlbumLinksList mPhotosList;
    AlbumLinksList mPhotosUserList;
};
