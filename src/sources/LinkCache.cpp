/*
 * Keeps the albums and links of the sources in separate lists and reads the photo libraries into
 * them. Work on a library takes its group mutex, looks in the cache, reads through PhotosManager
 * with the cache mutex free, and takes that mutex again briefly to store the result.
 * refreshAlbumGroup, loadLibraryLinks and updateLibrarySizes share this pattern. The mutexes must
 * be recursive, because these methods call one another with locks already held.
 */
#include "sources/LinkCache.h"

#include "platform/PhotosManager.h"

#include <QMutexLocker>

LinkCache::LinkCache()
{
    AlbumDataTypes::registerMetaTypes();
}

LinkCache::~LinkCache()
{
    // Frees the per-album mutexes only; the two group mutexes are members and are not in the hash.
    qDeleteAll(mAlbumMutexes);
}

LinkCache* LinkCache::instance()
{
    // The language runs this initialisation once even when threads race for it. Only a pointer is
    // static, so program exit does not destroy the cache under a worker that still uses it.
    static LinkCache* cache = new LinkCache;
    return cache;
}

// Library albums get the mutex of their whole group, because a refresh replaces complete lists and
// not single albums. For other keys the result is null when none exists and create is false. A
// mutex stays in the hash after its album is removed, so a returned pointer remains valid once the
// cache mutex is released.
QRecursiveMutex* LinkCache::mutex(const AlbumKey& key, bool create)
{
    switch (key.type) {
    case AlbumDataTypes::IPhotoEvent:
    case AlbumDataTypes::IPhotoAlbum:
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos:
        return &mLibraryGroupMutex;
    case AlbumDataTypes::Aperture:
        return &mApertureGroupMutex;
    default:
        break;
    }
    QMutexLocker locker(&mCacheMutex);
    QRecursiveMutex* found = mAlbumMutexes.value(key);
    if (!found && create) {
        found = new QRecursiveMutex;
        mAlbumMutexes.insert(key, found);
    }
    return found;
}

// Has to agree with mutex(): an iPhoto album key and GroupIPhoto must lead to the same object, or
// album work and group work would no longer exclude each other.
QRecursiveMutex* LinkCache::groupMutex(int group)
{
    switch (group) {
    case AlbumDataTypes::GroupIPhoto:
    case AlbumDataTypes::GroupPhotos:
    case AlbumDataTypes::GroupPhotosUser:
    case 9:
    case 10:
        return &mLibraryGroupMutex;
    case AlbumDataTypes::GroupAperture:
        return &mApertureGroupMutex;
    default:
        return nullptr;
    }
}

AlbumLinksList& LinkCache::listFor(AlbumDataTypes::Type type)
{
    return const_cast<AlbumLinksList&>(std::as_const(*this).listFor(type));
}

// Services, local folders and any type not named here share the general list. No type leads to
// mPhotosUserList; it is reached by group, or through Favorites in appendLinks.
const AlbumLinksList& LinkCache::listFor(AlbumDataTypes::Type type) const
{
    switch (type) {
    case AlbumDataTypes::IPhotoEvent:
        return mIPhotoEventList;
    case AlbumDataTypes::IPhotoAlbum:
        return mIPhotoAlbumList;
    case AlbumDataTypes::Aperture:
        return mApertureList;
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos:
        return mPhotosList;
    default:
        return mGeneralList;
    }
}

// An empty list counts as not cached: the result is false, out keeps its old content, and
// refreshAlbumGroup will read the library again at its next call.
bool LinkCache::cachedAlbumGroups(AlbumDataTypes::GroupType group, QList<AlbumKey>* out)
{
    QMutexLocker locker(&mCacheMutex);
    QList<AlbumKey> keys;
    switch (int(group)) {
    case AlbumDataTypes::GroupFacebook:
        keys = mGeneralList.getAlbums(AlbumDataTypes::Facebook);
        break;
    case AlbumDataTypes::GroupIPhoto:
        keys = mIPhotoEventList.getAlbums() + mIPhotoAlbumList.getAlbums();
        break;
    case AlbumDataTypes::GroupAperture:
        keys = mApertureList.getAlbums();
        break;
    case AlbumDataTypes::GroupInstagram:
        keys = mGeneralList.getAlbums(AlbumDataTypes::Instagram);
        break;
    case AlbumDataTypes::GroupDropbox:
        keys = mGeneralList.getAlbums(AlbumDataTypes::Dropbox);
        break;
    case AlbumDataTypes::GroupFlickr:
        keys = mGeneralList.getAlbums(AlbumDataTypes::Flickr);
        break;
    case AlbumDataTypes::GroupPhotos:
        keys = mPhotosList.getAlbums();
        break;
    case AlbumDataTypes::GroupPhotosUser:
        keys = mPhotosUserList.getAlbums();
        break;
    case AlbumDataTypes::GroupGoogle:
        keys = mGeneralList.getAlbums(AlbumDataTypes::GooglePhotos);
        break;
    default:
        break;
    }
    if (keys.isEmpty())
        return false;
    if (out)
        *out = keys;
    return true;
}

