/*
 * Fills the cache from folders and online services and turns cached links into filtered, sorted
 * results. refreshLinkInformations drives the path: ensureAlbums brings the albums in,
 * loadLibraryLinks adds missing library links, and appendLinks selects and sorts. refreshAlbum
 * holds the album's mutex for its whole run, so two threads do not load one album at the same
 * time, while folders and services are read with the cache mutex free. Outdated previews are
 * dropped by a call queued to the GUI thread.
 */
#include "sources/LinkCache.h"

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "images/ImageManager.h"
#include "images/QExifImageHeader.h"
#include "model/persistence/Document.h"
#include "sources/Facebook.h"
#include "sources/Flickr.h"
#include "sources/GooglePhotosPickerManager.h"
#include "sources/Instagram.h"
#include "sources/LinkInformationSorting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QMutexLocker>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// An EXIF number that may be stored as a short or a long; -1 when absent.
template <typename Tag>
int exifNumber(const QExifImageHeader& header, Tag tag)
{
    // A tag stored as any other type also gives -1, so callers have a single value to test for.
    if (!header.contains(tag))
        return -1;
    const QExifValue value = header.value(tag);
    if (value.type() == QExifValue::Short)
        return int(value.toShort());
    if (value.type() == QExifValue::Long)
        return int(value.toLong());
    return -1;
}

// Whether the file carries an EXIF segment near its start, so that a failed read means damage
// rather than a photo that simply has none.
bool announcesExif(QFile* file)
{
    // Peeking leaves the position at the start, where loadFromJpeg has to begin. The length 6 is
    // explicit because the text contains zero bytes; without it the search would stop at "Exif".
    const QByteArray head = file->peek(4096);
    return head.startsWith("\xFF\xD8") && head.contains(QByteArray("Exif\0\0", 6));
}

// An EXIF date replaces the file's date only when it is valid. The first tag present decides: if
// DateTimeOriginal exists but cannot be parsed, the file's date stays and DateTime is not tried.
QDateTime creationDateOf(const QFileInfo& info, const QExifImageHeader& header)
{
    QDateTime date = info.birthTime();
    // File systems without a birth time: the last change is the closest there is.
    if (!date.isValid())
        date = info.lastModified();
    QExifValue value;
    if (header.contains(QExifImageHeader::DateTimeOriginal))
        value = header.value(QExifImageHeader::DateTimeOriginal);
    else if (header.contains(QExifImageHeader::DateTimeDigitized))
        value = header.value(QExifImageHeader::DateTimeDigitized);
    else if (header.contains(QExifImageHeader::DateTime))
        value = header.value(QExifImageHeader::DateTime);
    if (!value.isNull()) {
        const QDateTime exifDate = value.toDateTime();
        if (exifDate.isValid())
            date = exifDate;
    }
    return date;
}

QSize displayedSizeOf(const QString& path, const QExifImageHeader& header)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid()) {
        // The reader's size is that of the stored pixels. The 90 degree flag is a bit that the 270
        // degree and the mirrored quarter turns contain too, so this one test covers them: 4000 x
        // 3000 with a quarter turn becomes 3000 x 4000.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            return size.transposed();
        return size;
    }
    // Used when the reader cannot tell the size. Width and height each fall back to their second
    // tag on their own; if one is still missing, both become -1 and passesFilter treats the size
    // as unknown.
    int width = exifNumber(header, QExifImageHeader::ImageWidth);
    if (width == -1)
        width = exifNumber(header, QExifImageHeader::PixelXDimension);
    int height = exifNumber(header, QExifImageHeader::ImageLength);
    if (height == -1)
        height = exifNumber(header, QExifImageHeader::PixelYDimension);
    if (width == -1 || height == -1)
        return QSize(-1, -1);
    return QSize(width, height);
}

// A relative tolerance of one part in 10^12, which absorbs rounding but not a pixel: 4000 x 3999
// gives about 1.00025 and is not square.
bool fuzzyIsOne(double ratio)
{
    return std::abs(ratio - 1.0) * 1000000000000.0 <= std::min(std::abs(ratio), 1.0);
}

} // namespace

