#include "images/ImageCacheKey.h"

#include <QHashFunctions>

#include <charconv>

namespace {

// The decimal digits written straight into the text, as QString::number writes them, without a
// string of their own.
void appendNumber(QString &text, int value)
{
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text += QLatin1String(digits, int(written.ptr - digits));
}

} // namespace

const ImageEffectContainer &ImageCacheKey::ImageCacheKeyData::effectContainer() const
{
    // Never released, so no thread's exit takes it away; nobody changes it.
    static const ImageEffectContainer *const none = [] {
        auto *made = new ImageEffectContainer;
        made->ensureMainThreadAffinity();
        return made;
    }();
    return mEffectContainer ? *mEffectContainer : *none;
}

QString ImageCacheKey::ImageCacheKeyData::hashString() const
{
    // Built for every cell painted, so plain appends instead of arg() chains, and the usual
    // opaque alpha without a trip through the double formatter.
    const QLatin1Char bar('|');
    QString text;
    text.reserve(mImageHash.size() + mEffectHash.size() + 48);
    text += mImageHash;
    if (mSize.width() > 0 && mSize.height() > 0) {
        text += bar;
        appendNumber(text, mSize.width());
        text += bar;
        appendNumber(text, mSize.height());
    }
    if (mSourceRect.left() <= mSourceRect.right() && mSourceRect.top() <= mSourceRect.bottom()) {
        for (int value : {mSourceRect.left(), mSourceRect.top(), mSourceRect.width(), mSourceRect.height()}) {
            text += bar;
            appendNumber(text, value);
        }
    }
    if (!mEffectHash.isEmpty()) {
        text += bar;
        text += mEffectHash;
    }
    text += bar;
    text += mAlpha == 1.0 ? QStringLiteral("1") : QString::number(mAlpha, 'g', 6);
    return text;
}

namespace {

// Every box and request holds a key from its start, most of them empty until first asked: they
// share one record, as copies do. Never released, so no thread's exit takes it away.
ImageCacheKey::ImageCacheKeyData* emptyKeyData()
{
    static ImageCacheKey::ImageCacheKeyData* const data = [] {
        auto* made = new ImageCacheKey::ImageCacheKeyData;
        made->ref.ref();
        return made;
    }();
    return data;
}

} // namespace

ImageCacheKey::ImageCacheKey()
    : d(emptyKeyData())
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
    if (effects.count() > 0 || !effects.name().isEmpty()) {
        d->mEffectContainer = std::make_unique<ImageEffectContainer>();
        d->mEffectContainer->cloneList(effects.effects());
        d->mEffectContainer->setName(effects.name());
    }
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
