#pragma once

#include "edit/ImageItemContent.h"
#include "sources/LinkInformation.h"

#include <QString>

class ImageManager;
class ItemStyle;

// One thing to place on a sheet: a photo link, the content of an image box or a text.
class AssetInformation
{
public:
    enum Type { Link = 0, Image = 1, Text = 2 };

    // An empty asset of the type; text placeholders of automatic layouts are made so.
    explicit AssetInformation(Type type = Link);
    // The content of an image; its ratio is that of the content's pixel size.
    explicit AssetInformation(const ImageItemContent& content);
    // A photo link, registered with the document's image registry to learn its size; on any
    // thread, as the registry is.
    AssetInformation(const LinkInformation& link, ImageManager* imageManager);

    QString id() const { return mId; }
    Type type() const { return mType; }
    LinkInformation linkInfo() const { return mLink; }
    ImageItemContent itemContent() const { return mContent; }
    double aspectRatio() const { return mAspectRatio; }
    // The registered photo of a link asset; empty when it could not be stored or measured.
    QString imageId() const { return mImageId; }
    // A style for the box that takes the asset; the asset never deletes it.
    ItemStyle* itemStyle() const { return mItemStyle; }
    void setItemStyle(ItemStyle* style) { mItemStyle = style; }

    // Widest first.
    static bool aspectRatioSorter(const AssetInformation& first, const AssetInformation& second);

private:
    QString mId;
    LinkInformation mLink;
    ImageItemContent mContent;
    QString mImageId;
    Type mType = Link;
    double mAspectRatio = 1.0;
    ItemStyle* mItemStyle = nullptr;
};
