/*
 * Builds assets from boxes, contents and photo links. Each constructor here delegates to the type
 * constructor, which draws a new id, so two assets made from one box differ in id while a copied
 * asset keeps its own.
 */
#include "sources/AssetInformation.h"

#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "model/page/ImageItem.h"
#include "model/styles/ItemStyle.h"
#include "model/page/TextItem.h"

#include <QUuid>

namespace {

// Width over height of the photo; 1 while its size is unknown.
double aspectRatioOf(const ImageItemContent& content)
{
    // A 4000 by 3000 photo gives 1.33; a zero or negative side gives 1.0 instead of a division by
    // zero.
    const QSize size = content.pixelSize;
    return size.width() > 0 && size.height() > 0 ? double(size.width()) / double(size.height()) : 1.0;
}

} // namespace

AssetInformation::AssetInformation(Type type)
    : mId(QUuid::createUuid().toString(QUuid::WithBraces))
    , mType(type)
{
}

AssetInformation::AssetInformation(ImageItem* item)
    : AssetInformation(Image)
{
    // A null box leaves an empty image asset with ratio 1 and no style.
    if (!item)
        return;
    mContent = ImageItemContent(item);
    mAspectRatio = aspectRatioOf(mContent);
    mItemStyle = Storable::clone<ItemStyle>(item->itemStyle());
}

AssetInformation::AssetInformation(TextItem* item)
    : AssetInformation(Text)
{
    if (item)
        mItemStyle = Storable::clone<ItemStyle>(item->itemStyle());
}

AssetInformation::AssetInformation(const ImageItemContent& content)
    : AssetInformation(Image)
{
    mContent = content;
    mAspectRatio = aspectRatioOf(content);
}

AssetInformation::AssetInformation(const LinkInformation& link, ImageManager* imageManager)
    : AssetInformation(Link)
{
    mLink = link;
    if (!imageManager)
        return;
    const QString id = imageManager->registerImageUrl(link.highRes, DbFile::ImageTypeImage, QString(), nullptr);
    setRegisteredPhoto(id, id.isEmpty() ? QSize() : imageManager->imageSize(id));
}

AssetInformation::AssetInformation(const LinkInformation& link, const QString& imageId, const QSize& size)
    : AssetInformation(Link)
{
    mLink = link;
    setRegisteredPhoto(imageId, size);
}

void AssetInformation::setRegisteredPhoto(const QString& imageId, const QSize& size)
{
    // An id without a usable size is dropped as well, so a non-empty imageId() implies a ratio
    // computed from real dimensions.
    if (imageId.isEmpty() || size.width() <= 0 || size.height() <= 0)
        return;
    mImageId = imageId;
    mAspectRatio = double(size.width()) / double(size.height());
}

bool AssetInformation::aspectRatioSorter(const AssetInformation& first, const AssetInformation& second)
{
    // Strictly greater, so equal ratios count as equivalent, as std::sort requires.
    return first.aspectRatio() > second.aspectRatio();
}
