#pragma once

#include "sources/AssetInformation.h"

#include <QList>

// The assets to place, in order, with the count of texts and of everything else appended.
class AssetInformationList
{
public:
    AssetInformationList() = default;

    void appendAsset(const AssetInformation& asset);

    QList<AssetInformation> assets() const { return mAssets; }
    const AssetInformation& at(int index) const { return mAssets.at(index); }
    int count() const { return int(mAssets.count()); }
    bool isEmpty() const { return mAssets.isEmpty(); }
    int textCount() const { return mTextCount; }
    int imageCount() const { return mImageCount; }

private:
    QList<AssetInformation> mAssets;
    int mTextCount = 0;
    int mImageCount = 0;
};