void LinkCache::removeAlbumFromCache(const AlbumKey& key)
{
    // For a library key this is already the group's mutex. removeAlbumGroupFromCache below
    // therefore re-enters a mutex this thread holds, instead of first acquiring it after the cache
    // mutex, which would reverse the lock order.
    QMutexLocker albumLocker(mutex(key, true));
    QMutexLocker locker(&mCacheMutex);
    switch (key.type) {
    case AlbumDataTypes::IPhotoEvent:
    case AlbumDataTypes::IPhotoAlbum:
        removeAlbumGroupFromCache(AlbumDataTypes::GroupIPhoto);
        break;
    case AlbumDataTypes::Aperture:
        removeAlbumGroupFromCache(AlbumDataTypes::GroupAperture);
        break;
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos:
        removeAlbumGroupFromCache(AlbumDataTypes::GroupPhotos);
        removeAlbumGroupFromCache(AlbumDataTypes::GroupPhotosUser);
        break;
    default:
        mGeneralList.removeAlbum(key);
        break;
    }
}

void LinkCache::removeAlbumGroupFromCache(AlbumDataTypes::GroupType group)
{
    // The group mutex before the cache mutex, also for a caller that holds neither; recursive,
    // so callers that already hold it are unaffected.
    QRecursiveMutex* ownMutex = nullptr;
    if (group == AlbumDataTypes::GroupIPhoto || group == AlbumDataTypes::GroupAperture
        || group == AlbumDataTypes::GroupPhotos || group == AlbumDataTypes::GroupPhotosUser)
        ownMutex = groupMutex(group);
    QMutexLocker groupLocker(ownMutex);
    QMutexLocker locker(&mCacheMutex);
    switch (int(group)) {
    case AlbumDataTypes::GroupFacebook:
        mGeneralList.removeAlbumForType(AlbumDataTypes::Facebook);
        break;
    case AlbumDataTypes::GroupInstagram:
        mGeneralList.removeAlbumForType(AlbumDataTypes::Instagram);
        break;
    case AlbumDataTypes::GroupDropbox:
        mGeneralList.removeAlbumForType(AlbumDataTypes::Dropbox);
        break;
    case AlbumDataTypes::GroupFlickr:
        mGeneralList.removeAlbumForType(AlbumDataTypes::Flickr);
        break;
    case AlbumDataTypes::GroupGoogle:
        mGeneralList.removeAlbumForType(AlbumDataTypes::GooglePhotos);
        break;
    case AlbumDataTypes::GroupIPhoto:
        mIPhotoAlbumList.clear();
        mIPhotoEventList.clear();
        break;
    case AlbumDataTypes::GroupAperture:
        mApertureList.clear();
        break;
    case AlbumDataTypes::GroupPhotos:
        mPhotosList.clear();
        break;
    case AlbumDataTypes::GroupPhotosUser:
        mPhotosUserList.clear();
        break;
    default:
        break;
    }
}

