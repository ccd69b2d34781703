#pragma once

#include "edit/ImageItemContent.h"
#include "sources/LinkInformation.h"

#include <QSize>
#include <QString>

class ImageItem;
class ImageManager;
class ItemStyle;
class TextItem;

// What a layout, a drop or automatic filling places on a sheet: a photo link, an image content
// or a text. A plain value; copies share the style pointer, which no asset deletes.
class AssetInformation
{
public:
    enum Type {
        Link = 0,
        Image = 1,
        Text = 2
    };

    // An empty asset of the type; an empty text asset asks a layout for a text box.
    explicit AssetInformation(Type type = Link);
    // The box's content with a copy of its style.
    explicit AssetInformation(ImageItem* item);
    // A text with a copy of the box's style.
    explicit AssetInformation(TextItem* item);
    explicit AssetInformation(const ImageItemContent& content);
    // A photo link, registered with the document's image registry to learn its size; on any
    // thread, as the registry is.
    AssetInformation(const LinkInformation& link, ImageManager* imageManager);
    // A photo link already registered under the id, of that pixel size.
    AssetInformation(const LinkInformation& link, const QString& imageId, const QSize& size);

    QString id() const { return mId; }
    Type type() const { return mType; }
    LinkInformation linkInfo() const { return mLink; }
    ImageItemContent itemContent() const { return mContent; }
    double aspectRatio() const { return mAspectRatio; }
    // The registered photo of a link asset; empty when it could not be stored or measured.
    QString imageId() const { return mImageId; }
    ItemStyle* itemStyle() const { return mItemStyle; }
    void setItemStyle(ItemStyle* style) { mItemStyle = style; }

    // Widest first.
    static bool aspectRatioSorter(const AssetInformation& first, const AssetInformation& second);

private:
    void setRegisteredPhoto(const QString& imageId, const QSize& size);

    QString mId;
    LinkInformation mLink;
    ImageItemContent mContent;
    QString mImageId;
    Type mType = Link;
    double mAspectRatio = 1.0;
    ItemStyle* mItemStyle = nullptr;
};
