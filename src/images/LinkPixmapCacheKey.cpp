/*
 * Builds the hash and the equality by which pixmaps of photo links are looked up.
 */
#include "images/LinkPixmapCacheKey.h"

#include <QHashFunctions>

void LinkPixmapCacheKey::LinkPixmapCacheKeyData::createHash()
{
    // A 100x80 request hashes the URL followed by "|100|80", one without a positive size the URL
    // alone. The link size stays out of the hash, so operator== has to compare it.
    QString text = mUrl.toString();
    if (mSize.width() > 0 && mSize.height() > 0)
        text += QStringLiteral("|%1|%2").arg(mSize.width()).arg(mSize.height());
    mHash = quint32(::qHash(text, 0));
}

LinkPixmapCacheKey::LinkPixmapCacheKey()
    : d(new LinkPixmapCacheKeyData)
{
}

LinkPixmapCacheKey::LinkPixmapCacheKey(const Link &link, const QSize &size)
    : d(new LinkPixmapCacheKeyData)
{
    d->mUrl = link.url;
    d->mLinkSize = link.size;
    d->mSize = size;
    d->createHash();
}

bool LinkPixmapCacheKey::operator==(const LinkPixmapCacheKey &other) const
{
    return d == other.d
        || (d->mHash == other.d->mHash && d->mUrl == other.d->mUrl && d->mLinkSize == other.d->mLinkSize
            && d->mSize == other.d->mSize);
}
