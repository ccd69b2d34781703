// The project's photos: which ones it shows, the announcement of changed ids, the auto-fill
// list, favourites, albums, and the images stored in its container.
#include "model/project/Project.h"

#include "images/ImageManager.h"
#include "model/persistence/DbFile.h"
#include "model/page/ImageItem.h"
#include "model/themepacks/ThemePack.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/LinkCache.h"

#include <QDebug>
#include <QMetaObject>
#include <QXmlStreamReader>

#include <iterator>

namespace {

// Stands for no image: listeners that receive it refresh every mark.
const char* const kRefreshMarker = "test";

// The text of the high-resolution address serves as a photo's key while the photo is known only as
// a link; in the usage index it takes the place that an item's unique image id has otherwise.
QString linkText(const LinkInformation& link)
{
    return link.highRes.toString();
}

QSet<QString> linkTexts(const QList<LinkInformation>& links)
{
    QSet<QString> texts;
    for (const LinkInformation& link : links)
        texts.insert(linkText(link));
    return texts;
}

// The two analytics event names of one album type. The first is sent when an album is added, the
// second only when its size is known to be above zero.
struct AlbumActions {
    const char* added;
    const char* size;
};

// Adds every image id a stored document names to ids; false when the document does not read
// whole, so that what it shows is not known.
bool collectImageIds(const QByteArray& document, QSet<QString>* ids)
{
    // The three attributes are looked for on every element, whatever its name, and their values
    // land in one set. The caller therefore can't tell which kind of id a value was.
    static const QString kNames[] = {QStringLiteral("imageHash"), QStringLiteral("originalImageHash"),
                                     QStringLiteral("externalImageHash")};
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QString& name : kNames) {
            const QString id = attributes.value(name).toString();
            if (!id.isEmpty())
                ids->insert(id);
        }
    }
    // The loop also ends at the first XML error, because atEnd() turns true then. Ids found before
    // a break stay in the set, so only this result tells a whole read from a partial one.
    return !reader.hasError();
}