QList<LinkInformation> LinkCache::readFolder(const QString& path)
{
    QList<LinkInformation> links;
    const QFileInfoList files = imageFilesFromPath(path);
    for (const QFileInfo& info : files) {
        const QString absolute = info.absoluteFilePath();
        LinkInformation link;
        // Made anew for each file, so a photo without EXIF cannot inherit values from the one
        // before it.
        QExifImageHeader header;
        QFile file(absolute);
        if (file.open(QIODevice::ReadOnly)) {
            const bool expected = announcesExif(&file);
            // A failed load is reported only if the file announced EXIF data, and what was read up
            // to then is discarded. The photo is listed in either case, as is a file that could
            // not be opened, with the file's own dates.
            if (!header.loadFromJpeg(&file) && expected) {
                header.clear();
                qInfo().noquote() << "Could not load exif infromations from " + absolute;
            }
            file.close();
        }
        link.highRes = QUrl::fromLocalFile(absolute);
        link.thumb = link.highRes;
        link.creationDate = creationDateOf(info, header);
        link.size = displayedSizeOf(absolute, header);
        QString name = info.fileName();
        const QString suffix = info.suffix();
        // With an empty suffix the text to remove would be a bare dot, and a name such as "a.b."
        // would lose all its dots.
        if (!suffix.isEmpty())
            name.remove(QLatin1Char('.') + suffix, Qt::CaseSensitive);
        link.name = name;
        link.fileSize = info.size();
        link.modificationDate = info.lastModified();
        link.albumId = path;
        links.append(link);
    }
    return links;
}

// An empty pageToken asks for the first page. Only a missing login and a network problem count as
// failures, and each service has its own result: Instagram's NetworkProblem (2) becomes
// InstagramFailed (4). Other error codes give 0, and the caller stores the links it received.
int LinkCache::fetchServicePage(const AlbumKey& key, const QString& pageToken, QString* nextPageToken,
                                QList<LinkInformation>* links)
{
    switch (key.type) {
    case AlbumDataTypes::Facebook: {
        const int error = Facebook::links(key.key, nextPageToken, links, pageToken);
        return (error == Facebook::NotLoggedIn || error == Facebook::NetworkProblem) ? FacebookFailed : 0;
    }
    case AlbumDataTypes::Instagram: {
        const int error = Instagram::instance()->links(key.key, nextPageToken, links, pageToken);
        return (error == Instagram::NotLoggedIn || error == Instagram::NetworkProblem) ? InstagramFailed : 0;
    }
    case AlbumDataTypes::Flickr: {
        const int error = Flickr::instance()->links(key.key, nextPageToken, links, pageToken);
        return (error == Flickr::NotLoggedIn || error == Flickr::NetworkProblem) ? FlickrFailed : 0;
    }
    case AlbumDataTypes::GooglePhotos: {
        const int error = GooglePhotosPickerManager::instance()->links(key.key, nextPageToken, links, pageToken);
        return (error == 1 || error == 2) ? GoogleFailed : 0;
    }
    default:
        return 0;
    }
}

