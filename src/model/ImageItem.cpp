/*
 * Decides which of a box's two image ids counts and sends changes of either through
 * changeProperty. The external id wins while it is set, and clearing it brings the plain one back.
 */
#include "model/ImageItem.h"

#include "model/PropertyKeys.h"

ImageItem::ImageItem(QObject* parent)
    : Item(parent)
{
}

ImageItem::~ImageItem() = default;

bool ImageItem::hasContent() const
{
    // An external id alone is enough to count as content.
    return !combinedImageHash().isEmpty();
}

void ImageItem::setImageHash(const QString& hash)
{
    changeProperty(mImageHash, hash, PropertyKeys::imageHash, tr("Image changed"));
}

void ImageItem::setExternalImageHash(const QString& hash)
{
    changeProperty(mExternalImageHash, hash, PropertyKeys::externalImageHash, tr("Image changed"));
}

QString ImageItem::combinedImageHash() const
{
    return mExternalImageHash.isEmpty() ? mImageHash : mExternalImageHash;
}
