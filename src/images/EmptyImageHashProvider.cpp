#include "images/EmptyImageHashProvider.h"

// Placeholders are switched off in this program; the registry's placeholder list joins when
// they are switched on.
EmptyImageHashProvider::EmptyImageHashProvider() = default;

EmptyImageHashProvider::EmptyImageHashProvider(const QList<QString>& hashes)
    : mHashes(hashes)
{
}

QString EmptyImageHashProvider::next()
{
    if (mHashes.isEmpty())
        return QString();
    mIndex = (mIndex + 1) % mHashes.size();
    return mHashes.at(mIndex);
}
