#pragma once

#include <QHash>
#include <QRectF>
#include <QString>

class StretchImageDefinition;

// Key of a stretched image: the definition, the target size and the output scale. The target's
// position is not part of it, so equal sizes share one rendering. Keys are equal only when their
// texts are; the 64-bit hash just places them.
class StretchImageKey
{
public:
    StretchImageKey(const StretchImageDefinition* definition, const QRectF& rect, double scale);

    QString keyText() const { return mKeyText; }
    quint64 hash() const { return mHash; }

    bool operator==(const StretchImageKey& other) const { return mKeyText == other.mKeyText; }
    bool operator!=(const StretchImageKey& other) const { return !(*this == other); }

private:
    const StretchImageDefinition* mDefinition;
    QRectF mRect;
    double mScale;
    QString mKeyText;
    quint64 mHash;
};

inline size_t qHash(const StretchImageKey& key, size_t seed = 0)
{
    return size_t(key.hash()) ^ seed;
}
