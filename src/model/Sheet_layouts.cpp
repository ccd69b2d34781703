// The sheet's share of laying out: page areas of the layout kinds, the photos and texts of an
// area, background images put in from a document and the own-colour marks.

#include "model/Sheet.h"

#include "model/BackgroundImageItem.h"
#include "model/ImageItem.h"
#include "model/ItemGroup.h"
#include "model/Project.h"
#include "model/TextItem.h"
#include "sources/AssetInformationList.h"

#include <QTransform>

#include <cmath>

namespace {

DataTypes::BackgroundPosition areaOfType(ThemePack::ThemePackElementType type)
{
    switch (int(type)) {
    case ThemePack::LeftPageLayout:
    case ThemePack::CoverLeftLayout:
        return DataTypes::LeftPage;
    case ThemePack::RightPageLayout:
    case ThemePack::CoverRightLayout:
        return DataTypes::RightPage;
    default:
        return DataTypes::FullPage;
    }
}

UseOwnPropertyEnum ownColourBit(DataTypes::BackgroundPosition position)
{
    switch (position) {
    case DataTypes::FullPage:
        return OverrideBackgroundColorFullPage;
    case DataTypes::LeftPage:
        return OverrideBackgroundColorLeftPage;
    case DataTypes::RightPage:
        return OverrideBackgroundColorRightPage;
    default:
        return UseOwnNothing;
    }
}

} // namespace

QList<Item*> Sheet::listForThemepackPage(ThemePack::ThemePackElementType type, const QString& className) const
{
    const QRectF area = backgroundRect(areaOfType(type));
    const int areaLeft = int(area.left());
    const int areaRight = int(area.left() + area.width());
    QList<Item*> found;
    for (Item* item : itemsOfType<Item>(className)) {
        QPointF pos = item->pos();
        if (auto* group = qobject_cast<ItemGroup*>(item->parentItem()))
            pos += group->pos();
        QTransform turn;
        turn.rotate(item->rotation());
        const QRectF box = turn.mapRect(QRectF(QPointF(0.0, 0.0), item->size())).translated(pos);
        const int left = int(box.left());
        const int right = int(box.left() + box.width());
        const int half = int(box.width() / 2.0);
        if (areaRight - left >= half && right - areaLeft >= half && areaLeft <= right && left <= areaRight)
            found.append(item);
    }
    return found;
}

AssetInformationList Sheet::assetsForThemePackType(ThemePack::ThemePackElementType type) const
{
    AssetInformationList assets;
    for (Item* item : listForThemepackPage(type, QStringLiteral("ImageItem"))) {
        if (auto* box = qobject_cast<ImageItem*>(item))
            assets.appendAsset(AssetInformation(box));
    }
    for (Item* item : listForThemepackPage(type, QStringLiteral("TextItem"))) {
        if (auto* box = qobject_cast<TextItem*>(item))
            assets.appendAsset(AssetInformation(box));
    }
    return assets;
}

ImageItem* Sheet::applyBackgroundImage(const BackgroundApplyType& request)
{
    Project* owner = project();
    if (!owner)
        return nullptr;
    DataTypes::BackgroundPosition position = request.position;
    const int pt = owner->product() ? owner->product()->productType() : Product::Unknown;
    if (pt != Product::Wired && pt != Product::Booklet) {
        if ((position == DataTypes::LeftPage && mType == LastPage)
            || (position == DataTypes::RightPage && mType == FirstPage))
            position = DataTypes::FullPage;
    }
    BackgroundImageItem* item = backgroundItem(position);
    if (!item)
        return nullptr;
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()
        && (request.imageId.isEmpty() || !request.sourceDocument))
        return nullptr;
    if (request.url.isEmpty() && request.onlinePhotoId.isEmpty()) {
        if (request.async)
            item->registerImageFromDocumentAsync(request.imageId, request.sourceDocument, false,
                                                 request.targetDocument);
        else
            item->registerImageFromDocument(request.imageId, request.sourceDocument, false, request.targetDocument);
    } else if (request.async) {
        if (!request.onlinePhotoId.isEmpty())
            item->registerImageFlickrIdAsync(request.onlinePhotoId);
        else
            item->registerImageUrlAsync(request.url, false, false);
    } else if (!request.onlinePhotoId.isEmpty()) {
        item->registerImageFlickrId(request.onlinePhotoId, false, false);
    } else {
        item->registerImageUrl(request.url, false, false);
    }
    // An image registered in place is there now; an asynchronous one makes its item active itself.
    if (!request.async && item->hasContent())
        setActiveBackgroundImageItem(item);
    return item;
}

void Sheet::setActiveBackgroundImageItem(BackgroundImageItem* item)
{
    if (!item)
        return;
    auto clear = [this](DataTypes::BackgroundPosition position) {
        BackgroundImageItem* other = backgroundItem(position);
        if (other && other->hasContent())
            other->clearContents();
    };
    if (item->backgroundPosition() != DataTypes::FullPage) {
        setMode(MultipleBackgroundMode);
        clear(DataTypes::FullPage);
    } else {
        setMode(SingleBackgroundMode);
        const bool spread = mType == DoublePage || mType == FirstAndLast
                            || (mType == CoverSheet && className() != QLatin1String("PosterSheet"));
        if (spread) {
            clear(DataTypes::LeftPage);
            clear(DataTypes::RightPage);
        }
    }
    initBackgroundVisibility();
}

void Sheet::setOriginalBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color)
{
    BackgroundColorMap colors = mOriginalBackgroundColor;
    colors.insert(position, color);
    setOriginalBackgroundColor(colors);
}

bool Sheet::getUseOwnBackgroundColor(DataTypes::BackgroundPosition position) const
{
    const quint64 flags = quint64(useOwnProperty());
    const quint64 full = OverrideBackgroundColorFullPage;
    switch (position) {
    case DataTypes::FullPage:
        return flags & (full | OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage);
    case DataTypes::LeftPage:
        return flags & (full | OverrideBackgroundColorLeftPage);
    case DataTypes::RightPage:
        return flags & (full | OverrideBackgroundColorRightPage);
    default:
        return false;
    }
}

void Sheet::setUseOwnBackgroundColor(DataTypes::BackgroundPosition position)
{
    setUseOwnBackgroundColor(position, true);
}

void Sheet::setUseOwnBackgroundColor(DataTypes::BackgroundPosition position, bool on)
{
    auto set = [this](UseOwnPropertyEnum bit) { setUseOwnProperty(useOwnProperty() | bit); };
    auto clear = [this](UseOwnPropertyEnum bit) { setUseOwnProperty(useOwnProperty() & ~bit); };
    if (ownColourBit(position) == UseOwnNothing)
        return;
    if (position == DataTypes::FullPage) {
        if (on) {
            set(OverrideBackgroundColorFullPage);
            clear(OverrideBackgroundColorLeftPage);
            clear(OverrideBackgroundColorRightPage);
        } else {
            clear(OverrideBackgroundColorFullPage);
            clear(OverrideBackgroundColorLeftPage);
            clear(OverrideBackgroundColorRightPage);
        }
        return;
    }
    if (on)
        set(ownColourBit(position));
    else
        clear(ownColourBit(position));
    clear(OverrideBackgroundColorFullPage);
}
