#include "sources/AssetInformationList.h"

void AssetInformationList::appendAsset(const AssetInformation& asset)
{
    append(asset);
    if (asset.type() == AssetInformation::Text)
        ++mTextCount;
    else
        ++mImageCount;
}