int LinkCache::refreshAlbum(const AlbumKey& key, bool reload, const QString& pageToken, AlbumKey* out)
{
    // Held until return. The removal and library methods called below lock the same mutex again,
    // which works because it is recursive.
    QMutexLocker albumLocker(mutex(key, true));
    if (reload) {
        removeAlbumFromCache(key);
    } else {
        if (key.type == AlbumDataTypes::ApplePhotosOld && key.lastKnownSize == -1)
            loadLibraryLinks(key, false);
        bool found = false;
        {
            QMutexLocker locker(&mCacheMutex);
            found = listFor(key.type).getAlbum(key, out);
        }
        if (found) {
            // A cached album goes to the network only for a further page. If that fails, nothing
            // is appended: the pages loaded so far stay, and the same token can be sent again.
            if (!pageToken.isEmpty() && key.isLazyLoadSource()) {
                QString next;
                QList<LinkInformation> links;
                const int failure = fetchServicePage(key, pageToken, &next, &links);
                if (failure)
                    return failure;
                QMutexLocker locker(&mCacheMutex);
                mGeneralList.appendLinks(key, links, next);
            }
            return Cached;
        }
    }

    switch (key.type) {
    case AlbumDataTypes::IPhotoEvent:
    case AlbumDataTypes::IPhotoAlbum:
        // Must be true: at this point the album is not in the cache, but other albums of its group
        // may be, and with false refreshAlbumGroup would return those without reading the library.
        refreshAlbumGroup(AlbumDataTypes::GroupIPhoto, true);
        break;
    case AlbumDataTypes::Aperture:
        refreshAlbumGroup(AlbumDataTypes::GroupAperture, true);
        break;
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos:
        refreshAlbumGroup(AlbumDataTypes::GroupPhotos, true);
        // False is enough for a reload, since removeAlbumFromCache has then emptied the user list
        // as well.
        refreshAlbumGroup(AlbumDataTypes::GroupPhotosUser, false);
        break;
    case AlbumDataTypes::Facebook:
    case AlbumDataTypes::Instagram:
    case AlbumDataTypes::Flickr:
    case AlbumDataTypes::GooglePhotos: {
        QString next;
        QList<LinkInformation> links;
        // The album is not cached, so loading starts at the first page even if a pageToken was
        // passed; storing a later page alone would leave a gap before it.
        const int failure = fetchServicePage(key, QString(), &next, &links);
        if (failure)
            return failure;
        QMutexLocker locker(&mCacheMutex);
        mGeneralList.apendAlbumAndLinks(key, links, next);
        break;
    }
    case AlbumDataTypes::Local:
    case AlbumDataTypes::Dropbox: {
        const QList<LinkInformation> links = readFolder(key.key);
        QMutexLocker locker(&mCacheMutex);
        mGeneralList.apendAlbumAndLinks(key, links, QString());
        break;
    }
    default:
        break;
    }

    if (key.isApplePhotos() && key.lastKnownSize == -1)
        loadLibraryLinks(key, reload);
    QMutexLocker locker(&mCacheMutex);
    // The lookup decides, not the read: an album its library no longer contains gives
    // NotAvailable.
    return listFor(key.type).getAlbum(key, out) ? Cached : NotAvailable;
}

// Shape is judged by width / height: 3000 x 4000 gives 0.75, portrait, and 4000 x 3000 gives 1.33,
// landscape. A link without a known size passes none of the three shape filters, and hasArea also
// prevents a division by zero. Favorites are matched by uniqueId even when byServiceId is set.
bool LinkCache::passesFilter(const LinkInformation& link, AlbumDataTypes::LinkFilter filter, bool byServiceId,
                             const QSet<QString>& usedIds, const QSet<QString>& favoriteIds)
{
    const int width = link.size.width();
    const int height = link.size.height();
    const bool hasArea = width > 0 && height > 0;
    const double ratio = hasArea ? double(width) / double(height) : 0.0;
    switch (filter) {
    case AlbumDataTypes::FilterAll:
        return true;
    case AlbumDataTypes::FilterUsed:
        return usedIds.contains(byServiceId ? link.id : link.uniqueId());
    case AlbumDataTypes::FilterUnused:
        return !usedIds.contains(byServiceId ? link.id : link.uniqueId());
    case AlbumDataTypes::FilterSquare:
        return hasArea && fuzzyIsOne(ratio);
    case AlbumDataTypes::FilterPortrait:
        return hasArea && ratio < 1.0 && !fuzzyIsOne(ratio);
    case AlbumDataTypes::FilterLandscape:
        return hasArea && ratio > 1.0 && !fuzzyIsOne(ratio);
    case AlbumDataTypes::FilterFavorites:
        return favoriteIds.contains(link.uniqueId());
    default:
        return false;
    }
}