bool LinkCache::refreshAlbumGroup(AlbumDataTypes::GroupType group, bool reload, QList<AlbumKey>* out)
{
    // Held across the check, the read and the store: a second thread asking for the same library
    // waits here and then finds it cached. For groups without a mutex the pointer is null and the
    // locker does nothing.
    QMutexLocker groupLocker(groupMutex(group));
    if (reload)
        removeAlbumGroupFromCache(group);
    else if (cachedAlbumGroups(group, out))
        return true;

    PhotosManager* photos = PhotosManager::instance();
    switch (int(group)) {
    case AlbumDataTypes::GroupIPhoto: {
        AlbumLinksList rolls;
        AlbumLinksList albums;
        // Read into local lists first, as this can be slow. Both results are then assigned under
        // one lock, so no reader sees new events beside old albums.
        photos->getIPhotoAlbumsAndLinks(&rolls, &albums);
        QMutexLocker locker(&mCacheMutex);
        mIPhotoEventList = rolls;
        mIPhotoAlbumList = albums;
        break;
    }
    case AlbumDataTypes::GroupAperture: {
        AlbumLinksList albums;
        photos->getApertureAlbumsAndLinks(&albums);
        QMutexLocker locker(&mCacheMutex);
        mApertureList = albums;
        break;
    }
    case AlbumDataTypes::GroupPhotos: {
        AlbumLinksList albums;
        if (photos->newPhotosApiAvailable()) {
            photos->getPhotosUserAlbumsAndLinks(&albums, false);
            QMutexLocker locker(&mCacheMutex);
            mPhotosList.appendEntries(albums);
        } else {
            photos->getPhotosAlbumsAndLinks(&albums, reload);
            QMutexLocker locker(&mCacheMutex);
            mPhotosList = albums;
        }
        break;
    }
    case AlbumDataTypes::GroupPhotosUser: {
        AlbumLinksList albums;
        photos->getPhotosUserAlbumsAndLinks(&albums, reload);
        QMutexLocker locker(&mCacheMutex);
        mPhotosUserList = albums;
        break;
    }
    default:
        break;
    }
    // Looks in the cache once more to fill out; the result is false when the read brought no
    // albums.
    return cachedAlbumGroups(group, out);
}

// The flags limit each library to one pass. For the keys iPhoto event, iPhoto album, Facebook
// album, the first reads the iPhoto group, the second is skipped because that read covered both
// lists, and the third goes through refreshAlbum.
void LinkCache::ensureAlbums(const QList<AlbumKey>& keys, bool reload, const QString& pageToken)
{
    bool iPhotoDone = false;
    bool apertureDone = false;
    bool photosDone = false;
    for (const AlbumKey& key : keys) {
        switch (key.type) {
        case AlbumDataTypes::IPhotoEvent:
        case AlbumDataTypes::IPhotoAlbum:
            if (!iPhotoDone)
                refreshAlbumGroup(AlbumDataTypes::GroupIPhoto, reload);
            iPhotoDone = true;
            break;
        case AlbumDataTypes::Aperture:
            if (!apertureDone)
                refreshAlbumGroup(AlbumDataTypes::GroupAperture, reload);
            apertureDone = true;
            break;
        case AlbumDataTypes::ApplePhotosOld:
        case AlbumDataTypes::ApplePhotos:
            if (!photosDone) {
                refreshAlbumGroup(AlbumDataTypes::GroupPhotos, reload);
                refreshAlbumGroup(AlbumDataTypes::GroupPhotosUser, false);
            }
            photosDone = true;
            break;
        default:
            refreshAlbum(key, reload, pageToken);
            break;
        }
    }
}

void LinkCache::loadLibraryLinks(const AlbumKey& key, bool reload)
{
    // Stays locked between the needsLinks check and the store, although the cache mutex is
    // released for the read. Without it two threads could both find the links missing and read
    // them twice.
    QMutexLocker groupLocker(&mLibraryGroupMutex);
    {
        QMutexLocker locker(&mCacheMutex);
        if (!mPhotosList.needsLinks(key, reload))
            return;
    }
    const QList<LinkInformation> links = PhotosManager::instance()->getAlbumLinks(key);
    QMutexLocker locker(&mCacheMutex);
    mPhotosList.storeLoadedLinks(key, links, reload);
}

void LinkCache::updateLibrarySizes(const AlbumKey& key)
{
    // Keeps the group's lists from being replaced while the copied links are measured without the
    // cache mutex, so the sizes go back into the list they were taken from.
    QMutexLocker groupLocker(mutex(key, true));
    QList<LinkInformation> links;
    {
        QMutexLocker locker(&mCacheMutex);
        listFor(key.type).getLinks(key, &links);
    }
    const QHash<QUrl, QSize> sizes = AlbumLinksList::measureUnknownSizes(links);
    QMutexLocker locker(&mCacheMutex);
    listFor(key.type).storeSizes(key, sizes);
}
