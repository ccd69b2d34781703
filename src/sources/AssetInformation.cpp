#include "sources/AssetInformation.h"

#include "model/ImageItem.h"
#include "model/ItemStyle.h"
#include "model/TextItem.h"

#include <QUuid>

AssetInformation::AssetInformation(Type type)
    : mId(QUuid::createUuid().toString())
    , mType(type)
{
}

AssetInformation::AssetInformation(const ImageItemContent& content)
    : mId(QUuid::createUuid().toString())
    , mContent(content)
    , mType(Image)
{
    const QSize size = content.pixelSize;
    if (size.width() > 0 && size.height() > 0)
        mAspectRatio = double(size.width()) / double(size.height());
}

AssetInformation::AssetInformation(const ImageItem* item)
    : AssetInformation(ImageItemContent::fromItem(item))
{
    if (item && item->itemStyle())
        mItemStyle = Storable::clone<ItemStyle>(item->itemStyle());
}

AssetInformation::AssetInformation(const TextItem* item)
    : AssetInformation(Text)
{
    if (item && item->itemStyle())
        mItemStyle = Storable::clone<ItemStyle>(item->itemStyle());
}

bool AssetInformation::aspectRatioSorter(const AssetInformation& first, const AssetInformation& second)
{
    return first.aspectRatio() > second.aspectRatio();
}