// Indexed by the album's source type; a null action sends no event.
const AlbumActions kAlbumActions[] = {
    {"AddFacebookAlbum", "FacebookAlbumSize"},
    {"AddLocalAlbum", "LocalAlbumSize"},
    {nullptr, "IPhotoRollAlbumSize"},
    {nullptr, "IPhotoAlbumAlbumSize"},
    {nullptr, "ApertureAlbumAlbumSize"},
    {"AddInstagramAlbum", "InstagramAlbumSize"},
    {"AddDropboxAlbum", "DropboxAlbumSize"},
    {"AddFlickrAlbum", "FlickrAlbumSize"},
    {"AddApplePhotosAlbumOld", "PhotosAlbumOldAlbumSize"},
    {"AddApplePhotosAlbum", "PhotosAlbumAlbumSize"},
    {"AddGooglePhotosAlbum", "GooglePhotosAlbumSize"},
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Image usage index

void Project::ensureRatings() const
{
    // An empty index means "not built yet", so there is no separate flag. A project that shows no
    // image walks its items again on each query.
    if (!mImageUsage.isEmpty())
        return;
    // While the project is being auto-filled, the chosen links count as used, before any item
    // shows them. The keys are then link texts and the item lists stay empty.
    if (mCreatedForAutoFill) {
        for (const LinkInformation& link : mAutoFillList)
            ++mImageUsage[linkText(link)].count;
        return;
    }
    // Two items with the same id give a count of 2 and both appear in the list; items without an
    // image are left out, so the empty id never becomes a key.
    for (ImageItem* item : itemsOfType<ImageItem>()) {
        const QString id = item->imageUniqueId();
        if (id.isEmpty())
            continue;
        ImageUsage& usage = mImageUsage[id];
        ++usage.count;
        usage.items.append(item);
    }
}

int Project::imageUniqueIdUsedCount(const QString& uniqueId) const
{
    // Lookups go through value(), which adds nothing for an unknown id. Using operator[] here
    // would insert an entry, and usedImageUniqueIds() would then report that id as used.
    ensureRatings();
    return mImageUsage.value(uniqueId).count;
}

QList<ImageItem*> Project::imageUniqueIdUsedImageItems(const QString& uniqueId) const
{
    ensureRatings();
    QList<ImageItem*> items;
    // An item deleted before the next announcement is left out.
    for (const QPointer<ImageItem>& item : mImageUsage.value(uniqueId).items) {
        if (item)
            items.append(item.data());
    }
    return items;
}

QSet<QString> Project::usedImageUniqueIds() const
{
    ensureRatings();
    QSet<QString> ids;
    for (auto it = mImageUsage.cbegin(); it != mImageUsage.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

void Project::clearImageIdCache()
{
    // Nothing is rebuilt here; the next query does that through ensureRatings().
    mImageUsage.clear();
}

// ---------------------------------------------------------------------------------------------
// Announcing changed ids

void Project::emitUniqueImageIdsChanged(QSet<QString> uniqueImageIds)
{
    // Callers may pass the id of a box without an image; the empty id is dropped, and a set with
    // nothing else in it announces nothing.
    uniqueImageIds.remove(QString());
    if (uniqueImageIds.isEmpty())
        return;
    // The ids are merged before the pending check, so calls made while an announcement is queued
    // join it. Calls with {a}, {b} and {a} in one pass of the event loop end in one signal with
    // {a, b}.
    mPendingChangedImageIds.unite(uniqueImageIds);
    if (mImageIdsChangePending)
        return;
    mImageIdsChangePending = true;
    QMetaObject::invokeMethod(this, "onUniqueImageIdsChangedPrivate", Qt::QueuedConnection);
}

void Project::onUniqueImageIdsChangedPrivate()
{
    // Reset before the signal goes out, so that a listener that reports further changes queues a
    // new announcement.
    mImageIdsChangePending = false;
    if (mPendingChangedImageIds.isEmpty())
        return;
    // The index must be dropped before the signal: listeners that ask for counts would otherwise
    // get the old ones.
    clearImageIdCache();
    // The pending set is copied and emptied before the signal, so ids added by a listener wait for
    // the next announcement and are not wiped with this one.
    const QSet<QString> ids = mPendingChangedImageIds;
    mPendingChangedImageIds.clear();
    Q_EMIT uniqueImageIdsChanged(ids);
}

void Project::refreshUsedImages()
{
    // The marker takes the normal queue, so the usage index is rebuilt after a refresh too.
    emitUniqueImageIdsChanged({QString::fromLatin1(kRefreshMarker)});
}

void Project::setAutoFillList(const QList<LinkInformation>& links)
{
    const QSet<QString> before = linkTexts(mAutoFillList);
    const QSet<QString> after = linkTexts(links);
    // Only links that came or went are announced: from {a, b} to {b, c} gives {a, c}. A new order
    // alone changes neither set and announces nothing, though the list is still stored.
    const QSet<QString> changed = (before - after) | (after - before);
    mAutoFillList = links;
    if (!changed.isEmpty())
        emitUniqueImageIdsChanged(changed);
}

void Project::updateImageIsFavorite(const QString& uniqueId)
{
    QStringList favorites = mFavoriteImageIds;
    if (favorites.contains(uniqueId)) {
        favorites.removeAll(uniqueId);
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                      QStringLiteral("RemoveImageFromFavorites"), QString(), -1);
    } else {
        favorites.append(uniqueId);
        GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Project,
                                                      QStringLiteral("AddImageToFavorites"), QString(), -1);
    }
    setFavoriteImageIds(favorites);
    setIsDirty(true);
    QSet<QString> changed(favorites.cbegin(), favorites.cend());
    // An id just removed is no longer among the favourites, so it is added by hand; otherwise its
    // own mark would not be refreshed. The signal goes out at once, past the queue, and the usage
    // index stays, since a favourite changes no count.
    changed.insert(uniqueId);
    Q_EMIT uniqueImageIdsChanged(changed);
}

// ---------------------------------------------------------------------------------------------
// Albums

QList<AlbumKey> Project::albums() const
{
    // A project that belongs to a theme pack keeps no albums of its own: reading, adding and
    // removing all go to the pack.
    return mOwningThemePack ? mOwningThemePack->albums() : Document::albums();
}

void Project::addAlbum(const AlbumKey& key)
{
    qInfo().noquote() << "added album type: " + QString::number(int(key.type)) + " key:" + key.key;
    const int type = int(key.type);
    // The type indexes the table directly, so it is checked first. An album of a type outside the
    // table is still added, just without events.
    if (type >= 0 && type < int(std::size(kAlbumActions))) {
        GoogleAnalyticsManager* analytics = GoogleAnalyticsManager::instance();
        const AlbumActions& actions = kAlbumActions[type];
        if (actions.added)
            analytics->sendEvent(GoogleAnalyticsManager::Project, QString::fromLatin1(actions.added), QString(), -1);
        if (key.lastKnownSize > 0)
            analytics->sendEvent(GoogleAnalyticsManager::App, QString::fromLatin1(actions.size),
                                 QString::number(key.lastKnownSize), -1);
    }
    if (mOwningThemePack)
        mOwningThemePack->addAlbum(key);
    else
        Document::addAlbum(key);
}

void Project::removeAlbum(const AlbumKey& key)
{
    if (mOwningThemePack) {
        mOwningThemePack->removeAlbum(key);
        return;
    }
    LinkCache::instance()->removeAlbumFromCache(key);
    Document::removeAlbum(key);
}

// ---------------------------------------------------------------------------------------------
// Stored images

void Project::removeUnusedImages()
{
    DbFile* file = dbFile();
    // Content this program could not read may show any of the stored images; a pack's container
    // holds the images of all its template projects.
    if (!file || mKeepUnreadContent || mOwningThemePack)
        return;
    // The container is given image ids and external ids as separate lists, so they are collected
    // apart.
    QSet<QString> used;
    QSet<QString> usedExternal;
    // Every kind of image item counts: boxes, backgrounds, stickers.
    for (const ImageItem* item : itemsOfType<ImageItem>()) {
        if (!item->imageHash().isEmpty())
            used.insert(item->imageHash());
        if (!item->externalImageHash().isEmpty())
            usedExternal.insert(item->externalImageHash());
    }
    // A backup that may yet stand in for the document keeps what it shows; one that does not read
    // may show anything.
    QSet<QString> shownByBackups;
    for (const QByteArray& backup : file->backupDocuments()) {
        if (backup.isEmpty() || !collectImageIds(backup, &shownByBackups)) {
            qInfo() << "Project::removeUnusedImages() - a kept backup does not read; no image is removed";
            return;
        }
    }
    // An id from a backup may be of either kind, so it goes into both lists. That can keep an
    // image too many, but never drops one a backup names.
    used |= shownByBackups;
    usedExternal |= shownByBackups;
    if (!file->removeUnusedImages(used, usedExternal))
        qWarning() << "Project::removeUnusedImages() - the unused images could not be removed";
}

QList<ImageRaw> Project::imageRawDataList(const QList<ImageItem*>& items) const
{
    QList<ImageRaw> list;
    DbFile* file = dbFile();
    if (!file)
        return list;
    QSet<QString> taken;
    for (const ImageItem* item : items) {
        if (!item || !item->hasContent())
            continue;
        const QString hash = item->imageHash();
        if (taken.contains(hash))
            continue;
        // Marked before the bytes are read, so a picture missing from the container is tried and
        // logged once, however many items show it.
        taken.insert(hash);
        const QByteArray bytes = file->imageData(hash);
        if (bytes.isEmpty()) {
            qDebug() << "err => imageData could not be obtained from imageHash" << hash;
            continue;
        }
        list.append(ImageRaw{hash, item->imageUniqueId(), bytes});
    }
    return list;
}

// Returns, for each claimed hash, the id the picture was really stored under, or an empty id where
// storing failed. Without an image manager the result is empty, and storePastedImages() then
// leaves the boxes as they are.
QHash<QString, QString> Project::setImageRawDataList(const QList<ImageRaw>& list)
{
    QHash<QString, QString> stored;
    ImageManager* manager = imageManager();
    if (!manager || list.isEmpty())
        return stored;
    QList<QByteArray> data;
    data.reserve(list.size());
    for (const ImageRaw& raw : list)
        data.append(raw.data);
    const QStringList ids = manager->registerImageDataList(data, DbFile::ImageTypeImage);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& claimed = list.at(i).imageHash;
        // Results match the input by position; value() yields an empty id, counted as a failure,
        // should the list be shorter.
        const QString id = ids.value(i);
        // A claim seen twice keeps the record that was stored.
        if (!stored.value(claimed).isEmpty())
            continue;
        // An earlier failure may be overwritten: two records claiming h, the first failing and the
        // second stored as x, end as h → x.
        stored.insert(claimed, id);
        if (id.isEmpty())
            qWarning() << "Project::setImageRawDataList() - a pasted picture could not be stored" << claimed;
        else if (id != claimed)
            qInfo() << "Project::setImageRawDataList() - a pasted picture was stored under another id" << claimed
                    << id;
    }
    return stored;
}

