#pragma once

#include "edit/ImageItemContent.h"
#include "sources/LinkInformation.h"

#include <QString>

class ImageItem;
class ItemStyle;
class TextItem;

// One thing to place on a sheet: a photo link, the content of an image box or a text.
class AssetInformation
{
public:
    enum Type { Link = 0, Image = 1, Text = 2 };

    // An empty asset of the type; text placeholders of automatic layouts are made so.
    explicit AssetInformation(Type type = Link);
    // The content of an image; its ratio is that of the content's pixel size.
    explicit AssetInformation(const ImageItemContent& content);
    // What a placed box shows, with a copy of its style for the box that takes it.
    explicit AssetInformation(const ImageItem* item);
    explicit AssetInformation(const TextItem* item);

    QString id() const { return mId; }
    Type type() const { return mType; }
    LinkInformation linkInfo() const { return mLink; }
    ImageItemContent itemContent() const { return mContent; }
    double aspectRatio() const { return mAspectRatio; }
    // A style for the box that takes the asset; the asset never deletes it.
    ItemStyle* itemStyle() const { return mItemStyle; }
    void setItemStyle(ItemStyle* style) { mItemStyle = style; }

    // Widest first.
    static bool aspectRatioSorter(const AssetInformation& first, const AssetInformation& second);

private:
    QString mId;
    LinkInformation mLink;
    ImageItemContent mContent;
    Type mType = Link;
    double mAspectRatio = 1.0;
    ItemStyle* mItemStyle = nullptr;
};
