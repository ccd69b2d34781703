#pragma once

#include <QExplicitlySharedDataPointer>
#include <QRect>
#include <QSharedData>
#include <QSize>
#include <QString>

#include "model/ImageEffects/ImageEffectContainer.h"

#include <memory>

// Key of one image request: the image id and how it is to be rendered (size, part, effects,
// opacity). Keys never change after construction, so copies share one record. The 64-bit hash
// places keys in tables; equality compares the hash strings, so two different requests never
// share a picture.
class ImageCacheKey
{
public:
    class ImageCacheKeyData : public QSharedData
    {
    public:
        QString hashString() const;

        // The effects, or null for none: most keys have none, and all of those share one empty
        // container instead of an object each.
        const ImageEffectContainer &effectContainer() const;

        QString mImageHash;
        std::unique_ptr<ImageEffectContainer> mEffectContainer;
        QString mEffectHash;
        QSize mSize = QSize(-1, -1);
        QRect mSourceRect;
        quint64 mHash = 0;
        double mAlpha = 1.0;
        // Computed once with the hash.
        QString mHashString;
    };

    ImageCacheKey();
    explicit ImageCacheKey(const QString &imageHash);
    ImageCacheKey(const QString &imageHash, const QSize &size);
    ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size);
    ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size,
                  const QRect &sourceRect);
    ImageCacheKey(const QString &imageHash, const ImageEffectContainer &effects, const QSize &size,
                  const QRect &sourceRect, double alpha);

    QString imageHash() const { return d->mImageHash; }
    const ImageEffectContainer &effectContainer() const { return d->effectContainer(); }
    const ImageEffectContainer &effects() const { return d->effectContainer(); }
    QString effectHash() const { return d->mEffectHash; }
    QSize size() const { return d->mSize; }
    QRect sourceRect() const { return d->mSourceRect; }
    double alpha() const { return d->mAlpha; }
    quint64 hash() const { return d->mHash; }
    QString hashString() const { return d->mHashString; }
    bool isEmpty() const { return d->mImageHash.isEmpty(); }

    // The same request without its effects (and without its opacity).
    ImageCacheKey withoutEffectKey() const;
    ImageCacheKey withoutEffectAndAlphaKey() const;

    bool operator==(const ImageCacheKey &other) const;
    bool operator!=(const ImageCacheKey &other) const { return !(*this == other); }

private:
    void computeHash();

    QExplicitlySharedDataPointer<ImageCacheKeyData> d;
};

inline size_t qHash(const ImageCacheKey &key, size_t seed = 0)
{
    return size_t(key.hash()) ^ seed;
}
