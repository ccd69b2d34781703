#include "sources/AlbumLinksList.h"

#include "platform/PhotosManager.h"

#include <QFileInfo>
#include <QImageReader>

bool AlbumLinksList::matches(const Entry& entry, const AlbumKey& key)
{
    return entry.first.type == key.type && entry.first.key == key.key;
}

QList<qsizetype> AlbumLinksList::indexesOf(const AlbumKey& key) const
{
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (matches(mEntries.at(i), key))
            indexes.append(i);
    }
    return indexes;
}

void AlbumLinksList::moveToEnd(qsizetype index)
{
    mEntries.append(mEntries.takeAt(index));
}

bool AlbumLinksList::getAlbum(const AlbumKey& key, AlbumKey* out) const
{
    for (const Entry& entry : mEntries) {
        if (!matches(entry, key))
            continue;
        if (out) {
            *out = entry.first;
            // A library album read without its links yet: the caller's size and cover are newer.
            if (key.isApplePhotos() && key.lastKnownSize != -1 && key.coverLink.isValid()
                && entry.first.lastKnownSize == -1 && !entry.first.coverLink.isValid()) {
                out->lastKnownSize = key.lastKnownSize;
                out->coverLink = key.coverLink;
            }
        }
        return true;
    }
    if (out)
        *out = key;
    return false;
}

bool AlbumLinksList::getLinks(const AlbumKey& key, QList<LinkInformation>* out) const
{
    bool matched = false;
    for (const Entry& entry : mEntries) {
        if (key.type == AlbumDataTypes::Favorites) {
            if (out)
                out->append(entry.second);
            matched = true;
        } else if (matches(entry, key)) {
            if (out)
                out->append(entry.second);
            return true;
        }
    }
    return matched;
}

bool AlbumLinksList::getNextPageToken(const AlbumKey& key, QString* out) const
{
    for (const Entry& entry : mEntries) {
        if (matches(entry, key)) {
            if (out)
                *out = entry.first.nextPageToken;
            return true;
        }
    }
    return false;
}

QList<AlbumKey> AlbumLinksList::getAlbums() const
{
    QList<AlbumKey> keys;
    for (const auto& entry : mEntries)
        keys.append(entry.first);
    return keys;
}

QList<AlbumKey> AlbumLinksList::getAlbums(AlbumDataTypes::Type type) const
{
    QList<AlbumKey> keys;
    for (const auto& entry : mEntries) {
        if (entry.first.type == type)
            keys.append(entry.first);
    }
    return keys;
}

bool AlbumLinksList::apendAlbumAndLinks(const AlbumKey& key, const QList<LinkInformation>& links,
                                        const QString& nextPageToken)
{
    if (links.isEmpty() && !key.isApplePhotos() && !key.isLazyLoadSource())
        return false;
    AlbumKey stored = key;
    stored.nextPageToken = nextPageToken;
    if (!links.isEmpty() && !key.isApplePhotos()) {
        stored.coverLink = links.first().thumb;
        if (!key.isLazyLoadSource())
            stored.lastKnownSize = int(links.size());
    }
    mEntries.append(qMakePair(stored, links));
    return !links.isEmpty();
}

bool AlbumLinksList::appendLinks(const AlbumKey& key, const QList<LinkInformation>& links, const QString& nextPageToken)
{
    const QList<qsizetype> indexes = indexesOf(key);
    for (qsizetype moved = 0; moved < indexes.size(); ++moved) {
        const qsizetype at = indexes.at(moved) - moved;
        Entry& entry = mEntries[at];
        entry.second.append(links);
        entry.first.nextPageToken = nextPageToken;
        moveToEnd(at);
    }
    return true;
}

bool AlbumLinksList::needsLinks(const AlbumKey& key, bool reload) const
{
    for (const Entry& entry : mEntries) {
        if (matches(entry, key) && (reload || entry.second.isEmpty()))
            return true;
    }
    return false;
}

void AlbumLinksList::storeLoadedLinks(const AlbumKey& key, const QList<LinkInformation>& links, bool reload)
{
    const QList<qsizetype> indexes = indexesOf(key);
    qsizetype moved = 0;
    for (qsizetype index : indexes) {
        const qsizetype at = index - moved;
        Entry& entry = mEntries[at];
        if (!reload && !entry.second.isEmpty())
            continue;
        entry.second = links;
        entry.first.lastKnownSize = int(links.size());
        if (!links.isEmpty())
            entry.first.coverLink = links.first().thumb;
        moveToEnd(at);
        ++moved;
    }
}

bool AlbumLinksList::loadLinks(const AlbumKey& key, bool reload)
{
    if (needsLinks(key, reload))
        storeLoadedLinks(key, PhotosManager::instance()->getAlbumLinks(key), reload);
    return true;
}

QHash<QUrl, QSize> AlbumLinksList::measureUnknownSizes(const QList<LinkInformation>& links)
{
    QHash<QUrl, QSize> sizes;
    for (const LinkInformation& link : links) {
        if (link.size.width() >= 0 && link.size.height() >= 0)
            continue;
        const QString path = link.highRes.toLocalFile();
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        // size() reads only the header; the reader's guard against huge images stays on.
        const QSize size = QImageReader(path).size();
        if (size.isValid())
            sizes.insert(link.highRes, size);
    }
    return sizes;
}

void AlbumLinksList::storeSizes(const AlbumKey& key, const QHash<QUrl, QSize>& sizes)
{
    const QList<qsizetype> indexes = indexesOf(key);
    for (qsizetype moved = 0; moved < indexes.size(); ++moved) {
        const qsizetype at = indexes.at(moved) - moved;
        for (LinkInformation& link : mEntries[at].second) {
            if (link.size.width() < 0 || link.size.height() < 0)
                link.size = sizes.value(link.highRes, link.size);
        }
        moveToEnd(at);
    }
}

bool AlbumLinksList::updateLinks(const AlbumKey& key)
{
    QList<LinkInformation> links;
    getLinks(key, &links);
    storeSizes(key, measureUnknownSizes(links));
    return true;
}

void AlbumLinksList::removeAlbum(const AlbumKey& key)
{
    for (qsizetype i = 0; i < mEntries.size(); ++i) {
        if (matches(mEntries.at(i), key)) {
            mEntries.removeAt(i);
            return;
        }
    }
}

void AlbumLinksList::removeAlbumForType(AlbumDataTypes::Type type)
{
    for (qsizetype i = mEntries.size() - 1; i >= 0; --i) {
        if (mEntries.at(i).first.type == type)
            mEntries.removeAt(i);
    }
}
