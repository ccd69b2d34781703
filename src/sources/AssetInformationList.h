#pragma once

#include "sources/AssetInformation.h"

#include <QList>

// Assets in placing order, with the number of text assets and of all others appended so far.
// Taking assets off the list leaves both numbers as they were.
class AssetInformationList : public QList<AssetInformation>
{
public:
    void appendAsset(const AssetInformation& asset);

    int textCount() const { return mTextCount; }
    int imageCount() const { return mImageCount; }

private:
    int mTextCount = 0;
    int mImageCount = 0;
};