void LinkCache::appendLinks(const AlbumKey& key, AlbumDataTypes::LinkFilter filter, AlbumDataTypes::Sorting sorting,
                            const QSet<QString>& usedIds, const QSet<QString>& favoriteIds, bool reload,
                            QList<LinkInformation>* out) const
{
    QList<const AlbumLinksList*> lists;
    // Favorites may come from any source, so all six lists are asked.
    if (key.type == AlbumDataTypes::Favorites)
        lists = {&mGeneralList, &mIPhotoEventList, &mIPhotoAlbumList, &mApertureList, &mPhotosList, &mPhotosUserList};
    else
        lists = {&listFor(key.type)};

    const bool byServiceId = key.type == AlbumDataTypes::Flickr;
    QList<LinkInformation> result;
    for (const AlbumLinksList* list : std::as_const(lists)) {
        // With no used ids every link is unused, so both cases can skip the test of each link.
        if (filter == AlbumDataTypes::FilterAll || (filter == AlbumDataTypes::FilterUnused && usedIds.isEmpty())) {
            QMutexLocker locker(&mCacheMutex);
            list->getLinks(key, &result);
            continue;
        }
        QList<LinkInformation> links;
        {
            // Only the copy needs the lock; filtering works on the copies, so other threads can
            // use the cache meanwhile.
            QMutexLocker locker(&mCacheMutex);
            list->getLinks(key, &links);
        }
        for (const LinkInformation& link : std::as_const(links)) {
            if (passesFilter(link, filter, byServiceId, usedIds, favoriteIds))
                result.append(link);
        }
    }
    // Sorted as a whole; stable, so that links that compare equal keep the source's order.
    if (sorting != AlbumDataTypes::PhotosOrder && !key.isLazyLoadSource())
        LinkInformationSorting::sortLinks(&result, sorting);

    if (reload)
        dropCachedPreviews(result);
    // Appended, so with several albums the results follow one another in key order, each sorted
    // within itself and not across albums.
    if (out)
        out->append(result);
}

void LinkCache::dropCachedPreviews(const QList<LinkInformation>& links)
{
    QList<QUrl> thumbs;
    for (const LinkInformation& link : links) {
        if (!link.thumb.isEmpty())
            thumbs.append(link.thumb);
    }
    // Without an application object there is no event loop to run the queued call.
    QCoreApplication* application = QCoreApplication::instance();
    if (thumbs.isEmpty() || !application)
        return;
    // The document belongs to the GUI thread; the worker only hands over the addresses.
    QMetaObject::invokeMethod(
        application,
        [thumbs]() {
            // Runs later, when the document that was active may have gone, so everything is looked
            // up here and not in the worker. The addresses were captured by value because the
            // worker's list no longer exists by then.
            if (!DocumentManager::isInitialized())
                return;
            Document* document = DocumentManager::instance()->activeDocument();
            ImageManager* images = document ? document->imageManager() : nullptr;
            if (!images)
                return;
            for (const QUrl& thumb : thumbs) {
                const Link cached = images->cachedLink(thumb);
                if (!cached.isEmpty() && cached.size.width() > 0 && cached.size.height() > 0)
                    ImageManager::_cache.removeImageAsLinkPixmap(cached);
            }
        },
        Qt::QueuedConnection);
}

bool LinkCache::refreshLinkInformations(const QList<AlbumKey>& keys, AlbumDataTypes::LinkFilter filter,
                                        AlbumDataTypes::Sorting sorting, const QSet<QString>& usedIds,
                                        const QSet<QString>& favoriteIds, bool reload, QString* pageToken,
                                        QList<LinkInformation>* out)
{
    // Copied first, because the loop below overwrites *pageToken with the token of the following
    // page.
    const QString requestedPage = pageToken ? *pageToken : QString();
    ensureAlbums(keys, reload, requestedPage);
    for (const AlbumKey& key : keys) {
        if (key.isApplePhotos())
            loadLibraryLinks(key, reload);
        appendLinks(key, filter, sorting, usedIds, favoriteIds, reload, out);
        if (pageToken) {
            QMutexLocker locker(&mCacheMutex);
            listFor(key.type).getNextPageToken(key, pageToken);
        }
        // Measured after appendLinks has copied the links to out, so the new sizes reach later
        // calls and not this result.
        if (key.type == AlbumDataTypes::IPhotoEvent || key.type == AlbumDataTypes::IPhotoAlbum
            || key.type == AlbumDataTypes::Aperture)
            updateLibrarySizes(key);
    }
    return true;
}
