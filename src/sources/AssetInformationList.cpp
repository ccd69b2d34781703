/*
 * Keeps the counts in step with the list; links count as images.
 */
#include "sources/AssetInformationList.h"

void AssetInformationList::appendAsset(const AssetInformation& asset)
{
    mAssets.append(asset);
    if (asset.type() == AssetInformation::Text)
        ++mTextCount;
    else
        ++mImageCount;
}
