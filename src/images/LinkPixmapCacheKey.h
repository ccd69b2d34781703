#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <QSize>
#include <QUrl>

#include "images/Link.h"

// Key of a cached pixmap of a photo-source link: the URL, the link's full pixel size and the
// pixmap's size. The 32-bit hash places keys in tables; equality compares the content, so two
// URLs whose hashes collide never share a pixmap.
class LinkPixmapCacheKey
{
public:
    class LinkPixmapCacheKeyData : public QSharedData
    {
    public:
        void createHash();

        QUrl mUrl;
        QSize mLinkSize = QSize(-1, -1);
        QSize mSize = QSize(-1, -1);
        quint32 mHash = 0;
    };

    LinkPixmapCacheKey();
    LinkPixmapCacheKey(const Link &link, const QSize &size);

    QUrl url() const { return d->mUrl; }
    QSize linkSize() const { return d->mLinkSize; }
    QSize size() const { return d->mSize; }
    quint32 hash() const { return d->mHash; }
    // Hash 0 stands for no key.
    bool isEmpty() const { return d->mHash == 0; }

    bool operator==(const LinkPixmapCacheKey &other) const;
    bool operator!=(const LinkPixmapCacheKey &other) const { return !(*this == other); }

private:
    QExplicitlySharedDataPointer<LinkPixmapCacheKeyData> d;
};

inline size_t qHash(const LinkPixmapCacheKey &key, size_t seed = 0)
{
    return size_t(key.hash()) ^ seed;
}
