#include "sources/AssetInformation.h"

#include "images/ImageManager.h"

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

AssetInformation::AssetInformation(const LinkInformation& link, ImageManager* imageManager)
    : mId(QUuid::createUuid().toString())
    , mLink(link)
    , mType(Link)
{
    if (!imageManager)
        return;
    const QString id = imageManager->registerImageUrl(link.highResUrl, DbFile::ImageTypeImage, QString(), nullptr);
    const QSize size = id.isEmpty() ? QSize() : imageManager->imageSize(id);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    mImageId = id;
    mAspectRatio = double(size.width()) / double(size.height());
}

bool AssetInformation::aspectRatioSorter(const AssetInformation& first, const AssetInformation& second)
{
    return first.aspectRatio() > second.aspectRatio();
}