namespace {

// Depth first, with the item itself before its children, so boxes inside nested groups are found
// as well.
void collectImageItems(Item* item, QList<ImageItem*>& found)
{
    if (!item)
        return;
    if (auto* image = qobject_cast<ImageItem*>(item))
        found.append(image);
    for (Item* child : item->items())
        collectImageItems(child, found);
}

} // namespace

// Points pasted boxes at the ids their pictures were stored under and returns how many boxes had
// to be emptied.
int Project::storePastedImages(const QList<ImageRaw>& list, const QList<Item*>& items)
{
    if (list.isEmpty())
        return 0;
    const QHash<QString, QString> stored = setImageRawDataList(list);
    QList<ImageItem*> boxes;
    for (Item* item : items)
        collectImageItems(item, boxes);
    // A caller may list a group and its members: each box is pointed once.
    QSet<ImageItem*> seen;
    int emptied = 0;
    for (ImageItem* box : std::as_const(boxes)) {
        if (seen.contains(box))
            continue;
        seen.insert(box);
        const QString claimed = box->imageHash();
        const auto found = stored.constFind(claimed);
        // Left alone are boxes without an image, boxes whose picture was not in the pasted list,
        // and those whose picture kept its id.
        if (claimed.isEmpty() || found == stored.constEnd() || found.value() == claimed)
            continue;
        // The external hash follows only if it named the same picture. With claimed a stored as b,
        // an external a becomes b, while an external c stays.
        const bool externalToo = box->externalImageHash() == claimed;
        if (found.value().isEmpty()) {
            // Nothing of the box may point at a photo the container does not hold.
            box->setImageHash(QString());
            box->setImageUniqueId(QString());
            if (externalToo)
                box->setExternalImageHash(QString());
            ++emptied;
        } else {
            box->setImageHash(found.value());
            if (externalToo)
                box->setExternalImageHash(found.value());
        }
    }
    return emptied;
}

QList<ImageItem*> Project::imageItemsForHashes(const QList<QString>& imageIds) const
{
    QList<QString> wanted = imageIds;
    // An empty id would otherwise match every image item that has no picture.
    wanted.removeAll(QString());
    if (wanted.isEmpty())
        return {};
    QList<ImageItem*> found;
    // The result follows the order of the project's items, not of the ids, and holds an item once
    // even if its id is listed twice.
    for (ImageItem* item : itemsOfType<ImageItem>()) {
        if (wanted.contains(item->imageHash()))
            found << item;
    }
    return found;
}

void Project::updateOptimizeImageInPdf(const QString& imageId, bool optimize)
{
    for (ImageItem* item : imageItemsForHashes({imageId})) {
        // Items that already have the wanted value are skipped, so the setter runs only for a real
        // change.
        if (item->optimizeImageInPdf() != optimize)
            item->setOptimizeImageInPdf(optimize);
    }
}
