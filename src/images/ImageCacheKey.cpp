#include "images/ImageCacheKey.h"

#include <QHashFunctions>

QString ImageCacheKey::ImageCacheKeyData::hashString() const
{
    QString text = mImageHash;
    if (mSize.width() > 0 && mSize.height() > 0)
        text += QStringLiteral("|%1|%2").arg(mSize.width()).arg(mSize.height());
    if (mSourceRect.left() <= mSourceRect.right() && mSourceRect.top() <= mSourceRect.bottom()) {
        text += QStringLiteral("|%1|%2|%3|%4")
                    .arg(mSourceRect.left())
                    .arg(mSourceRect.top())
                    .arg(mSourceRect.width())
                    .arg(mSourceRect.height());
    }
    if (!mEffectHash.isEmpty())
        text += QLatin1Char('|') + mEffectHash;
    text += QLatin1Char('|') + QString::number(mAlpha, 'g', 6);
    return text;
}

ImageCacheKey::ImageCacheKey()
    : d(new ImageCacheKeyData)
{
}

ImageCacheKey::ImageCacheKey(const QString &imageHash)
    : d(new ImageCacheKeyData)
{
    d->mImageHash = imageHash;
    computeHash();
}

ImageCacheKey::ImageCacheKey(const QString &imageHash, const QSize &size)
    : d(new ImageCacheKeyData)
{
    d->mImageHash = imageHash;
    d->mSize = size;
    computeHash();
}

ImageCacheKey::ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size)
    : ImageCacheKey(imageHash, effects, size, QRect(), 1.0)
{
}

ImageCacheKey::ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size,
                             const QRect &sourceRect)
    : ImageCacheKey(imageHash, effects, size, sourceRect, 1.0)
{
}

ImageCacheKey::ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size,
                             const QRect &sourceRect, double alpha)
    : d(new ImageCacheKeyData)
{
    d->mImageHash = imageHash;
    d->mEffectContainer.cloneList(effects.effects());
    d->mEffectContainer.setName(effects.name());
    d->mEffectHash = effects.effectHash();
    d->mSize = size;
    d->mSourceRect = sourceRect;
    d->mAlpha = alpha;
    computeHash();
}

ImageCacheKey ImageCacheKey::withoutEffectKey() const
{
    return ImageCacheKey(d->mImageHash, ImageEffectContainer(), d->mSize, d->mSourceRect, d->mAlpha);
}

ImageCacheKey ImageCacheKey::withoutEffectAndAlphaKey() const
{
    return ImageCacheKey(d->mImageHash, ImageEffectContainer(), d->mSize, d->mSourceRect, 1.0);
}

bool ImageCacheKey::operator==(const ImageCacheKey &other) const
{
    return d == other.d || (d->mHash == other.d->mHash && d->mHashString == other.d->mHashString);
}

void ImageCacheKey::computeHash()
{
    d->mHashString = d->hashString();
    d->mHash = quint64(::qHash(d->mHashString, 0));
}
