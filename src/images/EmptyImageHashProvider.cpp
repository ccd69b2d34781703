/*
 * Cycles through a list of placeholder ids that is fixed at construction.
 */
#include "images/EmptyImageHashProvider.h"

#include "app/ApplicationDefault.h"
#include "images/ImageManager.h"

EmptyImageHashProvider::EmptyImageHashProvider()
{
    if (ApplicationDefault::useEmptyImages())
        mHashes = ImageManager::emptyImageHashes();
}

EmptyImageHashProvider::EmptyImageHashProvider(const QList<QString> &hashes)
    : mHashes(hashes)
{
}

QString EmptyImageHashProvider::next()
{
    if (mHashes.isEmpty())
        return QString();
    // mIndex starts at -1, so three ids come out as 0, 1, 2, 0.
    mIndex = (mIndex + 1) % int(mHashes.size());
    return mHashes.at(mIndex);
}
