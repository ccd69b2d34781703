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
    : d(new ImageCacheKeyData)
{
    d->mImageHash = imageHash;
    d->mEffects = effects;
    d->mEffectHash = d->mEffects.effectHash();
    d->mSize = size;
    computeHash();
}

void ImageCacheKey::computeHash()
{
    d->mHash = quint64(::qHash(d->hashString(), 0));
}
