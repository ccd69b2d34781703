#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QExplicitlySharedDataPointer>
#include <QRect>
#include <QSharedData>
#include <QSize>
#include <QString>

// Key of one image request: the image id and how it is to be rendered. Keys never change after
// construction, so copies share one record.
class ImageCacheKey
{
public:
    class ImageCacheKeyData : public QSharedData
    {
    public:
        QString hashString() const;

        QString mImageHash;
        // The key's own copy: the effects it is rendered with never change under it.
        ImageEffectContainer mEffects;
        QString mEffectHash;
        QSize mSize = QSize(-1, -1);
        QRect mSourceRect;
        quint64 mHash = 0;
        double mAlpha = 1.0;
    };

    ImageCacheKey();
    explicit ImageCacheKey(const QString &imageHash);
    ImageCacheKey(const QString &imageHash, const QSize &size);
    ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size);

    QString imageHash() const { return d->mImageHash; }
    QString effectHash() const { return d->mEffectHash; }
    const ImageEffectContainer &effects() const { return d->mEffects; }
    QSize size() const { return d->mSize; }
    QRect sourceRect() const { return d->mSourceRect; }
    double alpha() const { return d->mAlpha; }
    quint64 hash() const { return d->mHash; }
    QString hashString() const { return d->hashString(); }
    bool isEmpty() const { return d->mImageHash.isEmpty(); }

    bool operator==(const ImageCacheKey &other) const { return d->mHash == other.d->mHash; }
    bool operator!=(const ImageCacheKey &other) const { return !(*this == other); }

private:
    void computeHash();

    QExplicitlySharedDataPointer<ImageCacheKeyData> d;
};

inline size_t qHash(const ImageCacheKey &key, size_t seed = 0)
{
    return size_t(key.hash()) ^ seed;
}
